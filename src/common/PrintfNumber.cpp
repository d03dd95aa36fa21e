#include "common/PrintfNumber.h"

#include <charconv>

QString PrintfNumber::fixed(double value, int precision, Sign sign)
{
    // std::to_chars with a precision is defined as printf in the C locale, and
    // unlike snprintf it never looks at the process's locale.
    char buffer[400]; // enough for any double in fixed notation, sign included
    char *start = buffer + 1;
    const auto result = std::to_chars(start, buffer + sizeof buffer, value,
                                      std::chars_format::fixed, precision < 0 ? 6 : precision);
    // printf puts "+" before everything without a minus sign, NaN and zero included.
    if (sign == Sign::Always && *start != '-') {
        --start;
        *start = '+';
    }
    return QString::fromLatin1(start, result.ptr - start);
}
