/*
 * A handle on one knob of the slider. Its value is read from and written through the parent
 * slider, with the low flag choosing which knob, and its name is a translated label. slider()
 * relies on the constructor having made the slider the parent.
 */
#include "lib/RangeSlider/SMDoubleSliderKnob.h"

#include "lib/RangeSlider/SMDoubleSlider.h"

SMDoubleSliderKnob::SMDoubleSliderKnob(SMDoubleSlider *slider, bool low)
    : QObject(slider), m_low(low)
{}

SMDoubleSlider *SMDoubleSliderKnob::slider() const
{
    return static_cast<SMDoubleSlider *>(parent());
}

double SMDoubleSliderKnob::value() const
{
    return m_low ? slider()->doubleLoValue() : slider()->doubleHiValue();
}

void SMDoubleSliderKnob::setValue(double value)
{
    slider()->moveKnob(m_low, value);
}

QString SMDoubleSliderKnob::name() const
{
    if (m_low) {
        //% "Low value"
        return qtTrId("slider.low_value");
    }
    //% "High value"
    return qtTrId("slider.high_value");
}

#include "moc_SMDoubleSliderKnob.cpp"
