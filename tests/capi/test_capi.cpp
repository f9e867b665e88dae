// The C interface against the C++ one it wraps: each setter reaches its field,
// each encoder its function, each status and message come back, and the header
// serves a C99 program (fromc.c).
#include "kavelo.h"

#include "kavelo/encode.h"
#include "kavelo/engine.h"
#include "tests/capi/fromc.h"

#include <QFile>
#include <QtTest>

#include <array>
#include <cstdlib>
#include <functional>
#include <memory>

namespace {

// Deleters that hand each C object back to its own free function, so a handle releases it even
// when a failing QVERIFY or QCOMPARE returns early from the slot.
struct FreeEngine {
    void operator()(kavelo_engine *engine) const { kavelo_engine_free(engine); }
};
struct FreeRequest {
    void operator()(kavelo_request *request) const { kavelo_request_free(request); }
};
struct FreeBanner {
    void operator()(kavelo_banner *banner) const { kavelo_banner_free(banner); }
};
using EngineHandle = std::unique_ptr<kavelo_engine, FreeEngine>;
using RequestHandle = std::unique_ptr<kavelo_request, FreeRequest>;
using BannerHandle = std::unique_ptr<kavelo_banner, FreeBanner>;
// An encoder of each interface, for the table that pairs them.
using EncodeCpp = std::function<std::string(const kavelo::Banner &)>;
using EncodeC = std::function<char *(const kavelo_banner *)>;

// Takes ownership of a string the C interface returned: copies it, then frees it with
// kavelo_string_free. A NULL becomes "<NULL>", so a comparison shows that text instead of building
// a std::string from a null pointer.
std::string taken(char *text)
{
    std::string result = text ? text : "<NULL>";
    kavelo_string_free(text);
    return result;
}

// The "file:" and "bytes:" rows read this path, and fileBytes stops the whole test process if it
// cannot be read.
const QString dejaVuSansFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// One request as the table gives it: its font as "face:FAMILY[/STYLE]",
// "file:PATH", "bytes:PATH" (the file's bytes) or "figlet:NAME", and the rest.
struct Fields {
    // Parsed by both cRequest and cppRequest. "face:DejaVu Sans/Bold" gives family "DejaVu Sans"
    // and style "Bold", and without a slash the style is empty.
    QString font;
    QString text;
    double size = 12;
    bool pixels = false;
    QString mode = "compact";
    QString dot, space;
    bool trim = true;
    // Zero or less is never set on the C++ request, but it always reaches the C one. A negative
    // width is therefore refused only through C.
    int width = 0;
    // Used as an index into {Left, Center, Right} in cppRequest, so the C constants are taken to
    // run 0, 1, 2 in that order.
    int align = KAVELO_ALIGN_LEFT;
    // Empty means no colouring on the C++ side. The C side is still given the empty name, and
    // heldErrorClearedBySettingAgain relies on that to clear a bad gradient.
    QString gradient;
};

// qFatal aborts the test rather than letting a font be built from no bytes.
std::vector<std::uint8_t> fileBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    const QByteArray bytes = file.readAll();
    return {bytes.begin(), bytes.end()};
}

// Builds the request through the C setters only, one setter per field. The caller owns the request
// and frees it through the handle.
RequestHandle cRequest(const Fields &f)
{
    RequestHandle request(kavelo_request_new());
    // section(':', 1) keeps everything after the first colon, so a path holding colons stays
    // whole: "file:/a:b.ttf" gives "/a:b.ttf".
    const QString where = f.font.section(':', 1);
    if (f.font.startsWith("face:"))
        kavelo_request_set_font_family(request.get(), qPrintable(where.section('/', 0, 0)),
                                       qPrintable(where.section('/', 1)));
    else if (f.font.startsWith("file:"))
        kavelo_request_set_font_file(request.get(), qPrintable(where), 0);
    else if (f.font.startsWith("bytes:")) {
        const auto bytes = fileBytes(where);
        kavelo_request_set_font_bytes(request.get(), bytes.data(), bytes.size(), 0);
    } else if (f.font.startsWith("figlet:"))
        kavelo_request_set_figlet_font(request.get(), qPrintable(where));
    // The temporary QByteArray lives to the end of the full expression, so the pointer stays valid
    // for the whole call.
    kavelo_request_set_text(request.get(), f.text.toUtf8().constData());
    kavelo_request_set_size(request.get(), f.size, f.pixels ? KAVELO_PIXELS : KAVELO_POINTS);
    kavelo_request_set_mode(request.get(), qPrintable(f.mode));
    // Dot and space are set only as a pair and only when a dot is given. The space may then be the
    // empty string.
    if (!f.dot.isEmpty())
        kavelo_request_set_dot_space(request.get(), f.dot.toUtf8().constData(), f.space.toUtf8().constData());
    kavelo_request_set_trim(request.get(), f.trim);
    // A negative width is passed on unchanged, which the "negative width" error row needs.
    kavelo_request_set_width(request.get(), f.width);
    kavelo_request_set_align(request.get(), kavelo_align(f.align));
    kavelo_request_set_gradient(request.get(), qPrintable(f.gradient));
    return request;
}

