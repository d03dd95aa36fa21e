#pragma once

#include "export/ImpactThresholds.h"

#include <QDoubleSpinBox>

#include <optional>

// The impact threshold in g. Its lowest value stands for the thresholds the
// card (or the recorder's defaults) give, shown as they are ("0.50/0.45/0.45 g");
// any other value is one threshold for all three axes. A step from the card's
// values starts from them, not from the bottom of the range.
class ORVThresholdSpinBox : public QDoubleSpinBox
{
    Q_OBJECT
public:
    explicit ORVThresholdSpinBox(QWidget *parent = nullptr);

    // The card's (or default) thresholds, shown at the lowest value.
    void setBaseThresholds(const ImpactThresholds &thresholds);
    // Hundredths of g for all axes, or nothing for the base thresholds.
    std::optional<int> userThreshold() const;

    void stepBy(int steps) override;

Q_SIGNALS:
    void userThresholdChanged(std::optional<int> hundredths);

private:
    ImpactThresholds _base;
};
