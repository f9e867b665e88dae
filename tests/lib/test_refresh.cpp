/*
 * Tests the form refresh. CanMakeBanner's validity rules and the line counter are checked from
 * data tables. UpdateBanner runs against FakeOutputs, which can record each output call by name.
 * The cases check which fields are enabled, whether a banner and the copy button appear, and the
 * order of the four calls. They also check that each mode's own composer makes the banner, and
 * what a refused request or a failed bitmap allocation leaves behind in the outputs and the
 * bitmap.
 */
#include "compose/composer.h"
#include "draw/fontcontext.h"
#include "draw/rendertext.h"
#include "draw/workbitmap.h"
#include "encode/celltext.h"
#include "engine/bannerrequest.h"
#include "engine/error.h"
#include "forms/refresh.h"
#include "tests/support/fakeoutputs.h"

#include <QTest>

using namespace kavelo;
using kavelo::test::FakeOutputs;

// Registered so that whole requests can be data columns in outcome_data.
Q_DECLARE_METATYPE(kavelo::BannerRequest)

namespace {

// Sets only the text and the mode and keeps every other BannerRequest default. The outcome rows
// expect a banner from such a request, e.g. "compact" with only "Ka" set, so the defaults must
// pass CanMakeBanner.
BannerRequest request(const QString &text, int modeIndex = CompactMode)
{
    BannerRequest request;
    request.text = text;
    request.modeIndex = modeIndex;
    return request;
}

} // namespace