// The same Fields turned into a C++ Request, which is the reference the C results are compared
// against.
kavelo::Request cppRequest(const Fields &f)
{
    kavelo::Request request;
    const std::string where = f.font.section(':', 1).toStdString();
    if (f.font.startsWith("face:")) {
        const QString face = f.font.section(':', 1);
        request.font =
            kavelo::Font::installed(face.section('/', 0, 0).toStdString(), face.section('/', 1).toStdString());
    } else if (f.font.startsWith("file:"))
        request.font = kavelo::Font::file(where);
    else if (f.font.startsWith("bytes:"))
        request.font = kavelo::Font::memory(fileBytes(QString::fromStdString(where)));
    else if (f.font.startsWith("figlet:"))
        request.font = kavelo::Font::figlet(where);
    request.text = f.text.toStdString();
    request.size = f.size;
    request.unit = f.pixels ? kavelo::SizeUnit::Pixels : kavelo::SizeUnit::Points;
    request.mode = f.mode.toStdString();
    if (!f.dot.isEmpty()) {
        request.dot = f.dot.toStdString();
        request.space = f.space.toStdString();
    }
    request.trim = f.trim;
    // A negative width is dropped here, so the C++ engine never sees the request the C one
    // refuses.
    if (f.width > 0)
        request.width = f.width;
    request.align = std::array{kavelo::Align::Left, kavelo::Align::Center, kavelo::Align::Right}[f.align];
    // The optional result is dereferenced without a check, so only known gradients may come this
    // way. errors() keeps unknown ones off this path.
    if (!f.gradient.isEmpty())
        request.colour = *kavelo::Colouring::gradient(f.gradient.toStdString());
    return request;
}

// On failure it returns an empty handle and logs the status and the engine's message, so the
// QVERIFY that follows has context.
BannerHandle renderC(kavelo_engine *engine, const kavelo_request *request)
{
    kavelo_banner *banner = nullptr;
    const kavelo_status status = kavelo_render(engine, request, &banner);
    if (status != KAVELO_OK)
        qWarning("status %d: %s", int(status), kavelo_engine_last_error(engine));
    return BannerHandle(banner);
}

// A banner with a gradient, whose colours every encoder writes.
Fields colouredFields()
{
    // A short two-letter text in "half" mode with the "rainbow" gradient: small, but coloured, so
    // every encoder has colour codes to write.
    Fields f;
    f.font = "face:DejaVu Sans";
    f.text = "Hi";
    f.size = 10;
    f.mode = "half";
    f.gradient = "rainbow";
    return f;
}

} // namespace

// Registers the two std::function types so they can be QTest data columns.
Q_DECLARE_METATYPE(EncodeCpp)
Q_DECLARE_METATYPE(EncodeC)

class TestCApi : public QObject {
    Q_OBJECT

private slots:
    void sameBannerAsCpp_data();
    void sameBannerAsCpp();
    void rowsAreTheTextsLines();
    void encodersAsCpp_data();
    void encodersAsCpp();
    void errors_data();
    void errors();
    void heldErrorClearedBySettingAgain();
    void nullArguments();
    void modesAndVersion();
    void fromC();
};

