#pragma once

#include <charconv>
#include <cmath>
#include <string>

// Numbers as text, independent of the C locale (QCoreApplication sets it from
// the environment, and a decimal comma would break CSV, JSON and GPX alike).
namespace numbertext {

// The shortest text that reads back as the same double.
inline void appendShortest(std::string &out, double value)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

// The shortest text that reads back as the same double, without an exponent
// (XML decimals have none).
inline void appendShortestFixed(std::string &out, double value)
{
    char buffer[400];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    out.append(buffer, result.ptr);
}

// As printf's "%.<precision>f" in the C locale.
inline void appendFixed(std::string &out, double value, int precision)
{
    char buffer[400]; // enough for DBL_MAX in fixed notation
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, precision);
    out.append(buffer, result.ptr);
}

template <typename Integer> void appendInteger(std::string &out, Integer value)
{
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

} // namespace numbertext