class TestRefresh : public QObject {
    Q_OBJECT
private slots:
    // Modes are given here as raw indices, and the row names tell which mode each index is meant
    // to be.
    void canMakeBanner_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("sizeText");
        QTest::addColumn<int>("modeIndex");
        QTest::addColumn<QString>("dot");
        QTest::addColumn<QString>("space");
        QTest::addColumn<bool>("result");
        QTest::newRow("empty text") << ""
                                    << "12" << 0 << "o"
                                    << "." << false;
        QTest::newRow("empty text, ordinary") << ""
                                              << "12" << 1 << "o"
                                              << "." << false;
        QTest::newRow("empty size") << "a"
                                    << "" << 0 << "o"
                                    << "." << false;
        // Only an empty size text is refused among these rows; "x1" is expected to pass.
        QTest::newRow("size not a number") << "a"
                                           << "x1" << 0 << "o"
                                           << "." << true;
        // Dot and space are only checked for the ordinary rows. Every other mode here accepts both
        // strings empty.
        QTest::newRow("compact ignores empty strings") << "a"
                                                       << "12" << 0 << ""
                                                       << "" << true;
        QTest::newRow("ordinary, empty dot") << "a"
                                             << "12" << 1 << ""
                                             << "." << false;
        QTest::newRow("ordinary, empty space") << "a"
                                               << "12" << 1 << "o"
                                               << "" << false;
        QTest::newRow("ordinary, both set") << "a"
                                            << "12" << 1 << "o"
                                            << "." << true;
        // The check is for emptiness, not for visible characters: a blank text, a space dot and an
        // ideographic-space space are all accepted.
        QTest::newRow("ordinary, blanks are not empty") << " "
                                                        << "12" << 1 << " "
                                                        << "\u3000" << true;
        QTest::newRow("half blocks ignore empty strings") << "a"
                                                          << "12" << 2 << ""
                                                          << "" << true;
        QTest::newRow("quadrants ignore empty strings") << "a"
                                                        << "12" << 3 << ""
                                                        << "" << true;
        QTest::newRow("braille ignores empty strings") << "a"
                                                       << "12" << 4 << ""
                                                       << "" << true;
        QTest::newRow("braille, empty text") << ""
                                             << "12" << 4 << "o"
                                             << "." << false;
        QTest::newRow("braille, empty size") << "a"
                                             << "" << 4 << "o"
                                             << "." << false;
        // Indices below zero and equal to the size of bannerModes are both refused, so the check
        // covers both ends of the list.
        QTest::newRow("mode -1") << "a"
                                 << "12" << -1 << "o"
                                 << "." << false;
        QTest::newRow("octants ignore empty strings") << "a"
                                                      << "12" << int(OctantMode) << ""
                                                      << "" << true;
        QTest::newRow("mode past the list") << "a"
                                            << "12" << int(std::size(bannerModes)) << "o"
                                            << "." << false;
    }
    void canMakeBanner()
    {
        QFETCH(QString, text);
        QFETCH(QString, sizeText);
        QFETCH(int, modeIndex);
        QFETCH(QString, dot);
        QFETCH(QString, space);
        QFETCH(bool, result);
        BannerRequest r = request(text, modeIndex);
        r.sizeText = sizeText;
        r.dot = dot;
        r.space = space;
        QCOMPARE(CanMakeBanner(r), result);
    }

    // The counts follow CR LF breaks, and a last line without a break still counts. So "a\r\nb"
    // and "a\r\nb\r\n" both give 2, a lone "\r\n" gives 1, and empty text gives 0.
    void countLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("lines");
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("CR LF alone") << "\r\n" << 1;
        QTest::newRow("one line") << ";;'\r\n" << 1;
        QTest::newRow("two lines") << "a\r\nb\r\n" << 2;
        QTest::newRow("no final break") << "a\r\nb" << 2;
        QTest::newRow("blank lines") << "\r\n\r\n\r\n" << 3;
    }
    void countLines()
    {
        QFETCH(QString, text);
        QFETCH(int, lines);
        QCOMPARE(test::countLines(text), lines);
    }

    // The fields follow the mode, the banner the validity test and the mode, the
    // copy button the banner box afterwards.
    void outcome_data()
    {
        QTest::addColumn<BannerRequest>("input");
        QTest::addColumn<bool>("fieldsEnabled");
        QTest::addColumn<bool>("banner");

        // fieldsEnabled is true only on the ordinary rows, and stays true even when the request is
        // refused. banner is true exactly on the rows CanMakeBanner would accept.
        QTest::newRow("start-up: empty text") << request("") << false << false;
        QTest::newRow("compact") << request("Ka") << false << true;
        QTest::newRow("ordinary") << request("Ka", OrdinaryMode) << true << true;
        BannerRequest noSize = request("Ka");
        noSize.sizeText.clear();
        QTest::newRow("empty size text") << noSize << false << false;
        BannerRequest noDot = request("Ka", OrdinaryMode);
        noDot.dot.clear();
        QTest::newRow("ordinary, empty dot: fields stay on") << noDot << true << false;
        BannerRequest noSpace = request("Ka", OrdinaryMode);
        noSpace.space.clear();
        QTest::newRow("ordinary, empty space") << noSpace << true << false;
        BannerRequest compactNoDot = request("Ka");
        compactNoDot.dot.clear();
        QTest::newRow("compact, empty dot") << compactNoDot << false << true;
        QTest::newRow("no mode") << request("Ka", -1) << false << false;
        BannerRequest halfBlockNoDot = request("Ka", HalfBlockMode);
        halfBlockNoDot.dot.clear();
        QTest::newRow("half blocks, empty dot") << halfBlockNoDot << false << true;
        QTest::newRow("quadrants") << request("Ka", QuadrantMode) << false << true;
        QTest::newRow("braille") << request("Ka", BrailleMode) << false << true;
        QTest::newRow("sextants") << request("Ka", SextantMode) << false << true;
        QTest::newRow("octants") << request("Ka", OctantMode) << false << true;
        QTest::newRow("mode past the list") << request("Ka", int(std::size(bannerModes))) << false << false;
    }
    void outcome()
    {
        QFETCH(BannerRequest, input);
        QFETCH(bool, fieldsEnabled);
        QFETCH(bool, banner);
        FakeOutputs outputs;
        outputs.recordCalls = true;
        // The old text is loaded first so that a refused request has to clear the box, not just
        // leave it as it was.
        outputs.bannerText = u"old\r\n"_qs;
        WorkBitmap bitmap;
        FontContext fonts;
        UpdateBanner(input, bitmap, fonts, outputs);
        QCOMPARE(outputs.dotSpaceEnabled, fieldsEnabled);
        QCOMPARE(!outputs.bannerText.isEmpty(), banner);
        QCOMPARE(outputs.copyEnabled, banner);
        // Four calls are recorded whether or not a banner is made, so a refusal still runs through
        // every step.
        QCOMPARE(outputs.calls.size(), 4);
    }

    // The refresh shows the banner of the selected mode's own composer.
    void composerOfEachMode_data()
    {
        QTest::addColumn<int>("modeIndex");
        QTest::addColumn<QString>("characters");
        // Each row lists every character the mode may write. An empty list means the whole braille
        // block, U+2800 to U+28FF, is checked instead.
        QTest::newRow("compact") << int(CompactMode) << " ,';";
        QTest::newRow("ordinary") << int(OrdinaryMode) << "\u25CE\u3000";
        QTest::newRow("half blocks") << int(HalfBlockMode) << " \u2580\u2584\u2588";
        QTest::newRow("quadrants") << int(QuadrantMode) << " ▘▝▀▖▌▞▛▗▚▐▜▄▙▟█";
        QTest::newRow("braille") << int(BrailleMode) << "";
    }
    void composerOfEachMode()
    {
        QFETCH(int, modeIndex);
        QFETCH(QString, characters);
        const BannerRequest input = request("Kavelo", modeIndex);
        FakeOutputs outputs;
        WorkBitmap bitmap;
        FontContext fonts;
        UpdateBanner(input, bitmap, fonts, outputs);
        WorkBitmap own;
        // Draws the same text again, with drawStyleOf, into a separate bitmap, then composes it
        // directly. UpdateBanner's banner must match it exactly.
        RenderText(own, fonts, input.text, input.font, drawStyleOf(input));
        const PixelView pixels = own.view();
        const QString made =
            cellText(compose(pixels, bannerArea(pixels, input.trim), bannerModes[modeIndex]), input.dot, input.space);
        QCOMPARE(outputs.bannerText, made);
        const QString cells = QString(made).remove(QStringLiteral("\r\n"));
        // Without this, an empty banner would pass the character check with nothing to check.
        QVERIFY(!cells.isEmpty());
        for (const QChar c : cells) {
            const bool braille = c.unicode() >= 0x2800 && c.unicode() <= 0x28FF;
            QVERIFY2(characters.isEmpty() ? braille : characters.contains(c),
                     qPrintable(QString::number(c.unicode(), 16)));
        }
    }

    // The second run reuses the bitmap and font context from the first. It must make the same
    // calls in the same order and the same banner, so any state left over from the first drawing
    // must not change the result.
    void stepsInOrder()
    {
        FakeOutputs outputs;
        outputs.recordCalls = true;
        WorkBitmap bitmap;
        FontContext fonts;
        UpdateBanner(request("Ka"), bitmap, fonts, outputs);
        const QStringList steps{u"disable fields"_qs, u"set banner"_qs, u"count lines"_qs, u"enable copy"_qs};
        QCOMPARE(outputs.calls, steps);
        const QString first = outputs.bannerText;

        outputs.calls.clear();
        UpdateBanner(request("Ka"), bitmap, fonts, outputs);
        QCOMPARE(outputs.calls, steps);
        QCOMPARE(outputs.bannerText, first);
    }

    // The copy button follows the banner made, not the validity test: spaces
    // give no ink, and trimming leaves a single CR LF or nothing.
    void spacesOnly_data()
    {
        QTest::addColumn<int>("modeIndex");
        QTest::addColumn<int>("pixelHeight");
        QTest::addColumn<int>("heightParity");
        QTest::addColumn<QString>("banner");
        // Each expected banner goes with the height: compact at 16 px, an odd height, leaves one
        // CR LF, and at 64 px leaves nothing. Ordinary leaves nothing at either height.
        QTest::newRow("compact, odd height") << int(CompactMode) << 16 << 1 << "\r\n";
        QTest::newRow("compact, even height") << int(CompactMode) << 64 << 0 << "";
        QTest::newRow("ordinary, odd height") << int(OrdinaryMode) << 16 << 1 << "";
        QTest::newRow("ordinary, even height") << int(OrdinaryMode) << 64 << 0 << "";
    }
    void spacesOnly()
    {
        QFETCH(int, modeIndex);
        QFETCH(int, pixelHeight);
        QFETCH(int, heightParity);
        QFETCH(QString, banner);
        BannerRequest input = request("   ", modeIndex);
        input.font.pixelHeight = pixelHeight;
        FakeOutputs outputs;
        WorkBitmap bitmap;
        FontContext fonts;
        UpdateBanner(input, bitmap, fonts, outputs);
        QCOMPARE(bitmap.height() % 2, heightParity); // the font's line height, as this row needs
        QCOMPARE(outputs.bannerText, banner);
        // The copy button follows only whether the banner text is empty, so a lone CR LF still
        // turns it on.
        QCOMPARE(outputs.copyEnabled, !banner.isEmpty());
    }

    // A refused request draws nothing: the bitmap keeps its last drawing.
    void refusedRequestLeavesBitmap()
    {
        FakeOutputs outputs;
        WorkBitmap bitmap;
        FontContext fonts;
        UpdateBanner(request("Kavelo"), bitmap, fonts, outputs);
        // The pixels are copied before the refused call so they can be compared afterwards.
        const QImage drawing = bitmap.pixels();
        BannerRequest refused = request("x");
        refused.sizeText.clear();
        UpdateBanner(refused, bitmap, fonts, outputs);
        QVERIFY(outputs.bannerText.isEmpty());
        QVERIFY(bitmap.pixels() == drawing);
    }

    // No bitmap: the error leaves the refresh after the fields, with the banner
    // box and the copy button as they were.
    void allocationFailure_data()
    {
        QTest::addColumn<int>("modeIndex");
        QTest::addColumn<QString>("fieldsCall");
        QTest::newRow("compact") << int(CompactMode) << "disable fields";
        QTest::newRow("ordinary") << int(OrdinaryMode) << "enable fields";
        QTest::newRow("braille") << int(BrailleMode) << "disable fields";
    }
    void allocationFailure()
    {
        QFETCH(int, modeIndex);
        QFETCH(QString, fieldsCall);
        FakeOutputs outputs;
        outputs.recordCalls = true;
        outputs.bannerText = u"previous\r\n"_qs;
        outputs.copyEnabled = true;
        WorkBitmap bitmap;
        FontContext fonts;
        // A cap of 100 pixels must be too small for this drawing, so UpdateBanner has to throw
        // OutOfResourcesError and not carry on.
        bitmap.setPixelLimit(100);
        try {
            UpdateBanner(request("Kavelo", modeIndex), bitmap, fonts, outputs);
            QFAIL("the refresh went on without a bitmap");
        } catch (const OutOfResourcesError &error) {
            // The exact message text is part of what the test checks.
            QCOMPARE(error.message(), QStringLiteral("システムリソースが足りません"));
        }
        // Ordinary enables the fields before the failure and the other modes disable them,
        // matching the fieldsEnabled column in outcome. No later call is recorded.
        QCOMPARE(outputs.calls, QStringList{fieldsCall});
        QCOMPARE(outputs.bannerText, u"previous\r\n"_qs);
        QVERIFY(outputs.copyEnabled);
    }
};

QTEST_MAIN(TestRefresh)
#include "test_refresh.moc"
