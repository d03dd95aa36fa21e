#include "common/PrintfNumber.h"

#include <QTest>

#include <clocale>
#include <cmath>
#include <limits>

class TestPrintfNumber : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void matchesPrintf_data();
    void matchesPrintf();
    void ignoresTheProcessLocale();
};

void TestPrintfNumber::matchesPrintf_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("precision");
    // Exact binary halves go to the even digit; values just off a half go the
    // nearer way; signs, zeros, large and non-finite values keep printf's text.
    const struct
    {
        const char *name;
        double value;
        int precision;
    } cases[] = {
        {"-0.125", -0.125, 2},
        {"0.125", 0.125, 2},
        {"0.625", 0.625, 2},
        {"-0.625", -0.625, 2},
        {"1.25", 1.25, 1},
        {"2.5 to whole", 2.5, 0},
        {"0.15 (below the half)", 0.15, 1},
        {"0.35 (above the half)", 0.35, 1},
        {"negative zero", -0.0, 2},
        {"tiny negative", -0.001, 2},
        {"large", 1e20, 1},
        {"largest", std::numeric_limits<double>::max(), 2},
        {"infinity", std::numeric_limits<double>::infinity(), 2},
        {"nan", std::numeric_limits<double>::quiet_NaN(), 2},
    };
    for (const auto &c : cases)
        QTest::newRow(c.name) << c.value << c.precision;
}

void TestPrintfNumber::matchesPrintf()
{
    QFETCH(double, value);
    QFETCH(int, precision);
    char expected[400];
    std::snprintf(expected, sizeof expected, "%.*f", precision, value);
    QCOMPARE(PrintfNumber::fixed(value, precision), QString::fromLatin1(expected));
    std::snprintf(expected, sizeof expected, "%+.*f", precision, value);
    QCOMPARE(PrintfNumber::fixed(value, precision, PrintfNumber::Sign::Always),
             QString::fromLatin1(expected));
}

void TestPrintfNumber::ignoresTheProcessLocale()
{
    // A decimal comma from the user's locale must not reach shown or exported numbers.
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        QSKIP("no German locale installed");
    const QString text = PrintfNumber::fixed(1.5, 1);
    std::setlocale(LC_NUMERIC, "C");
    QCOMPARE(text, QStringLiteral("1.5"));
}

QTEST_GUILESS_MAIN(TestPrintfNumber)
#include "tst_printf_number.moc"
