/*
 * Checks closestFamilies, which takes a face name and a list of installed family names and returns
 * the names to suggest in their order of preference. Each data row pairs one face with the exact
 * list expected against the same twelve families, so a row also fails when the order or the count
 * differs.
 */
#include "fonts/fontchoice.h"

#include <QTest>

using namespace kavelo;

// The face names offered instead of a missing one.
class TestFontChoice : public QObject {
    Q_OBJECT
private slots:
    // Suggestions only among names alike enough to have been meant.
    void closestFamilies_data()
    {
        QTest::addColumn<QString>("face");
        QTest::addColumn<QStringList>("closest");

        QTest::newRow("a typo: the nearest spellings, then those a third off")
            << QStringLiteral("Liberation Sanz")
            << QStringList{"Liberation Sans", "Liberation Mono", "Liberation Serif"};
        // "dejavu" is found inside all three DejaVu names regardless of case, and they are
        // expected by length: Sans (11 characters), Serif (12), Sans Mono (16).
        QTest::newRow("part of names: those holding it, shortest first, any case")
            << QStringLiteral("dejavu") << QStringList{"DejaVu Sans", "DejaVu Serif", "DejaVu Sans Mono"};
        // With spaces dropped and case folded, "dejavusansmono" equals DejaVu Sans Mono, while
        // "dejavusans" only begins it, so DejaVu Sans comes second.
        QTest::newRow("spaces and case aside")
            << QStringLiteral("dejavusansmono") << QStringList{"DejaVu Sans Mono", "DejaVu Sans"};
        // "Liberation Sans Narrow" (22 characters) comes before "Liberation Sans" (15), and both
        // begin the face; no other listed name is expected.
        QTest::newRow("names it begins with, the longest first; not those only inside it")
            << QStringLiteral("Liberation Sans Narrow Heavy")
            << QStringList{"Liberation Sans Narrow", "Liberation Sans"};
        // IPAGothic, another spelling of the same family, is not expected; only the name the face
        // begins with is.
        QTest::newRow("a Japanese name it begins with")
            << QStringLiteral("IPAゴシック Regular") << QStringList{"IPAゴシック"};
        // The short names C059, P052 and Z003 must not be offered just for being short.
        QTest::newRow("nothing alike: none, not even the shortest names") << QStringLiteral("Verdana") << QStringList();
        QTest::newRow("empty: none") << QString() << QStringList();
        QTest::newRow("punctuation only: none") << QStringLiteral("-") << QStringList();
        // "C0" begins C059 yet is expected to match nothing.
        QTest::newRow("two letters are too few to be part of a name") << QStringLiteral("C0") << QStringList();
    }
    void closestFamilies()
    {
        QFETCH(QString, face);
        QFETCH(QStringList, closest);
        // Long Latin names, four-character ones and one Japanese name, so each rule above is tried
        // against names that could wrongly match.
        const QStringList families{"C059",
                                   "DejaVu Sans",
                                   "DejaVu Sans Mono",
                                   "DejaVu Serif",
                                   "IPAGothic",
                                   "IPAゴシック",
                                   "Liberation Mono",
                                   "Liberation Sans",
                                   "Liberation Sans Narrow",
                                   "Liberation Serif",
                                   "P052",
                                   "Z003"};
        QCOMPARE(kavelo::closestFamilies(face, families), closest);
    }
};

// Builds a main function that creates no application object and runs the private slots.
QTEST_APPLESS_MAIN(TestFontChoice)
#include "test_fontchoice.moc"