void TestCApi::sameBannerAsCpp_data()
{
    // Columns are in the order of Fields' members, which the aggregate assignment in
    // sameBannerAsCpp depends on.
    QTest::addColumn<QString>("font");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("size");
    QTest::addColumn<bool>("pixels");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("dot");
    QTest::addColumn<QString>("space");
    QTest::addColumn<bool>("trim");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("align");
    QTest::addColumn<QString>("gradient");

    const int left = KAVELO_ALIGN_LEFT, center = KAVELO_ALIGN_CENTER, right = KAVELO_ALIGN_RIGHT;
    QTest::newRow("compact face") << "face:DejaVu Sans"
                                  << "Kavelo" << 10.0 << false << "compact"
                                  << ""
                                  << "" << true << 0 << left << "";
    QTest::newRow("face style") << "face:DejaVu Sans/Bold"
                                << "Hi" << 10.0 << false << "compact"
                                << ""
                                << "" << true << 0 << left << "";
    QTest::newRow("ordinary dot space untrimmed") << "face:DejaVu Sans"
                                                  << "Hi" << 8.0 << false << "ordinary"
                                                  << "#"
                                                  << "." << false << 0 << left << "";
    QTest::newRow("half in pixels") << "face:DejaVu Sans"
                                    << "Hi" << 16.0 << true << "half"
                                    << ""
                                    << "" << true << 0 << left << "";
    // A width of 30 with centring, so the C width and align setters must both reach their fields.
    QTest::newRow("braille width centred") << "face:DejaVu Sans"
                                           << "Kavelo banners" << 12.0 << false << "braille"
                                           << ""
                                           << "" << true << 30 << center << "";
    // Two lines of text, right-aligned in 24 columns, which also checks how the newline passes
    // through the C text setter.
    QTest::newRow("two lines right") << "face:DejaVu Sans"
                                     << "A\nBcd" << 10.0 << false << "quadrant"
                                     << ""
                                     << "" << true << 24 << right << "";
    QTest::newRow("font file") << "file:" + dejaVuSansFile << "Hi" << 10.0 << false << "compact"
                               << ""
                               << "" << true << 0 << left << "";
    // The same file as the row before, passed as bytes in memory instead of as a path.
    QTest::newRow("font bytes") << "bytes:" + dejaVuSansFile << "Hi" << 10.0 << false << "compact"
                                << ""
                                << "" << true << 0 << left << "";
    QTest::newRow("figlet rainbow") << "figlet:slant"
                                    << "Hi" << 12.0 << false << "compact"
                                    << ""
                                    << "" << true << 0 << left << "rainbow";
    // A gradient given as a comma-separated list of colours, one as a hex code and one as a name.
    QTest::newRow("gradient of colours") << "face:DejaVu Sans"
                                         << "Hi" << 10.0 << false << "sextant"
                                         << ""
                                         << "" << true << 0 << left << "#ff0080,gold";
}

// Each setter reaches the field it names: the C banner is the C++ one, colours
// included.
void TestCApi::sameBannerAsCpp()
{
    Fields f;
    QFETCH(QString, font);
    QFETCH(QString, text);
    QFETCH(double, size);
    QFETCH(bool, pixels);
    QFETCH(QString, mode);
    QFETCH(QString, dot);
    QFETCH(QString, space);
    QFETCH(bool, trim);
    QFETCH(int, width);
    QFETCH(int, align);
    QFETCH(QString, gradient);
    // Aggregate order follows Fields' declaration; swapping two members of the same type, such as
    // dot and space, would go unnoticed by the compiler.
    f = {font, text, size, pixels, mode, dot, space, trim, width, align, gradient};

    kavelo::Engine cppEngine;
    const auto expected = cppEngine.render(cppRequest(f));
    // error() is read only when the render failed, hence the conditional.
    QVERIFY2(expected.ok(), expected.ok() ? "" : expected.error().message.c_str());

    EngineHandle engine(kavelo_engine_new());
    const BannerHandle banner = renderC(engine.get(), cRequest(f).get());
    QVERIFY(banner);
    // The true-colour ANSI form carries both the glyphs and every cell's colour, so one comparison
    // covers both.
    QCOMPARE(taken(kavelo_banner_ansi(banner.get(), KAVELO_TRUE_COLOUR)),
             kavelo::toAnsi(*expected, kavelo::ColourDepth::TrueColour));
    QCOMPARE(kavelo_banner_width(banner.get()), expected->width());
    QCOMPARE(kavelo_banner_height(banner.get()), expected->height());
    // A successful render leaves the engine's last error as the empty string.
    QCOMPARE(kavelo_engine_last_error(engine.get()), "");
}

