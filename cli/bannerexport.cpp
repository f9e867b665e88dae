#include "cli/bannerexport.h"

#include "banner/cellwidths.h"
#include "banner/colouredlines.h"
#include "banner/columns.h"
#include "banner/htmlexport.h"
#include "banner/svgexport.h"
#include "cli/bannerprinter.h"
#include "cli/colourrows.h"

namespace kavelo {

BannerExport::BannerExport(const CliOptions &cliOptions, const BannerRequest &bannerRequest,
                           const Stacking &lineStacking, std::optional<int> innerWidth, QIODevice &output)
    : options(cliOptions), request(bannerRequest), stacking(lineStacking), width(innerWidth), out(output),
      lineEnd(cliOptions.crlf ? LineEnd::CrLf : LineEnd::Lf)
{}

BannerExport::~BannerExport() = default;

void BannerExport::watch(BannerPrinter &printer)
{
    if (!isDocument(options.colour.format))
        return;
    if (options.colour.source)
        colourRows =
            std::make_unique<ColourRows>(request, givenCells(*modeAt(request.modeIndex), request.dot, request.space),
                                         *options.colour.source, ColourOutput());
    const ModeSpec &mode = *modeAt(request.modeIndex);
    printer.observeLines([this, &mode](const QString &text, const PixelView &pixels, const TrimRect &area,
                                       const QStringList &rows, bool unstacked) {
        lines << (colourRows ? colourRows->banner(text, pixels, area, rows)
                             : uncolouredBanner(pixels, area, mode, rows, request.dot, request.space));
        lineRows << rows;
        alone = unstacked;
    });
}

void BannerExport::addText(const QString &text)
{
    texts << text;
}

void BannerExport::write(const QStringList &rows)
{
    if (!isDocument(options.colour.format))
        writeText(rows);
}

void BannerExport::writeCharacters(const QStringList &rows)
{
    if (!isDocument(options.colour.format)) {
        writeText(rows);
        return;
    }
    ColouredBanner line = characterBanner(rows, options.colour.source);
    characters.rows.insert(characters.rows.end(), line.rows.begin(), line.rows.end());
    onlyCharacters = true;
}

void BannerExport::finish()
{
    if (isDocument(options.colour.format))
        writeDocument();
    else if (!held.isEmpty())
        writeBytes(encodeText(commented(held, *options.comment, widestRow(held)), lineEnd));
}

void BannerExport::writeText(const QStringList &rows)
{
    if (!writable || commentProblem)
        return;
    if (!options.comment) {
        writeBytes(encodeText(rows, lineEnd));
        return;
    }
    commentProblem = kavelo::commentProblem(rows, *options.comment);
    if (commentProblem)
        return;
    // Without a width the closing marks line up at the widest row, known at the end.
    if (!options.comment->end.isEmpty() && !width)
        held << rows;
    else
        writeBytes(encodeText(commented(rows, *options.comment, width.value_or(0)), lineEnd));
}

void BannerExport::writeDocument()
{
    const QString title = texts.join(u'\n');
    const bool svg = options.colour.format == ExportFormat::Svg;
    const QRgb background = options.colour.background.value_or(0);
    // On a background uncoloured ink is black, as an SVG's is, not the page's colour.
    HtmlOptions html;
    html.standalone = options.standalone;
    html.title = title;
    html.colour = options.colour.background ? qRgb(0, 0, 0) : 0;
    html.background = background;
    QString document;
    if (onlyCharacters) {
        // No pixels behind the rows: SVG sets them as text.
        document = svg ? encodeSvgText(characters, title, background) : encodeHtml(characters, html);
        noteControls(title, characters, true);
    } else {
        const ModeSpec &mode = *modeAt(request.modeIndex);
        const ColouredBanner banner =
            alone && lines.size() == 1 ? lines.first()
                                       : stackColoured(lines, LineStacker(stacking).placeAll(lineRows), stacking, mode);
        html.cellColumns = givenCells(mode, request.dot, request.space).columns;
        document = svg ? encodeSvg(banner, title, background) : encodeHtml(banner, html);
        noteControls(title, banner, !svg);
    }
    if (lineEnd == LineEnd::CrLf)
        document.replace(u'\n', QStringLiteral("\r\n"));
    writeBytes(document);
}

void BannerExport::noteControls(const QString &title, const ColouredBanner &banner, bool cellsWritten)
{
    const bool svg = options.colour.format == ExportFormat::Svg;
    QStringList places;
    if ((svg || options.standalone) && holdsControlCharacters(QString(title).remove(u'\n')))
        places << QStringLiteral("the text");
    if (cellsWritten && holdsControlCharacters(banner)) {
        if (onlyCharacters || !modeAt(request.modeIndex)->usesDotSpace())
            places << QStringLiteral("the banner");
        if (holdsControlCharacters(request.dot))
            places << QStringLiteral("--dot");
        if (holdsControlCharacters(request.space))
            places << QStringLiteral("--space");
    }
    if (!places.isEmpty())
        controlNote = QStringLiteral("%1: control characters, which %2 cannot hold; each is written as U+FFFD.")
                          .arg(joinedNames(places, u"and"), svg ? QStringLiteral("SVG") : QStringLiteral("HTML"));
}

void BannerExport::writeBytes(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    writable = writable && out.write(bytes) == bytes.size();
}

} // namespace kavelo
