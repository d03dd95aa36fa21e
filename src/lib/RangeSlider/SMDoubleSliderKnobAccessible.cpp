/*
 * Gives each knob its own accessible node under the slider's interface, with a name, value, state
 * and screen rectangle. It also offers a value interface, through which assistive technology reads
 * the bounds and sets the value. Every query goes back to the slider, so nothing is stored here.
 */
#include "lib/RangeSlider/SMDoubleSliderKnobAccessible.h"

#include "lib/RangeSlider/SMDoubleSlider.h"
#include "lib/RangeSlider/SMDoubleSliderKnob.h"

SMDoubleSliderKnobAccessible::SMDoubleSliderKnobAccessible(SMDoubleSliderKnob *knob)
    : QAccessibleObject(knob)
{}

SMDoubleSliderKnob *SMDoubleSliderKnobAccessible::knob() const
{
    return static_cast<SMDoubleSliderKnob *>(object());
}

QAccessibleInterface *SMDoubleSliderKnobAccessible::parent() const
{
    // The parent is the slider's interface, which the installed factory builds.
    return QAccessible::queryAccessibleInterface(knob()->slider());
}

QString SMDoubleSliderKnobAccessible::text(QAccessible::Text t) const
{
    switch (t) {
    case QAccessible::Name:
        return knob()->name();
    case QAccessible::Value:
        return QString::number(knob()->value());
    // Text of any other kind is empty.
    default:
        return QString();
    }
}

QAccessible::State SMDoubleSliderKnobAccessible::state() const
{
    const SMDoubleSlider *slider = knob()->slider();
    QAccessible::State state;
    state.focusable = true;
    // Only the knob the slider is tracking reports focus, and only while the slider holds focus.
    state.focused = slider->hasFocus() && slider->trackingLoKnob() == knob()->isLow();
    state.invisible = !slider->isVisible();
    state.disabled = !slider->isEnabled();
    return state;
}

QRect SMDoubleSliderKnobAccessible::rect() const
{
    const SMDoubleSlider *slider = knob()->slider();
    const QRect local = slider->knobRect(knob()->isLow()).toAlignedRect();
    // Knob geometry is in widget coordinates, while accessibility expects screen coordinates, so
    // the top-left corner is mapped and the size kept.
    return QRect(slider->mapToGlobal(local.topLeft()), local.size());
}

void *SMDoubleSliderKnobAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // Only the value interface is offered; any other type gets nullptr.
    if (type == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface *>(this);
    return nullptr;
}

QVariant SMDoubleSliderKnobAccessible::currentValue() const
{
    return knob()->value();
}

void SMDoubleSliderKnobAccessible::setCurrentValue(const QVariant &value)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    // The value goes through moveKnob, so it is clamped as for a key press and the knob's binding
    // signal fires. A value that does not convert is ignored.
    if (ok)
        knob()->setValue(number);
}

QVariant SMDoubleSliderKnobAccessible::maximumValue() const
{
    return knob()->slider()->maxValue();
}

QVariant SMDoubleSliderKnobAccessible::minimumValue() const
{
    return knob()->slider()->minValue();
}

QVariant SMDoubleSliderKnobAccessible::minimumStepSize() const
{
    return knob()->slider()->altIncrementValue();
}
