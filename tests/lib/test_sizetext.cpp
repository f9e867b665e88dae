/*
 * Checks convertSizeText, which reads a whole string as a qint32 or refuses it. Accepted text has
 * optional leading spaces, at most one sign, then decimal digits or hex digits after a prefix.
 * Anything else anywhere in the string makes it return an empty optional: trailing or inner
 * blanks, tabs, a decimal point, non-ASCII digits, or a value out of range.
 */
#include "engine/sizetext.h"

#include <QTest>

using namespace kavelo;

class TestSizeText : public QObject {
    Q_OBJECT
private slots:
    void converts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("value");

        // Accepted rows use decimal, or hex after $, x, X, 0x or 0X, with hex digits in either
        // case; 0XaB gives 10*16+11 = 171.
        QTest::newRow("plain") << "12" << true << 12;
        QTest::newRow("leading zeros") << "0100" << true << 100;
        QTest::newRow("zero") << "0" << true << 0;
        QTest::newRow("leading blanks") << "  7" << true << 7;
        QTest::newRow("plus sign") << "+5" << true << 5;
        QTest::newRow("minus sign") << "-5" << true << -5;
        // The two int limits bound decimal input; int min is written as -2147483647 - 1 because
        // the literal 2147483648 does not fit an int.
        QTest::newRow("int max") << "2147483647" << true << 2147483647;
        QTest::newRow("int min") << "-2147483648" << true << int(-2147483647 - 1);
        QTest::newRow("dollar hex") << "$1F" << true << 31;
        QTest::newRow("x hex") << "x10" << true << 16;
        QTest::newRow("X hex") << "X10" << true << 16;
        QTest::newRow("0x hex") << "0x64" << true << 100;
        QTest::newRow("0X hex, mixed case") << "0XaB" << true << 171;
        QTest::newRow("negative hex") << "-$10" << true << -16;
        // Hex takes up to eight digits as a bit pattern, so $FFFFFFFF wraps to -1 instead of being
        // refused as too large; a ninth digit is refused, even a leading zero.
        QTest::newRow("eight hex digits wrap") << "$FFFFFFFF" << true << -1;
        QTest::newRow("blanks before hex sign") << " -0x1" << true << -1;

        // Refused rows carry 0 only to fill the column; converts never reads value when ok is
        // false.
        QTest::newRow("empty") << "" << false << 0;
        QTest::newRow("blanks only") << "   " << false << 0;
        QTest::newRow("letters") << "abc" << false << 0;
        QTest::newRow("sign only") << "-" << false << 0;
        QTest::newRow("trailing blank") << "12 " << false << 0;
        QTest::newRow("inner blank") << "1 2" << false << 0;
        QTest::newRow("blank after sign") << "- 1" << false << 0;
        QTest::newRow("two signs") << "+-1" << false << 0;
        QTest::newRow("just above int max") << "2147483648" << false << 0;
        QTest::newRow("just below int min") << "-2147483649" << false << 0;
        QTest::newRow("eleven digits") << "12345678901" << false << 0;
        QTest::newRow("dollar without digits") << "$" << false << 0;
        QTest::newRow("0x without digits") << "0x" << false << 0;
        QTest::newRow("nine hex digits") << "$0FFFFFFFF" << false << 0;
        QTest::newRow("hex digit in decimal") << "1A" << false << 0;
        QTest::newRow("bad hex digit") << "$1G" << false << 0;
        QTest::newRow("decimal point") << "1.5" << false << 0;
        QTest::newRow("full-width digits") << QString::fromUtf16(u"１２") << false << 0;
        QTest::newRow("tab is not a blank") << "\t3" << false << 0;
    }
    void converts()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(int, value);
        // A refusal is an empty optional, so has_value must match ok, and the value is
        // dereferenced only for accepted rows.
        const std::optional<qint32> result = convertSizeText(text);
        QCOMPARE(result.has_value(), ok);
        if (ok)
            QCOMPARE(*result, value);
    }
};

QTEST_APPLESS_MAIN(TestSizeText)
#include "test_sizetext.moc"
