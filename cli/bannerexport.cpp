/*
 * Routes the rows a banner run makes into the output asked for: plain text written as it comes,
 * optionally wrapped in comment marks, or an HTML or SVG document built line by line. For text,
 * write() and writeCharacters() both go through writeText(), and rows are held for finish() only
 * when closing marks must line up at the widest row. For a document, write() drops the printer's
 * rows; watch() has each drawn line reach addToDocument(), and the first line creates the stream.
 * A short write clears writable, and a comment or document problem sets exportProblem; either one
 * stops all later output.
 */
#include "cli/bannerexport.h"

#include "cli/colourrows.h"
#include "colour/colouredlines.h"
#include "encode/htmlexport.h"
#include "engine/bannerprinter.h"
#include "layout/cellwidths.h"
#include "layout/columns.h"

namespace kavelo {

BannerExport::BannerExport(const CliOptions &cliOptions, const BannerRequest &bannerRequest,
                           const Stacking &lineStacking, std::optional<int> innerWidth, QIODevice &output)
    : options(cliOptions), request(bannerRequest), stacking(lineStacking), width(innerWidth), out(output),
      lineEnd(cliOptions.crlf ? LineEnd::CrLf : LineEnd::Lf)
{}

BannerExport::~BannerExport() = default;

Stacking BannerExport::printedStacking() const
{
    // A document places its lines itself with the stacking kept here, so the printer only needs
    // its rows left-justified and unpadded.
    if (!isDocument(options.colour.format))
        return stacking;
    Stacking streamed = stacking;
    streamed.justification = Justification::Left;
    streamed.padRight = false;
    return streamed;
}

void BannerExport::watch(BannerPrinter &printer)
{
    if (!isDocument(options.colour.format))
        return;
    // Without a colour source the lines go uncoloured, built from the mode's cells.
    if (options.colour.source)
        colourRows =
            std::make_unique<ColourRows>(request, givenCells(*modeAt(request.modeIndex), request.dot, request.space),
                                         *options.colour.source, ColourOutput());
    const CellStrings cells = givenCells(*modeAt(request.modeIndex), request.dot, request.space);
    printer.observeLines(
        [this, cells](const QString &text, const PixelView &pixels, const CellGrid &grid, int columns, bool alone) {
            // Lines the printer draws after a failure are dropped here, not in the printer.
            if (!writable || exportProblem)
                return;
            // Passing false marks this as a line of pixels, so if it is the first line the stream
            // made is an SvgStream, not an SvgTextStream.
            addToDocument(colourRows ? colourRows->banner(text, pixels, grid) : uncolouredBanner(pixels, grid, cells),
                          columns, alone, false);
        });
}

void BannerExport::addText(const QString &text)
{
    // A title of every line would grow with the input: the first stands for them.
    if (isDocument(options.colour.format) && !title)
        title = text;
}

void BannerExport::write(const QStringList &rows)
{
    // For documents these rows are not written: their lines arrive through the watch() observer.
    if (!isDocument(options.colour.format))
        writeText(rows);
}

void BannerExport::writeCharacters(const QList<std::u32string> &rows)
{
    // In text output, rows of characters take the same path as a printer's rows.
    if (!isDocument(options.colour.format)) {
        QStringList texts;
        texts.reserve(rows.size());
        for (const std::u32string &row : rows)
            texts << QString::fromStdU32String(row);
        writeText(texts);
        return;
    }
    if (!writable || exportProblem)
        return;
    addToDocument(characterBanner(rows, options.colour.source), 0, true, true);
}

void BannerExport::addToDocument(const ColouredBanner &line, int columns, bool alone, bool characters)
{
    // The order matters: the controls are noted before the line is added, and the check after it
    // catches a problem the add reported.
    noteControls(line, characters);
    document(characters).add(line, columns, alone);
    checkDocument();
}

void BannerExport::finish()
{
    if (isDocument(options.colour.format)) {
        // checkDocument runs even after finish(), to catch a problem that finish() itself
        // reported.
        if (writable && !exportProblem)
            document(false).finish();
        checkDocument();
    } else if (!held.isEmpty()) {
        // Rows are held only when the comment has an end mark and there is no width, so the widest
        // held row sets where the closing marks go.
        writeBytes(encodeText(commented(held, *options.comment, widestRow(held)), lineEnd));
    }
}

// The document, begun with the first line: rows of characters make an SVG of text.
DocumentStream &BannerExport::document(bool characters)
{
    // Only the first call decides the kind of stream and its title, so addText must come before
    // the first line for the title to show.
    if (stream)
        return *stream;
    const auto writer = [this](const QString &piece) {
        // With CRLF, each '\n' inside a piece becomes "\r\n", the same as in text output.
        writeBytes(lineEnd == LineEnd::CrLf ? QString(piece).replace(u'\n', QStringLiteral("\r\n")) : piece);
    };
    const QString name = title.value_or(QString());
    const QRgb background = options.colour.background.value_or(0);
    if (options.colour.format == ExportFormat::Html)
        stream = std::make_unique<HtmlStream>(htmlOptions(characters), stacking, writer);
    else if (characters)
        stream = std::make_unique<SvgTextStream>(name, background, writer);
    else
        stream = std::make_unique<SvgStream>(name, background, stacking, *modeAt(request.modeIndex), writer);
    return *stream;
}

HtmlOptions BannerExport::htmlOptions(bool characters) const
{
    HtmlOptions html;
    html.standalone = options.standalone;
    html.title = title.value_or(QString());
    // On a background uncoloured ink is black, as an SVG's is, not the page's colour.
    html.colour = options.colour.background ? qRgb(0, 0, 0) : 0;
    html.background = options.colour.background.value_or(0);
    if (characters) {
        // For rows of characters, the boxes depend on the list given by expectCharacters(), with 0
        // cell columns.
        html.boxed = cellsNeedBoxes(characterTexts, 0);
        return html;
    }
    // Every cell the rows can hold is known before the first: the mode's own, or
    // the dot and space strings, and the blank cell that places lines.
    const ModeSpec &mode = *modeAt(request.modeIndex);
    const CellStrings cells = givenCells(mode, request.dot, request.space);
    // The blank cell comes first because it places every line, whatever the mode.
    QStringList texts{stacking.blank};
    if (mode.usesDotSpace())
        texts << cells.dot << cells.space;
    for (const char32_t glyph : mode.glyphs)
        texts << QString::fromUcs4(&glyph, 1);
    html.cellColumns = cells.columns;
    html.boxed = cellsNeedBoxes(texts, html.cellColumns);
    return html;
}

void BannerExport::noteControls(const ColouredBanner &line, bool characters)
{
    const bool svg = options.colour.format == ExportFormat::Svg;
    const auto note = [this](const QString &place) {
        if (!controlPlaces.contains(place))
            controlPlaces << place;
    };
    // The title is checked only where it is written, in an SVG or a standalone page, with its line
    // breaks removed first.
    if ((svg || options.standalone) && title && holdsControlCharacters(QString(*title).remove(u'\n')))
        note(QStringLiteral("the text"));
    // An SVG of pixels writes no cells.
    if ((svg && !characters) || !holdsControlCharacters(line))
        return;
    // The banner's own cells count only when they are characters or mode glyphs; dot and space are
    // named as options instead.
    if (characters || !modeAt(request.modeIndex)->usesDotSpace())
        note(QStringLiteral("the banner"));
    if (holdsControlCharacters(request.dot))
        note(QStringLiteral("--dot"));
    if (holdsControlCharacters(request.space))
        note(QStringLiteral("--space"));
}

QString BannerExport::replaced() const
{
    if (controlPlaces.isEmpty())
        return QString();
    const bool svg = options.colour.format == ExportFormat::Svg;
    return QStringLiteral("%1: control characters, which %2 cannot hold; each is written as U+FFFD.")
        .arg(joinedNames(controlPlaces, u"and"), svg ? QStringLiteral("SVG") : QStringLiteral("HTML"));
}

void BannerExport::checkDocument()
{
    // Only the first problem is kept, and a period is added to the end of it.
    if (stream && stream->problem() && !exportProblem)
        exportProblem = *stream->problem() + u'.';
}

void BannerExport::writeText(const QStringList &rows)
{
    if (!writable || exportProblem)
        return;
    if (!options.comment) {
        writeBytes(encodeText(rows, lineEnd));
        return;
    }
    // Every batch is checked, and the first problem stops all later rows.
    exportProblem = kavelo::commentProblem(rows, *options.comment);
    if (exportProblem)
        return;
    // Without a width the closing marks line up at the widest row, known at the end.
    if (!options.comment->end.isEmpty() && !width)
        held << rows;
    else
        writeBytes(encodeText(commented(rows, *options.comment, width.value_or(0)), lineEnd));
}

void BannerExport::writeBytes(const QString &text)
{
    if (!writable)
        return;
    const QByteArray bytes = text.toUtf8();
    // Once a write comes up short, writable stays false, because this function returns early from
    // then on.
    writable = out.write(bytes) == bytes.size();
}

} // namespace kavelo
