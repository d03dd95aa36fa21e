/*
 * Data-driven QtTest cases for ORVValidator: each _data slot fills a table of rows, and the
 * matching test slot fetches one row at a time and compares the validator's result with the
 * expected column. The g-sensor threshold text is either accepted (no message) or refused with a
 * range or format message. SD card ratios below ten percent are refused with one fixed message.
 * Typed car numbers are filtered down to the characters that are kept.
 */
#include "settings/ORVValidator.h"

#include <QTest>

class TestValidator : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void gsensorThreshold_data();
    void gsensorThreshold();
    void sdCardSizeRatio_data();
    void sdCardSizeRatio();
    void carNumber_data();
    void carNumber();
};

void TestValidator::gsensorThreshold_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message"); // empty: accepted

    // The range message is formatted with the same bounds, 0.05 and 1.5, that the accepted
    // boundary rows use.
    const QString range = qtTrId("msg.gsensor_outofrange_fmt").arg(0.05).arg(1.5);
    const QString format = qtTrId("msg.input_value_invalid_format");
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("lower bound") << "0.05"
                                 << "";
    QTest::newRow("upper bound") << "1.5"
                                 << "";
    QTest::newRow("upper bound, two decimals") << "1.50"
                                               << "";
    QTest::newRow("trailing text ignored") << "0.5abc"
                                           << "";
    QTest::newRow("leading blanks") << "  0.7"
                                    << "";
    QTest::newRow("no leading digit") << ".5"
                                      << "";
    QTest::newRow("exponent") << "5e-1"
                              << "";
    QTest::newRow("below") << "0.04" << range;
    QTest::newRow("above") << "1.51" << range;
    QTest::newRow("negative") << "-0.5" << range;
    // 1e400 overflows a double but is still expected to get the range message, not the format one.
    QTest::newRow("huge") << "1e400" << range;
    QTest::newRow("letters first") << "x1" << format;
    QTest::newRow("blank only") << " " << format;
    QTest::newRow("sign only") << "-" << format;
    QTest::newRow("point only") << "." << format;
    // The word "inf" is expected to get the format message, not the range one.
    QTest::newRow("infinity word") << "inf" << format;
}

void TestValidator::gsensorThreshold()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    // value_or turns "no message" into an empty string, so accepted rows compare equal to their
    // empty expected column.
    QCOMPARE(ORVValidator::validateGsensorThreshold(text).value_or(QString()), message);
}

void TestValidator::sdCardSizeRatio_data()
{
    QTest::addColumn<qint64>("percentage");
    QTest::addColumn<bool>("refused");
    QTest::newRow("9") << qint64(9) << true;
    QTest::newRow("10") << qint64(10) << false;
    QTest::newRow("80") << qint64(80) << false;
    QTest::newRow("negative") << qint64(-20) << true;
}

void TestValidator::sdCardSizeRatio()
{
    QFETCH(qint64, percentage);
    QFETCH(bool, refused);
    const auto message = ORVValidator::validateSDCardSizeRatio(percentage);
    QCOMPARE(message.has_value(), refused);
    // The message is dereferenced only for refused rows, where it is known to hold a value.
    if (refused)
        QCOMPARE(*message, qtTrId("msg.sdcard_ratio_too_low"));
}

void TestValidator::carNumber_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    // The expected results keep only ASCII letters and digits, cut to eight: "ab12cd3456" becomes
    // "ab12cd34".
    QTest::newRow("punctuation and blanks") << "ab-12 cd3456"
                                            << "ab12cd34";
    QTest::newRow("hangul and digits") << QString::fromUtf8("12가3456나78901") << "12345678";
    QTest::newRow("only punctuation") << "-.,/ !"
                                      << "";
    QTest::newRow("non-ASCII letters and digits")
        << QString::fromUtf8("\u00e9A\u0661B\uff11") << "AB"; // é, Arabic-Indic one, fullwidth one
}

void TestValidator::carNumber()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QCOMPARE(ORVValidator::carNumberText(typed), kept);
}

QTEST_GUILESS_MAIN(TestValidator)
#include "tst_validator.moc"