void TestCApi::rowsAreTheTextsLines()
{
    // "Ab\nc" gives two text lines, so the banner must have more than two rows.
    Fields f = colouredFields();
    f.text = "Ab\nc";
    EngineHandle engine(kavelo_engine_new());
    const BannerHandle banner = renderC(engine.get(), cRequest(f).get());
    QVERIFY(banner);
    QVERIFY(kavelo_banner_height(banner.get()) > 2);

    // Each row ends in LF, including the last one, which is how kavelo_banner_text with KAVELO_LF
    // must also end.
    std::string joined;
    for (int row = 0; row < kavelo_banner_height(banner.get()); ++row)
        joined += std::string(kavelo_banner_row(banner.get(), row)) + "\n";
    QCOMPARE(joined, taken(kavelo_banner_text(banner.get(), KAVELO_LF)));
    // Row indexes from height upward, and negative ones, give NULL.
    QCOMPARE(kavelo_banner_row(banner.get(), kavelo_banner_height(banner.get())), nullptr);
    QCOMPARE(kavelo_banner_row(banner.get(), -1), nullptr);
}

void TestCApi::encodersAsCpp_data()
{
    using Encode = EncodeCpp;
    QTest::addColumn<EncodeC>("c");
    QTest::addColumn<Encode>("cpp");

    QTest::newRow("text LF") << EncodeC([](auto *b) { return kavelo_banner_text(b, KAVELO_LF); })
                             << Encode([](auto &b) { return kavelo::toText(b, kavelo::LineEnd::Lf); });
    QTest::newRow("text CRLF") << EncodeC([](auto *b) { return kavelo_banner_text(b, KAVELO_CRLF); })
                               << Encode([](auto &b) { return kavelo::toText(b, kavelo::LineEnd::CrLf); });
    QTest::newRow("ansi 16") << EncodeC([](auto *b) { return kavelo_banner_ansi(b, KAVELO_COLOURS_16); })
                             << Encode([](auto &b) { return kavelo::toAnsi(b, kavelo::ColourDepth::Colours16); });
    QTest::newRow("ansi 256") << EncodeC([](auto *b) { return kavelo_banner_ansi(b, KAVELO_COLOURS_256); })
                              << Encode([](auto &b) { return kavelo::toAnsi(b, kavelo::ColourDepth::Colours256); });
    QTest::newRow("ansi true colour") << EncodeC([](auto *b) {
        return kavelo_banner_ansi(b, KAVELO_TRUE_COLOUR);
    }) << Encode([](auto &b) { return kavelo::toAnsi(b, kavelo::ColourDepth::TrueColour); });
    QTest::newRow("irc") << EncodeC([](auto *b) { return kavelo_banner_irc(b); })
                         << Encode([](auto &b) { return kavelo::toIrc(b); });
    QTest::newRow("html fragment") << EncodeC([](auto *b) {
        // Flag 0, no title and KAVELO_NO_BACKGROUND correspond to toHtml's default options.
        return kavelo_banner_html(b, 0, nullptr, KAVELO_NO_BACKGROUND);
    }) << Encode([](auto &b) { return kavelo::toHtml(b); });
    // The C background is packed as 0xRRGGBB: 0x1e2f40 is red 0x1e, green 0x2f, blue 0x40.
    QTest::newRow("html page") << EncodeC([](auto *b) { return kavelo_banner_html(b, 1, "Title", 0x1e2f40); })
                               << Encode([](auto &b) {
                                      return kavelo::toHtml(b, {true, "Title", kavelo::Colour{0x1e, 0x2f, 0x40}});
                                  });
    QTest::newRow("svg") << EncodeC([](auto *b) { return kavelo_banner_svg(b, KAVELO_NO_BACKGROUND); })
                         << Encode([](auto &b) { return kavelo::toSvg(b); });
    // 0xffffff unpacks to white, {255, 255, 255}.
    QTest::newRow("svg background") << EncodeC([](auto *b) { return kavelo_banner_svg(b, 0xffffff); })
                                    << Encode([](auto &b) {
                                           return kavelo::toSvg(b, {false, "", kavelo::Colour{255, 255, 255}});
                                       });
}

