/*
 * Writes banner lines as HTML or SVG documents, piece by piece, through a writer. HtmlStream
 * writes each line as soon as its stacker can place it; otherwise it holds the lines' cells in
 * HeldCells until finish(). The SVG streams can write their start only after the last line,
 * because it carries their size. So each line's markup goes to a Spool, a temporary file, and its
 * byte count is recorded; finish() writes the start, rewinds the spool and reads the pieces back
 * by those counts. A spool failure is kept, and from then on nothing more is spooled or written.
 */
#include "encode/documentstream.h"

#include "encode/svgexport.h"

#include <QDir>

#include <algorithm>

namespace kavelo {

std::optional<qint64> Spool::append(const QString &text)
{
    // Once failed, the spool takes nothing more, and the first failure's message is kept.
    if (failure)
        return std::nullopt;
    // The file opens on the first append, so a document that spools nothing makes no temporary
    // file.
    if (!opened && !(opened = file.open())) {
        failure = QStringLiteral("cannot make a temporary file in %1: %2")
                      .arg(QDir::toNativeSeparators(QDir::tempPath()), file.errorString());
        return std::nullopt;
    }
    const QByteArray bytes = text.toUtf8();
    if (file.write(bytes) != bytes.size()) {
        failure = QStringLiteral("cannot write the temporary file %1: %2")
                      .arg(QDir::toNativeSeparators(file.fileName()), file.errorString());
        return std::nullopt;
    }
    // The count is of UTF-8 bytes, so next() reads exactly this piece back and never cuts a
    // character.
    return bytes.size();
}

void Spool::rewind()
{
    if (opened)
        file.seek(0);
}

QString Spool::next(qint64 bytes)
{
    // An empty piece reads nothing.
    if (bytes == 0)
        return QString();
    const QByteArray read = file.read(bytes);
    // A short read is recorded as a failure, once, but what was read is still returned; callers'
    // loops check problem() and stop.
    if (read.size() != bytes && !failure)
        failure = QStringLiteral("cannot read the temporary file %1 back: %2")
                      .arg(QDir::toNativeSeparators(file.fileName()), file.errorString());
    return QString::fromUtf8(read);
}

HtmlStream::HtmlStream(const HtmlOptions &htmlOptions, const Stacking &lineStacking, Writer writer)
    : options(htmlOptions), stacking(lineStacking), stacker(lineStacking), write(std::move(writer))
{
    // The document's start is written at construction, before any line.
    write(htmlStart(options));
}

void HtmlStream::add(const ColouredBanner &line, int columns, bool placed)
{
    // There are three cases. A placed line goes out bare. A stacker that streams gives this line's
    // place at once. Otherwise only the columns go to the stacker, and the rows are held.
    if (placed)
        writeLine(line.rows, std::nullopt);
    else if (stacker.streams())
        writeLine(line.rows, stacker.add(columns).front());
    else {
        // The widest line decides where every line goes.
        held.add(line.rows);
        stacker.add(columns);
    }
}

void HtmlStream::writeLine(const std::vector<ColouredRow> &rows, const std::optional<PlacedLine> &line)
{
    QString html;
    // The gap before the line is written as empty rows.
    if (line)
        html += htmlRow(ColouredRow(), options).repeated(line->gapRows);
    const ColouredCell blank{stacking.blank};
    for (const ColouredRow &cells : rows) {
        if (!line) {
            html += htmlRow(cells, options);
            continue;
        }
        // The line's cells are framed by the place's blank cells, leftCells before and rightCells
        // after.
        ColouredRow row(std::size_t(line->place.leftCells), blank);
        row.insert(row.end(), cells.begin(), cells.end());
        row.insert(row.end(), std::size_t(line->place.rightCells), blank);
        html += htmlRow(row, options);
    }
    write(html);
}

void HtmlStream::finish()
{
    const QList<PlacedLine> lines = stacker.finish();
    // Held lines and the stacker's places match one for one, since each held line went to the
    // stacker in the same call.
    for (qsizetype i = 0; i < held.lineCount(); ++i)
        writeLine(held.line(i), lines[i]);
    write(htmlEnd(options));
}

SvgStream::SvgStream(const QString &svgTitle, QRgb svgBackground, const Stacking &lineStacking,
                     const ModeSpec &cellMode, Writer writer)
    : title(svgTitle), background(svgBackground), stacking(lineStacking), mode(cellMode), write(std::move(writer))
{}

void SvgStream::add(const ColouredBanner &line, int columns, bool placed)
{
    // Only the ink's markup is spooled; its size and counts stay in memory. A line whose append
    // fails is dropped, and problem() reports why.
    const std::optional<qint64> bytes = spool.append(svgInk(line.ink));
    if (bytes)
        lines.push_back({*bytes, line.ink.size(), int(line.rows.size()), columns, placed});
}

// Where each line goes, in cells, as the stacking places their text rows; a
// line placed already stays where it is.
QList<LinePlacement> SvgStream::placements() const
{
    // A fresh stacker is used, so the stream's state is left alone. waiting queues the indices of
    // unplaced lines, so places that come later, even at finish, still go to the right lines in
    // order. A placed line's entry is left as constructed.
    LineStacker stacker(stacking);
    QList<LinePlacement> placements(qsizetype(lines.size()));
    QList<qsizetype> waiting;
    const auto place = [&](const QList<PlacedLine> &placed) {
        for (const PlacedLine &line : placed)
            placements[waiting.takeFirst()] = line.place;
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].placed)
            continue;
        waiting << qsizetype(i);
        place(stacker.add(lines[i].columns));
    }
    place(stacker.finish());
    return placements;
}

