#include "tests/support/soak.h"
#include "draw/fontcontext.h"

#include "draw/workbitmap.h"
#include "engine/error.h"
#include "forms/refresh.h"
#include "tests/support/fakeoutputs.h"

#include <QCoreApplication>
#include <QFile>

#include <malloc.h>
#include <unistd.h>

namespace kavelo::soak {

namespace {

// Characters of every kind a text can hold, a few of each: ASCII, blanks,
// Japanese, marks, right-to-left, emoji, control and zero-width characters.
// Texts are made of its UTF-16 units one at a time, so the emoji come as
// lone surrogates as well as in pairs.
const QString characters = QString::fromUtf16(
    u"AaKkWwgjqy019 .,;'|\u3000\u3042\u30a2\u65e5\u672c\u8a9e\u0301\u0308\u0323"
    u"\u05d0\u05e9\u0627\u0644\U0001F600\U0001F44D\u200b\u200d\u00ad\u0007\u0009\u2028\u2029\ufeff\ufffd");

// A dozen fonts, two of them drawn through the glyph cache. Qt keeps an engine
// and glyphs for each font, and the glyph cache the glyphs above 64 px: with this
// few, all of that is made within the first hundred refreshes or so, and what
// grows after that is a leak.
const RandomRequests::Font soakFonts[] = {
    {"Arial", 16, false, false, FontPitch::Default},
    {"Arial", 12, true, false, FontPitch::Default},
    {"Arial", 33, false, true, FontPitch::Default},
    {"Arial", 1, false, false, FontPitch::Default},
    {"Arial", 133, false, false, FontPitch::Default},
    {"DejaVu Sans", 9, false, false, FontPitch::Variable},
    {"DejaVu Sans", 24, true, true, FontPitch::Default},
    {"DejaVu Sans", 65, true, false, FontPitch::Default},
    {"IPAGothic", 16, false, false, FontPitch::Default},
    {"IPAGothic", 48, false, false, FontPitch::Fixed},
    {"Liberation Serif", 20, false, true, FontPitch::Default},
    {"No Such Face", 13, false, false, FontPitch::Default},
};
const QRgb colours[] = {qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(254, 254, 254), qRgb(200, 0, 0)};

} // namespace

qint64 residentBytes()
{
    // Freed memory the allocator keeps for reuse is given back first, so that
    // what is left is what the process holds.
    malloc_trim(0);
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() < 2 ? 0 : fields.at(1).toLongLong() * sysconf(_SC_PAGESIZE);
}

BannerRequest RandomRequests::next()
{
    BannerRequest request;
    // The first refreshes draw every character in every font, so that what
    // the refreshes cache is all made within the first hundred.
    if (made < qsizetype(std::size(soakFonts))) {
        request.text = characters;
        request.font = font(soakFonts[made++]);
        return request;
    }
    request.text = random.bounded(20) == 0 ? QString() : text();
    request.font = font(soakFonts[random.bounded(int(std::size(soakFonts)))]);
    const int size = random.bounded(20);
    request.sizeText = size == 0 ? QString() : size == 1 ? QStringLiteral("abc") : QStringLiteral("12");
    const int mode = random.bounded(20);
    request.modeIndex = mode < 6     ? CompactMode
                        : mode < 12  ? OrdinaryMode
                        : mode < 18  ? HalfBlockMode + mode % 5
                        : mode == 18 ? -1
                                     : int(std::size(bannerModes));
    request.dot = piece(3);
    request.space = piece(3);
    request.trim = random.bounded(2) == 0;
    return request;
}

QString RandomRequests::text()
{
    // Mostly a word or a line; now and then a long one.
    return piece(random.bounded(10) == 0 ? 120 : 12) + piece(1) + QLatin1Char('x');
}

QString RandomRequests::piece(int most)
{
    QString piece;
    for (int length = random.bounded(most + 1); length > 0; --length)
        piece += characters.at(random.bounded(int(characters.size())));
    return piece;
}

BannerFont RandomRequests::font(const Font &chosen)
{
    BannerFont font;
    font.face = QString::fromLatin1(chosen.face);
    font.pixelHeight = chosen.pixelHeight;
    font.bold = chosen.bold;
    font.italic = chosen.italic;
    font.pitch = chosen.pitch;
    // Lines and colours are drawn by us, with no font of their own.
    font.underline = random.bounded(4) == 0;
    font.strikeOut = random.bounded(4) == 0;
    font.colour = colours[random.bounded(int(std::size(colours)))];
    return font;
}

void runRefreshes(int count, quint32 seed, const std::function<void(int done)> &afterRefresh)
{
    RandomRequests requests(seed);
    WorkBitmap bitmap;
    FontContext fonts;
    test::FakeOutputs window;
    for (int done = 1; done <= count; ++done) {
        UpdateBanner(requests.next(), bitmap, fonts, window);
        QCoreApplication::processEvents();
        afterRefresh(done);
    }
}

} // namespace kavelo::soak
