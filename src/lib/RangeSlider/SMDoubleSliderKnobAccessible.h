#pragma once

#include <QAccessibleObject>

class SMDoubleSliderKnob;

// One knob of the two-knob slider: named "Low value" or "High value", with
// the knob's value, the slider's range and the keyboard focus when active.
class SMDoubleSliderKnobAccessible : public QAccessibleObject, public QAccessibleValueInterface
{
public:
    explicit SMDoubleSliderKnobAccessible(SMDoubleSliderKnob *knob);

    QAccessibleInterface *parent() const override;
    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text t) const override;
    QAccessible::Role role() const override { return QAccessible::Slider; }
    QAccessible::State state() const override;
    QRect rect() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant &value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

private:
    SMDoubleSliderKnob *knob() const;
};
