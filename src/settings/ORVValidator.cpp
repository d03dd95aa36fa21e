#include "settings/ORVValidator.h"

#include <charconv>
#include <limits>

namespace {

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The decimal number at the start of text after leading blanks, as a scanner
// reads it: sign, digits, point, digits, exponent. Words such as "inf" and
// hexadecimal forms are not numbers here.
std::optional<double> leadingDecimal(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')))
        ++i;
    QByteArray number;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        if (text[i] == QLatin1Char('-'))
            number += '-';
        ++i;
    }
    bool digits = false;
    while (i < text.size() && isAsciiDigit(text[i])) {
        number += char(text[i++].unicode());
        digits = true;
    }
    if (i < text.size() && text[i] == QLatin1Char('.')) {
        number += '.';
        ++i;
        while (i < text.size() && isAsciiDigit(text[i])) {
            number += char(text[i++].unicode());
            digits = true;
        }
    }
    if (!digits)
        return std::nullopt;
    // An exponent counts only when digits follow it ("1e" reads as 1).
    if (i + 1 < text.size() && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        qsizetype j = i + 1;
        QByteArray exponent = "e";
        if (text[j] == QLatin1Char('+') || text[j] == QLatin1Char('-'))
            exponent += char(text[j++].unicode());
        if (j < text.size() && isAsciiDigit(text[j])) {
            while (j < text.size() && isAsciiDigit(text[j]))
                exponent += char(text[j++].unicode());
            number += exponent;
        }
    }
    double value = 0;
    const auto result =
        std::from_chars(number.constData(), number.constData() + number.size(), value);
    // Too large or too small for a double is still a number, and out of any range.
    if (result.ec == std::errc::result_out_of_range)
        return std::numeric_limits<double>::infinity();
    if (result.ec != std::errc())
        return std::nullopt;
    return value;
}

} // namespace

std::optional<QString> ORVValidator::validateGsensorThreshold(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    const auto value = leadingDecimal(text);
    if (!value) {
        //% "Please enter a number."
        return qtTrId("msg.input_value_invalid_format");
    }
    if (*value < kGsensorMinimum || *value > kGsensorMaximum) {
        //% "Please enter a value from %1 to %2."
        return qtTrId("msg.gsensor_outofrange_fmt").arg(kGsensorMinimum).arg(kGsensorMaximum);
    }
    return std::nullopt;
}

std::optional<QString> ORVValidator::validateSDCardSizeRatio(qint64 percentage)
{
    if (percentage <= 9) {
        //% "Each share of the card must be at least 10%."
        return qtTrId("msg.sdcard_ratio_too_low");
    }
    return std::nullopt;
}

QString ORVValidator::carNumberText(const QString &text)
{
    QString kept;
    for (const QChar c : text) {
        if (kept.size() == kCarNumberLength)
            break;
        const char16_t u = c.unicode();
        if ((u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9'))
            kept += c;
    }
    return kept;
}
