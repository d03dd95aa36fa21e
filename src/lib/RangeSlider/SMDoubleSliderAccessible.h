#pragma once

#include <QAccessibleWidget>

class SMDoubleSlider;

// The two-knob slider to assistive technology: a slider whose two children
// are its knobs, each with its own name and value.
class SMDoubleSliderAccessible : public QAccessibleWidget
{
public:
    explicit SMDoubleSliderAccessible(SMDoubleSlider *slider);

    // Registers the factory for the slider and its knobs; safe to call often.
    static void installFactory();

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QString text(QAccessible::Text t) const override;

private:
    SMDoubleSlider *slider() const;
};