void TestCApi::encodersAsCpp()
{
    QFETCH(EncodeC, c);
    QFETCH(EncodeCpp, cpp);

    kavelo::Engine cppEngine;
    // Both interfaces render the same coloured request, so any difference lies in the encoder pair
    // of the row.
    const auto expected = cppEngine.render(cppRequest(colouredFields()));
    QVERIFY(expected.ok());
    EngineHandle engine(kavelo_engine_new());
    const BannerHandle banner = renderC(engine.get(), cRequest(colouredFields()).get());
    QVERIFY(banner);
    QCOMPARE(taken(c(banner.get())), cpp(*expected));
}

void TestCApi::errors_data()
{
    QTest::addColumn<QString>("font");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("gradient");
    // The expected status is kept as an int and compared as an int.
    QTest::addColumn<int>("status");
    // Only a substring that the refusal's message must contain, not the whole message.
    QTest::addColumn<QString>("message");

    const QString face = "face:DejaVu Sans";
    QTest::newRow("unknown mode") << face << "dotted" << 0 << "" << int(KAVELO_BAD_REQUEST) << "dotted";
    QTest::newRow("missing font file") << "file:/nonexistent/font.ttf"
                                       << "compact" << 0 << "" << int(KAVELO_FONT_ERROR) << "/nonexistent/font.ttf";
    QTest::newRow("unknown FIGlet font") << "figlet:no-such-figlet-font"
                                         << "compact" << 0 << "" << int(KAVELO_FONT_NOT_FOUND) << "no-such-figlet-font";
    QTest::newRow("negative width") << face << "compact" << -3 << "" << int(KAVELO_BAD_REQUEST) << "-3";
    QTest::newRow("unknown gradient") << face << "compact" << 0 << "sunset-ish" << int(KAVELO_BAD_REQUEST)
                                      << "sunset-ish";
}

// A refusal comes back as its status and an English message naming what was
// refused, the engine's own where the engine refused it; no banner is made.
void TestCApi::errors()
{
    QFETCH(QString, font);
    QFETCH(QString, mode);
    QFETCH(int, width);
    QFETCH(QString, gradient);
    QFETCH(int, status);
    QFETCH(QString, message);
    Fields f;
    f.font = font;
    f.text = "Hi";
    f.mode = mode;
    f.width = width;
    f.gradient = gradient;

    EngineHandle engine(kavelo_engine_new());
    // Not a banner: kavelo_render() must set it to NULL before anything else.
    char sentinel = 0;
    // The address of a local char is no banner. If kavelo_render left the pointer alone, the
    // comparison below would fail, and nothing dereferences it.
    kavelo_banner *banner = reinterpret_cast<kavelo_banner *>(&sentinel);
    QCOMPARE(int(kavelo_render(engine.get(), cRequest(f).get(), &banner)), status);
    QCOMPARE(banner, nullptr);
    const QString error = QString::fromUtf8(kavelo_engine_last_error(engine.get()));
    QVERIFY2(error.contains(message), qPrintable(error));
    // The C++ message is compared only for rows that cppRequest can build with the same fault. A
    // negative width is dropped there, and an unknown gradient would be dereferenced.
    if (width >= 0 && gradient.isEmpty()) {
        kavelo::Engine cppEngine;
        QCOMPARE(error.toStdString(), cppEngine.render(cppRequest(f)).error().message);
    }

    // The next success leaves no message behind.
    BannerHandle made = renderC(engine.get(), cRequest(colouredFields()).get());
    QVERIFY(made);
    QCOMPARE(kavelo_engine_last_error(engine.get()), "");
}

