#include "export/ORVThresholdSpinBox.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kStep = 0.05;

} // namespace

ORVThresholdSpinBox::ORVThresholdSpinBox(QWidget *parent) : QDoubleSpinBox(parent)
{
    setDecimals(2);
    setRange(0.0, ImpactThresholds::kMaximum / 100.0);
    setSingleStep(kStep);
    setSuffix(QStringLiteral(" g"));
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setKeyboardTracking(false);
    setAccelerated(true);
    setBaseThresholds(ImpactThresholds::defaults());
    setValue(0.0);
    connect(this, &QDoubleSpinBox::valueChanged, this, [this](double value) {
        // Typed below the recorder's lowest threshold: its lowest.
        if (value > 0 && value < ImpactThresholds::kMinimum / 100.0) {
            setValue(ImpactThresholds::kMinimum / 100.0);
            return;
        }
        Q_EMIT userThresholdChanged(userThreshold());
    });
}

void ORVThresholdSpinBox::setBaseThresholds(const ImpactThresholds &thresholds)
{
    _base = thresholds;
    setSpecialValueText(thresholds.text());
    // The size hint takes the special text into account; a new one may be longer.
    updateGeometry();
}

std::optional<int> ORVThresholdSpinBox::userThreshold() const
{
    const auto hundredths = int(std::lround(value() * 100));
    if (hundredths < ImpactThresholds::kMinimum)
        return std::nullopt;
    return hundredths;
}

void ORVThresholdSpinBox::stepBy(int steps)
{
    if (!userThreshold()) {
        if (steps == 0)
            return;
        // From the base values: up from the highest of them, down from the lowest.
        const int from = steps > 0 ? std::max({_base.x, _base.y, _base.z})
                                   : std::min({_base.x, _base.y, _base.z});
        const double g = from / 100.0 + steps * kStep;
        setValue(std::clamp(g, ImpactThresholds::kMinimum / 100.0, maximum()));
        return;
    }
    // Below the lowest threshold lies the base again.
    const double g = value() + steps * singleStep();
    setValue(g < ImpactThresholds::kMinimum / 100.0 - 1e-9 ? 0.0 : std::min(g, maximum()));
}

#include "moc_ORVThresholdSpinBox.cpp"
