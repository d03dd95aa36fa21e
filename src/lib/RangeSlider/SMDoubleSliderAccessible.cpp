/*
 * Presents the slider to Qt accessibility as a Slider with two children, the knob objects, and
 * registers a factory that builds these interfaces by class name. Index 0 is always the low knob
 * and index 1 the high knob, in both child and indexOfChild.
 */
#include "lib/RangeSlider/SMDoubleSliderAccessible.h"

#include "lib/RangeSlider/SMDoubleSlider.h"
#include "lib/RangeSlider/SMDoubleSliderKnob.h"
#include "lib/RangeSlider/SMDoubleSliderKnobAccessible.h"

namespace {

// Qt passes the class name of each object it needs an interface for; returning nullptr leaves the
// object to other factories. The isWidgetType check comes before the static cast to the slider.
QAccessibleInterface *factory(const QString &className, QObject *object)
{
    if (className == QLatin1String("SMDoubleSlider") && object && object->isWidgetType())
        return new SMDoubleSliderAccessible(static_cast<SMDoubleSlider *>(object));
    if (className == QLatin1String("SMDoubleSliderKnob") && object)
        return new SMDoubleSliderKnobAccessible(static_cast<SMDoubleSliderKnob *>(object));
    return nullptr;
}

} // namespace

SMDoubleSliderAccessible::SMDoubleSliderAccessible(SMDoubleSlider *slider)
    : QAccessibleWidget(slider, QAccessible::Slider)
{}

void SMDoubleSliderAccessible::installFactory()
{
    // The function-local static runs its initializer only once, so repeated calls register a
    // single time.
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    Q_UNUSED(installed);
}

SMDoubleSlider *SMDoubleSliderAccessible::slider() const
{
    return static_cast<SMDoubleSlider *>(object());
}

int SMDoubleSliderAccessible::childCount() const
{
    return 2;
}

QAccessibleInterface *SMDoubleSliderAccessible::child(int index) const
{
    if (index < 0 || index > 1)
        return nullptr;
    return QAccessible::queryAccessibleInterface(slider()->knobObject(index == 0));
}

int SMDoubleSliderAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    if (!child)
        return -1;
    if (child->object() == slider()->knobObject(true))
        return 0;
    if (child->object() == slider()->knobObject(false))
        return 1;
    return -1;
}

QString SMDoubleSliderAccessible::text(QAccessible::Text t) const
{
    // Reads as a range, for example "20 – 80".
    if (t == QAccessible::Value)
        return slider()->stringLoValue() + QStringLiteral(" – ") + slider()->stringHiValue();
    return QAccessibleWidget::text(t);
}
