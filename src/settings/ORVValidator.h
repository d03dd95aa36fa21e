#pragma once

#include <QString>

#include <optional>

// Checks of the settings pages' input. Each returns the message to show, or
// nothing when the input is acceptable.
class ORVValidator
{
public:
    // An impact threshold in g as typed: a decimal number at the start of the
    // text (trailing characters ignored), from 0.05 to 1.5 inclusive. An empty
    // text is accepted.
    static std::optional<QString> validateGsensorThreshold(const QString &text);

    // One share of the card in percent: at least 10.
    static std::optional<QString> validateSDCardSizeRatio(qint64 percentage);

    // The car number as the recorder can store it: the ASCII letters and digits
    // of text in order, at most 8 of them, case kept.
    static QString carNumberText(const QString &text);

    static constexpr double kGsensorMinimum = 0.05;
    static constexpr double kGsensorMaximum = 1.5;
    static constexpr int kCarNumberLength = 8;
};
