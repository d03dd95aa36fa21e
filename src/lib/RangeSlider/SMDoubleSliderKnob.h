#pragma once

#include <QObject>

class SMDoubleSlider;

// One knob of a two-knob slider as an object of its own, so that assistive
// technology can name each knob, read its value and hear it change.
class SMDoubleSliderKnob : public QObject
{
    Q_OBJECT
public:
    SMDoubleSliderKnob(SMDoubleSlider *slider, bool low);

    SMDoubleSlider *slider() const;
    bool isLow() const { return m_low; }
    double value() const;
    void setValue(double value); // as the user does, reported to the binding
    QString name() const;

private:
    bool m_low;
};
