/*
 * Makes FIGlet and TOIlet fonts out of banners and writes them as font file text. drawFigletFont
 * draws each code alone with the request's mode and face into a FigletFont, and figletComments
 * words the comment lines from the face, the mode and the notices of the face's name table.
 * drawFigletFont leaves comments empty, so they are set on the FigletFont before figletFontText
 * writes the header, comments, required characters and tagged ones from that struct alone.
 */
#include "figlet/figletfont.h"

#include "compose/makebanner.h"
#include "compose/modes.h"
#include "draw/fontcontext.h"
#include "draw/rendertext.h"
#include "draw/workbitmap.h"
#include "encode/celltext.h"
#include "fonts/nametable.h"
#include "layout/cellwidths.h"

#include <QFontMetrics>
#include <QRawFont>
#include <QRegularExpression>

#include <algorithm>

namespace kavelo {

namespace {

// The characters every FIGlet font holds, in their order: printable ASCII, then
// the German letters.
QList<char32_t> requiredCodes()
{
    // The same order in which the untagged characters must stand in the file.
    QList<char32_t> codes;
    for (char32_t code = 32; code <= 126; ++code)
        codes << code;
    return codes + QList<char32_t>{196, 214, 220, 228, 246, 252, 223};
}

// The first of the preferred characters, else of printable ASCII, that is not
// among those used; a null character when there is none.
QChar unusedAscii(const QString &used, QStringView preferred)
{
    // The preferred characters are tried first, so "$" is the hardblank and "@" or "#" the end
    // mark whenever the cells leave them free; cells of "$@" give the hardblank "!" and then the
    // end mark "#".
    for (QChar c : preferred) {
        if (!used.contains(c))
            return c;
    }
    for (char16_t c = u'!'; c <= u'~'; ++c) {
        if (!used.contains(QChar(c)))
            return QChar(c);
    }
    return {};
}

// A string from the name table as comment lines, the first after its label.
QStringList labelled(const QString &label, const QString &text)
{
    if (text.isEmpty())
        return {};
    // CRLF, CR and LF all break a line, so no comment line holds a break; only the first line gets
    // the label.
    QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    lines.first().prepend(label);
    return lines;
}

} // namespace

FigletFormat figletFormatOf(const QString &path)
{
    return path.endsWith(QLatin1String(".tlf"), Qt::CaseInsensitive) ? FigletFormat::Tlf : FigletFormat::Flf;
}

FigletFont drawFigletFont(const BannerRequest &request, const QList<char32_t> &codes)
{
    const ModeSpec &mode = *modeAt(request.modeIndex);
    FigletFont font;
    // The cells are the dot and space strings in a dot-space mode, else the mode's own glyphs;
    // figletFontText keeps the hardblank and end mark out of them.
    font.cellCharacters = mode.usesDotSpace() ? request.dot + request.space
                                              : QString::fromUcs4(mode.glyphs.data(), qsizetype(mode.glyphs.size()));

    // A copy with trimming off; its text is replaced by each code in turn.
    BannerRequest alone = request;
    alone.trim = false;
    // One bitmap and one font context are reused for every code.
    const CellStrings cells = givenCells(mode, request.dot, request.space);
    WorkBitmap bitmap;
    FontContext fonts;
    for (char32_t code : codes) {
        alone.text = QString::fromUcs4(&code, 1);
        font.characters.append({code, cellRows(MakeCells(alone, bitmap, fonts), cells)});
    }
    // Every banner of the font has the rows of its line height; the ascent of a
    // font that is drawn at all is above 0, so the baseline is in the first row
    // or below.
    font.height = int(font.characters.first().rows.size());
    const int ascent = QFontMetrics(drawingFont(request.font)).ascent();
    // The ascent is rounded up to whole cells: 13 pixels at a cell height of 4 gives 4 rows, never
    // more than the height.
    font.baseline = std::min((ascent + mode.cellHeight - 1) / mode.cellHeight, font.height);
    return font;
}

QStringList figletComments(const BannerRequest &request, const QString &sizeText, const QString &charset)
{
    const QRawFont face = QRawFont::fromFont(drawingFont(request.font));
    const ModeSpec &mode = *modeAt(request.modeIndex);
    QStringList styles;
    if (request.font.bold)
        styles << QStringLiteral("bold");
    if (request.font.italic)
        styles << QStringLiteral("italic");
    if (request.font.underline)
        styles << QStringLiteral("underlined");
    if (request.font.strikeOut)
        styles << QStringLiteral("struck out");
    QString source = QStringLiteral("%1 %2").arg(face.familyName(), face.styleName());
    if (!styles.isEmpty())
        source += QStringLiteral(" (%1)").arg(styles.join(QStringLiteral(", ")));
    QString drawn = QStringLiteral("%1 mode").arg(mode.name);
    if (mode.usesDotSpace())
        drawn += QStringLiteral(", dot \"%1\" and space \"%2\"").arg(request.dot, request.space);

    // Notices the name table lacks come out empty, and labelled drops them.
    const FontNotices notices = noticesOfNameTable(face.fontTable("name"));
    return QStringList{
               QStringLiteral("Made by kavelo-banner " KAVELO_VERSION " from %1 at %2, %3.")
                   .arg(source, sizeText, drawn),
               QStringLiteral("Characters: %1.").arg(charset),
           }
           + labelled(QStringLiteral("Font copyright: "), notices.copyright)
           + labelled(QStringLiteral("Font licence: "), notices.licence)
           + labelled(QStringLiteral("Font licence URL: "), notices.licenceUrl);
}

std::optional<QByteArray> figletFontText(const FigletFont &font, FigletFormat format, QString &problem)
{
    // Each row is one line of the file.
    if (font.cellCharacters.contains(u'\n') || font.cellCharacters.contains(u'\r')) {
        problem = QStringLiteral("a FIGlet font cannot hold a cell with a line break in it.");
        return std::nullopt;
    }
    // The end mark is chosen against the cells and the hardblank together, so the two always
    // differ.
    const QChar hardblank = unusedAscii(font.cellCharacters, u"$");
    const QChar endMark = unusedAscii(font.cellCharacters + hardblank, u"@#");
    if (hardblank.isNull() || endMark.isNull()) {
        problem = QStringLiteral("the cells leave fewer than two printable ASCII characters unused; a FIGlet "
                                 "font needs two, for its hardblank and end mark.");
        return std::nullopt;
    }

    const QList<char32_t> required = requiredCodes();
    QList<FigletCharacter> tagged;
    // Widths are counted in UTF-8 bytes; the header's max length adds 2 for the last row's two end
    // marks, so a widest row of 10 bytes gives 12.
    qsizetype widest = 0;
    for (const FigletCharacter &character : font.characters) {
        if (!required.contains(character.code))
            tagged << character;
        for (const QString &row : character.rows)
            widest = std::max(widest, row.toUtf8().size());
    }

    // Signature with hardblank, height, baseline, max length, old layout -1, comment count, print
    // direction 0, full layout 0, code tag count.
    QString text = QStringLiteral("%1%2 %3 %4 %5 -1 %6 0 0 %7\n")
                       .arg(format == FigletFormat::Tlf ? QStringLiteral("tlf2a") : QStringLiteral("flf2a"))
                       .arg(hardblank)
                       .arg(font.height)
                       .arg(font.baseline)
                       .arg(widest + 2)
                       .arg(font.comments.size())
                       .arg(tagged.size());
    for (const QString &comment : font.comments)
        text += comment + u'\n';
    // A missing row comes out empty through value(); each row ends in one end mark, the last in
    // two.
    const auto addRows = [&](const QStringList &rows) {
        for (qsizetype row = 0; row < font.height; ++row) {
            text += rows.value(row) + endMark;
            text += row + 1 == font.height ? QString(endMark) + u'\n' : QStringLiteral("\n");
        }
    };
    // Every required code is written in its place, a missing one as empty rows, so the ones after
    // it stay in position.
    for (char32_t code : required) {
        const auto found = std::find_if(font.characters.cbegin(), font.characters.cend(),
                                        [code](const FigletCharacter &character) { return character.code == code; });
        addRows(found == font.characters.cend() ? QStringList() : found->rows);
    }
    for (const FigletCharacter &character : tagged) {
        const uint code = character.code;
        // The decimal code, then two blanks and the code in "U+" form as the tag's comment: "12354
        // U+3042".
        text += QStringLiteral("%1  U+%2\n").arg(code).arg(QString::number(code, 16).toUpper().rightJustified(4, u'0'));
        addRows(character.rows);
    }
    // UTF-8 for both formats, since the file text is in UTF-8 either way.
    return text.toUtf8();
}

} // namespace kavelo
