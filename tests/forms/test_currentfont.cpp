/*
 * Checks CurrentFont::resolved(). With windowTextColour set, the font comes back with the
 * application palette's WindowText colour in place of its own; otherwise its picked colour, white
 * included, is kept, and face, height and bold pass through unchanged.
 */
#include "forms/currentfont.h"

#include <QApplication>
#include <QPalette>
#include <QTest>

using namespace kavelo;

class TestCurrentFont : public QObject {
    Q_OBJECT
private slots:
    void resolvedColour_data()
    {
        QTest::addColumn<bool>("windowTextColour");
        QTest::addColumn<QRgb>("fontColour");
        QTest::addColumn<QRgb>("drawn");
        QTest::newRow("window text follows the palette") << true << qRgb(0xFF, 0, 0) << qRgb(0x12, 0x34, 0x56);
        QTest::newRow("picked colour as it is") << false << qRgb(0xFF, 0, 0) << qRgb(0xFF, 0, 0);
        QTest::newRow("picked white as it is") << false << qRgb(0xFF, 0xFF, 0xFF) << qRgb(0xFF, 0xFF, 0xFF);
    }
    void resolvedColour()
    {
        QFETCH(bool, windowTextColour);
        QFETCH(QRgb, fontColour);
        QFETCH(QRgb, drawn);
        QPalette palette = QApplication::palette();
        palette.setColor(QPalette::WindowText, QColor(0x12, 0x34, 0x56));
        // Text gets a different colour so the test shows that resolved() takes WindowText, not
        // Text.
        palette.setColor(QPalette::Text, QColor(0x65, 0x43, 0x21));
        QApplication::setPalette(palette);

        CurrentFont current;
        current.font.face = QStringLiteral("Liberation Serif");
        current.font.pixelHeight = 40;
        current.font.bold = true;
        current.font.colour = fontColour;
        current.windowTextColour = windowTextColour;

        // Only the colour is expected to change; every other field is copied from the input.
        kavelo::BannerFont expected = current.font;
        expected.colour = drawn;
        QCOMPARE(current.resolved(), expected);
    }
};

QTEST_MAIN(TestCurrentFont)
#include "test_currentfont.moc"
