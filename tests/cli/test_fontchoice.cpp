#include "fontchoice.h"

#include <QTest>

using namespace kavelo;

// The face names offered instead of a missing one.
class TestFontChoice : public QObject {
    Q_OBJECT
private slots:
    void closestFamilies_data()
    {
        QTest::addColumn<QString>("face");
        QTest::addColumn<QStringList>("closest");

        QTest::newRow("a typo: the nearest spellings")
            << QStringLiteral("Liberation Sanz")
            << QStringList{"Liberation Sans", "Liberation Mono", "Liberation Serif"};
        QTest::newRow("part of names: those holding it, shortest first, any case")
            << QStringLiteral("dejavu") << QStringList{"DejaVu Sans", "DejaVu Serif", "DejaVu Sans Mono"};
    }
    void closestFamilies()
    {
        QFETCH(QString, face);
        QFETCH(QStringList, closest);
        const QStringList families{"DejaVu Sans", "DejaVu Sans Mono", "DejaVu Serif", "IPAGothic",
                                   "Liberation Mono", "Liberation Sans", "Liberation Sans Narrow",
                                   "Liberation Serif"};
        QCOMPARE(kavelo::closestFamilies(face, families), closest);
    }
};

QTEST_APPLESS_MAIN(TestFontChoice)
#include "test_fontchoice.moc"