void SvgStream::finish()
{
    // Nothing at all is written if spooling failed.
    if (spool.problem())
        return;
    // Each line's origin in pixels: blank cells and gap rows are a cell's pixels.
    const QList<LinePlacement> places = placements();
    QList<QPoint> origins;
    QSize size;
    int top = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line &line = lines[i];
        const LinePlacement &place = places[qsizetype(i)];
        // The gap goes before each unplaced line except the first. Example: gap 1, cell height 8
        // and a first line of 3 rows put the next line's top at 24 + 8 = 32.
        if (i > 0 && !line.placed)
            top += stacking.gap * mode.cellHeight;
        origins << QPoint(place.leftCells * mode.cellWidth, top);
        // The size grows to the rightmost edge and the lowest bottom of all lines.
        size = size.expandedTo(
            QSize((place.leftCells + place.rightCells) * mode.cellWidth + line.ink.width(), top + line.ink.height()));
        top += line.rows * mode.cellHeight;
    }
    write(svgStart(size, title, background));
    // Pieces are read back in the order they were appended; a read failure stops the loop, but the
    // end is still written.
    spool.rewind();
    for (std::size_t i = 0; i < lines.size() && !spool.problem(); ++i)
        write(svgMoved(spool.next(lines[i].bytes), origins[qsizetype(i)]));
    write(svgEnd());
}

SvgTextStream::SvgTextStream(const QString &svgTitle, QRgb svgBackground, Writer writer)
    : title(svgTitle), background(svgBackground), write(std::move(writer))
{}

void SvgTextStream::add(const ColouredBanner &line, int, bool)
{
    QString text;
    for (const ColouredRow &row : line.rows) {
        // Rows are numbered across all lines, so each row's place follows from its index alone.
        text += svgTextRow(row, rows++);
        widest = std::max(widest, textColumns(row));
    }
    if (const std::optional<qint64> kept = spool.append(text))
        pieces.push_back(*kept);
}

void SvgTextStream::finish()
{
    if (spool.problem())
        return;
    // The start needs the widest row and the row count, both known only now.
    write(svgTextStart(widest, rows, title, background));
    spool.rewind();
    for (std::size_t i = 0; i < pieces.size() && !spool.problem(); ++i)
        write(spool.next(pieces[i]));
    write(svgEnd());
}

} // namespace kavelo