void TestCApi::heldErrorClearedBySettingAgain()
{
    // Starts from a request that renders, so the only faults are the ones set below.
    RequestHandle request = cRequest(colouredFields());
    EngineHandle engine(kavelo_engine_new());
    kavelo_request_set_width(request.get(), -1);
    kavelo_request_set_gradient(request.get(), "no-such-gradient");
    // Setting width again to a valid value drops the error held from -1. The render then fails on
    // the gradient alone.
    kavelo_request_set_width(request.get(), 40);
    kavelo_banner *banner = nullptr;
    QCOMPARE(kavelo_render(engine.get(), request.get(), &banner), KAVELO_BAD_REQUEST);
    QVERIFY(QByteArray(kavelo_engine_last_error(engine.get())).contains("no-such-gradient"));

    // An empty gradient clears the held gradient error in the same way, and the request renders
    // again.
    kavelo_request_set_gradient(request.get(), "");
    QVERIFY(renderC(engine.get(), request.get()));
}

void TestCApi::nullArguments()
{
    EngineHandle engine(kavelo_engine_new());
    RequestHandle request = cRequest(colouredFields());
    kavelo_banner *banner = nullptr;
    // With no engine there is nowhere to keep a message, so only the status is checked.
    QCOMPARE(kavelo_render(nullptr, request.get(), &banner), KAVELO_BAD_REQUEST);
    QCOMPARE(kavelo_render(engine.get(), nullptr, &banner), KAVELO_BAD_REQUEST);
    // A null request still leaves a non-empty message on the engine.
    QVERIFY(*kavelo_engine_last_error(engine.get()));
    QCOMPARE(kavelo_render(engine.get(), request.get(), nullptr), KAVELO_BAD_REQUEST);

    // The text set to NULL is held until render, which refuses it and names "text" in its message.
    kavelo_request_set_text(request.get(), nullptr);
    QCOMPARE(kavelo_render(engine.get(), request.get(), &banner), KAVELO_BAD_REQUEST);
    QVERIFY(QByteArray(kavelo_engine_last_error(engine.get())).contains("text"));

    // Accessors given NULL return NULL, 0 or "", and every free function accepts NULL.
    QCOMPARE(kavelo_banner_text(nullptr, KAVELO_LF), nullptr);
    QCOMPARE(kavelo_banner_height(nullptr), 0);
    QCOMPARE(kavelo_engine_last_error(nullptr), "");
    kavelo_engine_free(nullptr);
    kavelo_request_free(nullptr);
    kavelo_banner_free(nullptr);
    kavelo_string_free(nullptr);
}

void TestCApi::modesAndVersion()
{
    const auto modes = kavelo::modes();
    // The C list of modes has the C++ list's count and order. One past the end gives NULL.
    QCOMPARE(kavelo_mode_count(), modes.size());
    for (std::size_t i = 0; i < modes.size(); ++i)
        QCOMPARE(kavelo_mode_name(i), modes[i].name);
    QCOMPARE(kavelo_mode_name(modes.size()), nullptr);
    QCOMPARE(kavelo_version(), kavelo::version());
}

void TestCApi::fromC()
{
    // Mirrors what fromc.c sets: DejaVu Sans at 10 points, since pixels defaults to false.
    Fields f;
    f.font = "face:DejaVu Sans";
    f.text = "Kavelo";
    f.size = 10;
    f.mode = "braille";
    kavelo::Engine cppEngine;
    const auto expected = cppEngine.render(cppRequest(f));
    QVERIFY(expected.ok());

    int status = -1;
    char *message = nullptr;
    // The C program gets plain text with LF endings, compared with toText's default.
    QCOMPARE(taken(kavelo_test_banner_from_c("Kavelo", "braille", &status, &message)), kavelo::toText(*expected));
    QCOMPARE(status, KAVELO_OK);
    // On success the copied message is empty but still allocated with malloc, so it is released
    // with std::free, not kavelo_string_free.
    QCOMPARE(message, "");
    std::free(message);

    // An unknown mode gives NULL, KAVELO_BAD_REQUEST, and a message naming the mode.
    QCOMPARE(kavelo_test_banner_from_c("Kavelo", "dotted", &status, &message), nullptr);
    QCOMPARE(status, KAVELO_BAD_REQUEST);
    QVERIFY(QByteArray(message).contains("dotted"));
    std::free(message);
}

// No QApplication object is created.
QTEST_APPLESS_MAIN(TestCApi)
#include "test_capi.moc"
