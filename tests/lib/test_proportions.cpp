#include "compose/makebanner.h"
#include "compose/trimrect.h"
#include "draw/fontcontext.h"
#include "draw/rendertext.h"
#include "draw/workbitmap.h"
#include "engine/bannerrequest.h"
#include "layout/columns.h"
#include "layout/proportions.h"

#include <QTest>

#include <cmath>

using namespace kavelo;

Q_DECLARE_METATYPE(kavelo::CellAspect)
Q_DECLARE_METATYPE(kavelo::Stretch)

namespace {

// The width and height of a banner's trimmed ink as a terminal shows it: its
// columns times the cell's width, its rows times the cell's height.
double shownRatio(const QString &banner, CellAspect cell)
{
    const QStringList rows = banner.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    return double(widestRow(rows)) * cell.width / (double(rows.size()) * cell.height);
}

QString cellName(CellAspect cell)
{
    return QStringLiteral("%1:%2").arg(cell.width).arg(cell.height);
}

const CellAspect cells[] = {{1, 2}, {1, 1}, {2, 3}, {0.45, 1}};

} // namespace

// Letters keep their shape in a terminal: a mode whose pixels are not square in
// its cells draws the text stretched so that the banner shows the font's
// proportions, and compact and ordinary banners stay as drawn whatever the cells.
class TestProportions : public QObject {
    Q_OBJECT
private slots:
    void stretchSquaresThePixels_data()
    {
        QTest::addColumn<int>("modeIndex");
        QTest::addColumn<CellAspect>("cell");
        QTest::addColumn<Stretch>("stretch");

        QTest::newRow("half, 1:2: square already") << int(HalfBlockMode) << CellAspect{1, 2} << Stretch{};
        QTest::newRow("quadrant, 1:2: twice as wide") << int(QuadrantMode) << CellAspect{1, 2} << Stretch{2, 1};
        QTest::newRow("braille, 1:2: square already") << int(BrailleMode) << CellAspect{1, 2} << Stretch{};
        QTest::newRow("quadrant, 1:1: square already") << int(QuadrantMode) << CellAspect{1, 1} << Stretch{};
        QTest::newRow("half, 1:1: twice as high") << int(HalfBlockMode) << CellAspect{1, 1} << Stretch{1, 2};
        QTest::newRow("braille, 1:1: twice as high") << int(BrailleMode) << CellAspect{1, 1} << Stretch{1, 2};
        QTest::newRow("quadrant, 2:3: half as wide again") << int(QuadrantMode) << CellAspect{2, 3} << Stretch{1.5, 1};
        QTest::newRow("half, 0.5:1 is 1:2") << int(HalfBlockMode) << CellAspect{0.5, 1} << Stretch{};
        QTest::newRow("half, 1:4: twice as wide") << int(HalfBlockMode) << CellAspect{1, 4} << Stretch{2, 1};
        QTest::newRow("compact, 1:1: never") << int(CompactMode) << CellAspect{1, 1} << Stretch{};
        QTest::newRow("ordinary, 1:2: never") << int(OrdinaryMode) << CellAspect{1, 2} << Stretch{};
    }
    void stretchSquaresThePixels()
    {
        QFETCH(int, modeIndex);
        QFETCH(CellAspect, cell);
        QFETCH(Stretch, stretch);
        const Stretch made = stretchFor(*modeAt(modeIndex), cell);
        QCOMPARE(made.across, stretch.across);
        QCOMPARE(made.down, stretch.down);
    }

    // The ratio of an O's width to its height, as the terminal shows the banner,
    // within 10% of the font's, in every mode that keeps proportions, and in half
    // mode where a half block takes two columns, drawn for the cell that makes.
    void letterKeepsItsShape_data()
    {
        QTest::addColumn<int>("modeIndex");
        QTest::addColumn<CellAspect>("cell");
        QTest::addColumn<QString>("face");
        QTest::addColumn<int>("pixelHeight");
        QTest::addColumn<QString>("text");
        // The terminal's columns a character of the banner takes.
        QTest::addColumn<int>("columns");

        const struct {
            const char *face;
            int pixelHeight;
            const char16_t *text;
        } letters[] = {{"DejaVu Sans", 60, u"O"}, {"Liberation Serif", 53, u"O"}, {"IPAGothic", 48, u"回"}};
        for (const ModeSpec &mode : bannerModes) {
            if (!mode.pixel.keepsProportions)
                continue;
            for (const CellAspect cell : cells) {
                for (const auto &letter : letters) {
                    const QString text = QString::fromUtf16(letter.text);
                    QTest::addRow("%s, %s cells, %s %d px %s", mode.name.data(), qPrintable(cellName(cell)),
                                  letter.face, letter.pixelHeight, qPrintable(text))
                        << int(mode.mode) << cell << QString::fromLatin1(letter.face) << letter.pixelHeight << text
                        << 1;
                }
            }
        }
        // Where ambiguous characters are two columns wide a half block is too.
        for (const auto &letter : letters) {
            const QString text = QString::fromUtf16(letter.text);
            QTest::addRow("half, ambiguous wide, 1:2 cells, %s %d px %s", letter.face, letter.pixelHeight,
                          qPrintable(text))
                << int(HalfBlockMode) << CellAspect{1, 2} << QString::fromLatin1(letter.face) << letter.pixelHeight
                << text << 2;
        }
    }
    void letterKeepsItsShape()
    {
        QFETCH(int, modeIndex);
        QFETCH(CellAspect, cell);
        QFETCH(QString, face);
        QFETCH(int, pixelHeight);
        QFETCH(QString, text);
        QFETCH(int, columns);

        BannerRequest request;
        request.text = text;
        request.font.face = face;
        request.font.pixelHeight = pixelHeight;
        WorkBitmap bitmap;
        FontContext fonts;
        RenderText(bitmap, fonts, text, request.font);
        TrimRect ink;
        QVERIFY(GetTrimRect(bitmap.view(), ink));
        const double font = double(ink.Right - ink.Left) / double(ink.Bottom - ink.Top);

        request.modeIndex = modeIndex;
        request.cellAspect = widenedCell(cell, columns);
        const double shown = shownRatio(MakeBanner(request, bitmap, fonts), cell) * columns;
        QVERIFY2(std::abs(shown / font - 1) <= 0.1,
                 qPrintable(QStringLiteral("the font's %1, the banner's %2").arg(font).arg(shown)));
    }

    void compactAndOrdinaryAsDrawn_data()
    {
        QTest::addColumn<int>("modeIndex");
        QTest::addColumn<CellAspect>("cell");
        for (const BannerMode mode : {CompactMode, OrdinaryMode}) {
            for (const CellAspect cell : cells)
                QTest::addRow("%s, %s cells", modeAt(mode)->name.data(), qPrintable(cellName(cell)))
                    << int(mode) << cell;
        }
    }
    void compactAndOrdinaryAsDrawn()
    {
        QFETCH(int, modeIndex);
        QFETCH(CellAspect, cell);
        BannerRequest request;
        request.text = QStringLiteral("Oval gap");
        request.font.pixelHeight = 21;
        request.modeIndex = modeIndex;
        WorkBitmap bitmap;
        FontContext fonts;
        const QString asDrawn = MakeBanner(request, bitmap, fonts);
        request.cellAspect = cell;
        QCOMPARE(MakeBanner(request, bitmap, fonts), asDrawn);
    }
};

QTEST_MAIN(TestProportions)
#include "test_proportions.moc"
