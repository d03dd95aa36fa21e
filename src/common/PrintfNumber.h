#pragma once

#include <QString>

// Numbers as C's printf writes them with "%.<precision>f" (and "%+.<precision>f")
// in the C locale. QString::asprintf rounds exact binary halves away from zero
// (−0.125 gives "-0.13"), where the recorder's own texts and orv-cli give the
// even digit ("-0.12"); every shown or exported decimal goes through here so
// that the window, the export and the command line agree to the last digit.
class PrintfNumber
{
public:
    enum class Sign
    {
        OnlyNegative, // "%.Nf"
        Always,       // "%+.Nf"
    };

    static QString fixed(double value, int precision, Sign sign = Sign::OnlyNegative);
};
