/*
 * Builds banners with real fonts and compares each cell mode, decoded back to pixels by the test
 * reference, with the ordinary banner of the same drawing. The data rows pair eight font samples
 * with trimming on and off. The test then loops over three cell aspects and each mode that does
 * not use the dot and space strings. Compact mode is checked against the reference's own compact
 * rendering of the bitmap, and the other modes against the ordinary banner padded to whole cells.
 */
#include "compose/composer.h"
#include "compose/makebanner.h"
#include "draw/fontcontext.h"
#include "draw/rendertext.h"
#include "draw/workbitmap.h"
#include "encode/celltext.h"
#include "engine/bannerrequest.h"
#include "tests/support/reference.h"

#include <QTest>

using namespace kavelo;

// Registers BannerRequest so that a whole request can be one QTest data column.
Q_DECLARE_METATYPE(kavelo::BannerRequest)

// Real text in the cell modes: whatever the font, size, style and terminal cell,
// each mode's banner reads back as exactly the pixels of the ordinary banner of
// the same drawing, stretched as the mode stretches it, padded with blank pixels
// to whole cells.
class TestCellBanners : public QObject {
    Q_OBJECT
private slots:
    void readBackAsOrdinary_data()
    {
        QTest::addColumn<BannerRequest>("request");
        const struct {
            const char *text;
            const char *face;
            int pixelHeight;
            bool bold;
            bool italic;
        } samples[] = {
            {"Kavelo", "Arial", 12, false, false},      {"gjq", "Arial", 16, false, true},
            {"Hi!", "DejaVu Sans", 21, true, false},    {"日本語", "IPAGothic", 33, false, false},
            {"Wy", "Liberation Serif", 64, true, true}, {"Qg", "Arial", 65, false, false},
            {"fox", "DejaVu Sans", 133, false, true},   {"漢", "IPAGothic", 133, true, false},
        };
        // Each sample is added twice, trimmed and untrimmed, so the eight samples give sixteen
        // rows.
        for (const auto &sample : samples) {
            for (const bool trim : {true, false}) {
                BannerRequest request;
                request.text = QString::fromUtf8(sample.text);
                request.font.face = QString::fromLatin1(sample.face);
                request.font.pixelHeight = sample.pixelHeight;
                request.font.bold = sample.bold;
                request.font.italic = sample.italic;
                request.trim = trim;
                request.dot = QStringLiteral("#");
                request.space = QStringLiteral(".");
                QTest::addRow("%s, %s %d px%s%s, %s", sample.text, sample.face, sample.pixelHeight,
                              sample.bold ? " bold" : "", sample.italic ? " italic" : "",
                              trim ? "trimmed" : "untrimmed")
                    << request;
            }
        }
    }
    void readBackAsOrdinary()
    {
        QFETCH(BannerRequest, request);
        // One bitmap and font context serve every aspect and mode; the compact check reads bitmap
        // straight after MakeBanner, so it relies on the drawing MakeBanner made there.
        WorkBitmap bitmap;
        FontContext fonts;
        for (const CellAspect cell : {CellAspect{1, 2}, CellAspect{1, 1}, CellAspect{2, 3}}) {
            request.cellAspect = cell;
            for (const ModeSpec &mode : bannerModes) {
                // Modes that use the dot and space strings are left out; in this loop only compact
                // mode and the modes referenceMode maps get decoded.
                if (mode.usesDotSpace())
                    continue;
                request.modeIndex = mode.mode;
                const QString banner = MakeBanner(request, bitmap, fonts);
                if (mode.mode == CompactMode) {
                    QCOMPARE(banner, reference::compact(bitmap, reference::area(bitmap, request.trim)));
                    continue;
                }
                // The ordinary banner of the drawing as this mode stretches it.
                RenderText(bitmap, fonts, request.text, request.font, drawStyleOf(request));
                const PixelView pixels = bitmap.view();
                const QString ordinary =
                    cellText(compose(pixels, bannerArea(pixels, request.trim), *modeAt(OrdinaryMode)), request.dot,
                             request.space);
                // Guards against an empty drawing, where a blank banner would match a blank
                // expectation.
                QVERIFY(ordinary.contains(u'#'));
                const std::optional<reference::CellMode> cells = referenceMode(mode.mode);
                QVERIFY2(cells, mode.name.data());
                const std::optional<QStringList> read = reference::pixelsOf(*cells, banner);
                QVERIFY2(read, mode.name.data());
                // inWholeCells pads the ordinary picture with blank pixels out to whole cells of
                // this mode, the same extent that pixelsOf decodes from the banner.
                QCOMPARE(*read, *reference::inWholeCells(*cells, ordinary));
            }
        }
    }

private:
    // The reference's own composer for each mode of one character a cell; none
    // for ordinary and compact mode, which it composes apart.
    static std::optional<reference::CellMode> referenceMode(BannerMode mode)
    {
        switch (mode) {
        case CompactMode:
        case OrdinaryMode:
            return std::nullopt;
        case HalfBlockMode:
            return reference::CellMode::HalfBlock;
        case QuadrantMode:
            return reference::CellMode::Quadrant;
        case BrailleMode:
            return reference::CellMode::Braille;
        case SextantMode:
            return reference::CellMode::Sextant;
        case OctantMode:
            return reference::CellMode::Octant;
        }
        // Reached only for a value outside the enumerators listed in the switch.
        return std::nullopt;
    }
};

// QTEST_MAIN creates a full application object, which text rendering with fonts needs.
QTEST_MAIN(TestCellBanners)
#include "test_cellbanners.moc"
