/*
 * Cuts the banner text into rows at CR LF, measures every row once, and then answers where caret
 * positions stand and which position lies under an x. setText splits the text and measureAll
 * measures it. A query finds its row with rowOf, then either multiplies by the row's pitch or
 * walks cell by cell through advanceAt from the nearest checkpoint. All rows share one checkpoints
 * list, each row holding its first index and count into it. So setFont and setCellMode rebuild the
 * metrics and must remeasure everything, since every width and checkpoint x depends on them.
 */
#include "forms/bannerrows.h"

#include <algorithm>
#include <cmath>

namespace kavelo {

namespace {

constexpr QStringView lineBreak = u"\r\n";
// Units between checkpoints: the most a question about a varied row walks.
constexpr qsizetype checkpointSpacing = 128;

} // namespace

BannerRows::BannerRows(const QFont &font) : cells(font)
{
    // Splitting the empty text still makes one empty row, so rows is never empty; lineCount and
    // rowOf depend on that.
    setText(QString());
}

void BannerRows::setFont(const QFont &font)
{
    // The current mode is kept and only the font changes; the widths and checkpoints are stale
    // until measureAll runs.
    cells = CellMetrics(font, cells.blocks().mode());
    measureAll();
}

void BannerRows::setCellMode(const ModeSpec *mode)
{
    cells = CellMetrics(cells.font(), mode);
    measureAll();
}

void BannerRows::setText(const QString &newText)
{
    text = newText;
    rows.clear();
    qsizetype start = 0;
    // Each CR LF ends a row and a row always follows it. For example, "ab\r\ncd\r\n" gives rows
    // (0, 2), (4, 2) and an empty (8, 0).
    for (;;) {
        const qsizetype end = QStringView(text).indexOf(lineBreak, start);
        Row row;
        row.start = start;
        row.length = (end < 0 ? text.size() : end) - start;
        rows.push_back(row);
        if (end < 0)
            break;
        start = end + lineBreak.size();
    }
    measureAll();
}

void BannerRows::measureAll()
{
    // measure appends to the shared list and records where its own entries begin, so the list must
    // start empty.
    checkpoints.clear();
    widest = 0;
    for (Row &row : rows) {
        measure(row);
        widest = std::max(widest, row.width);
    }
}

// The advance shared by every unit when each is a cell of its own, else 0. The
// first pass has no branch to mispredict on rows of mixed characters; a second
// one measures the units not seen before.
qreal BannerRows::fixedPitch(QStringView units) const
{
    if (units.isEmpty())
        return 0;
    const float pitch = cells.unitAdvance(units.front());
    // A first unit without a positive advance, NaN included, rules out fixed pitch at once.
    if (!(pitch > 0))
        return 0;
    bool same = true;
    for (const QChar unit : units)
        same &= cells.knownUnitAdvance(unit) == pitch;
    if (same)
        return pitch;
    for (const QChar unit : units) {
        if (cells.unitAdvance(unit) != pitch)
            return 0;
    }
    return pitch;
}

void BannerRows::measure(Row &row)
{
    const QStringView units = QStringView(text).sliced(row.start, row.length);
    row.firstCheckpoint = qsizetype(checkpoints.size());
    row.pitch = fixedPitch(units);
    // A fixed-pitch row keeps no checkpoints; 100 units at an 8 px pitch give a width of 800.
    if (row.pitch > 0) {
        row.width = row.pitch * qreal(row.length);
        row.checkpointCount = 0;
        return;
    }
    qreal x = 0;
    qsizetype nextCheckpoint = 0;
    for (qsizetype position = 0; position < units.size();) {
        // Checkpoints fall only on cell starts, at position 0 and then at the first cell start at
        // least 128 units past the previous one.
        if (position >= nextCheckpoint) {
            checkpoints.push_back({position, x});
            nextCheckpoint = position + checkpointSpacing;
        }
        // A measured unit standing alone before another is a whole cell.
        const float known = cells.knownUnitAdvance(units[position]);
        if (known >= 0 && (position + 1 == units.size() || cells.knownUnitAdvance(units[position + 1]) >= 0)) {
            x += known;
            ++position;
            continue;
        }
        // The unit's cell is not known to be a single measured unit, so CellMetrics finds where
        // the cell ends and measures the whole cell.
        qsizetype end = 0;
        x += advanceAt(units, position, &end);
        position = end;
    }
    row.width = x;
    row.checkpointCount = qsizetype(checkpoints.size()) - row.firstCheckpoint;
}

qreal BannerRows::advanceAt(QStringView units, qsizetype position, qsizetype *end) const
{
    *end = CellMetrics::cellEnd(units, position);
    return cells.advance(units.sliced(position, *end - position));
}

int BannerRows::lineCount() const
{
    // An empty last row, the one after a final CR LF, is not counted, so the empty text reports 0
    // lines.
    return rows.back().length == 0 ? count() - 1 : count();
}

QStringView BannerRows::rowText(int row) const
{
    return QStringView(text).sliced(rows[row].start, rows[row].length);
}

int BannerRows::rowOf(qsizetype position) const
{
    // upper_bound finds the first row starting after position, and the row before it holds the
    // position. A position inside a CR LF therefore belongs to the earlier row. The max with 0
    // maps negative positions to row 0.
    const auto after = std::upper_bound(rows.cbegin(), rows.cend(), position,
                                        [](qsizetype p, const Row &row) { return p < row.start; });
    return int(std::max<std::ptrdiff_t>(after - rows.cbegin() - 1, 0));
}

BannerRows::Walk BannerRows::checkpointBefore(const Row &row, qsizetype position) const
{
    const auto first = checkpoints.cbegin() + row.firstCheckpoint;
    const auto last = first + row.checkpointCount;
    const auto after =
        std::upper_bound(first, last, position, [](qsizetype p, const Checkpoint &c) { return p < c.position; });
    // With no checkpoint at or before the position, the walk starts at the row's start, x 0.
    if (after == first)
        return {0, 0};
    return {(after - 1)->position, (after - 1)->x};
}

BannerRows::Walk BannerRows::checkpointLeftOf(const Row &row, qreal x) const
{
    const auto first = checkpoints.cbegin() + row.firstCheckpoint;
    const auto last = first + row.checkpointCount;
    // upper_bound over x relies on the checkpoint x values rising along the row, as they are laid
    // down by measure.
    const auto after = std::upper_bound(first, last, x, [](qreal value, const Checkpoint &c) { return value < c.x; });
    if (after == first)
        return {0, 0};
    return {(after - 1)->position, (after - 1)->x};
}

qsizetype BannerRows::snapped(qsizetype position) const
{
    position = std::clamp<qsizetype>(position, 0, text.size());
    const Row &row = rows[std::size_t(rowOf(position))];
    // The min sends a position inside the line break to the row end. In row "ab" at 0 to 2,
    // position 3 gives 2.
    const qsizetype local = std::min(position - row.start, row.length);
    if (row.pitch > 0)
        return row.start + local;
    const QStringView units = rowText(rowOf(position));
    Walk walk = checkpointBefore(row, local);
    // Only cell boundaries are needed here, not widths, so the walk steps with cellEnd and stops
    // at the last boundary not past local.
    while (walk.position < local) {
        const qsizetype end = CellMetrics::cellEnd(units, walk.position);
        if (end > local)
            break;
        walk.position = end;
    }
    return row.start + walk.position;
}

qreal BannerRows::xOf(qsizetype position) const
{
    const int index = rowOf(position);
    const Row &row = rows[std::size_t(index)];
    // The clamp gives a position inside the CR LF the row end's x.
    const qsizetype local = std::clamp<qsizetype>(position - row.start, 0, row.length);
    if (row.pitch > 0)
        return qreal(local) * row.pitch;
    const QStringView units = rowText(index);
    Walk walk = checkpointBefore(row, local);
    while (walk.position < local) {
        qsizetype end = 0;
        const qreal advance = advanceAt(units, walk.position, &end);
        if (end > local)
            break;
        walk = {end, walk.x + advance};
    }
    return walk.x;
}

std::pair<qsizetype, qreal> BannerRows::cellAt(int index, qreal x) const
{
    const Row &row = rows[std::size_t(index)];
    // An x left of the row selects the row's first cell.
    if (x < 0)
        return {row.start, 0};
    if (row.pitch > 0) {
        // With pitch 8, x 20 floors to cell 2 at x 16; an x past the end is capped at length,
        // which is the row end.
        const qsizetype cell = std::min<qsizetype>(qsizetype(std::floor(x / row.pitch)), row.length);
        return {row.start + cell, qreal(cell) * row.pitch};
    }
    const QStringView units = rowText(index);
    Walk walk = checkpointLeftOf(row, x);
    while (walk.position < row.length) {
        qsizetype end = 0;
        const qreal advance = advanceAt(units, walk.position, &end);
        // The walk stops at the first cell whose right edge lies beyond x.
        if (walk.x + advance > x)
            break;
        walk = {end, walk.x + advance};
    }
    return {row.start + walk.position, walk.x};
}

qsizetype BannerRows::positionAt(int index, qreal x) const
{
    const auto [position, cellX] = cellAt(index, x);
    if (position == rowEnd(index))
        return position;
    qsizetype end = 0;
    const QStringView units = rowText(index);
    const qsizetype local = position - rowStart(index);
    const qreal advance = advanceAt(units, local, &end);
    // x in the right half of the cell rounds to its end. For a cell at x 16 of advance 8, x 21
    // gives 5 × 2 = 10 > 8, so the cell's end is returned.
    return (x - cellX) * 2 > advance ? rowStart(index) + end : position;
}

qsizetype BannerRows::boundaryFrom(int index, qreal x) const
{
    const auto [position, cellX] = cellAt(index, x);
    // cellX >= x means x lies on a boundary, or left of the row, so that boundary is the answer;
    // otherwise it is the end of the cell under x.
    if (position == rowEnd(index) || cellX >= x)
        return position;
    return rowStart(index) + CellMetrics::cellEnd(rowText(index), position - rowStart(index));
}

qsizetype BannerRows::nextPosition(qsizetype position) const
{
    const int index = rowOf(position);
    // At a row end the move skips the CR LF to the next row's start; the end of the last row stays
    // put.
    if (position >= rowEnd(index))
        return index + 1 < count() ? rowStart(index + 1) : rowEnd(index);
    if (rows[std::size_t(index)].pitch > 0)
        return position + 1;
    return rowStart(index) + CellMetrics::cellEnd(rowText(index), position - rowStart(index));
}

qsizetype BannerRows::previousPosition(qsizetype position) const
{
    const int index = rowOf(position);
    if (position <= rowStart(index))
        return index > 0 ? rowEnd(index - 1) : position;
    // Snapping one unit back lands on the start of the whole cell before.
    return snapped(position - 1);
}

bool BannerRows::isBlankAt(qsizetype position) const
{
    return text[position].isSpace();
}

qsizetype BannerRows::nextWordStart(qsizetype position) const
{
    const qsizetype end = rowEnd(rowOf(position));
    // At a row end a word move crosses the line break like a plain move.
    if (position >= end)
        return nextPosition(position);
    while (position < end && !isBlankAt(position))
        ++position;
    while (position < end && isBlankAt(position))
        ++position;
    // The scans step unit by unit, so the result is snapped back onto a cell boundary.
    return snapped(position);
}

qsizetype BannerRows::previousWordStart(qsizetype position) const
{
    const qsizetype start = rowStart(rowOf(position));
    if (position <= start)
        return previousPosition(position);
    while (position > start && isBlankAt(position - 1))
        --position;
    while (position > start && !isBlankAt(position - 1))
        --position;
    return snapped(position);
}

std::pair<qsizetype, qsizetype> BannerRows::runAround(qsizetype position) const
{
    const int index = rowOf(position);
    const qsizetype start = rowStart(index);
    const qsizetype end = rowEnd(index);
    if (start == end)
        return {start, end};
    // At the row end the run is taken around the row's last unit.
    const qsizetype at = std::min(position, end - 1);
    const bool blank = isBlankAt(at);
    qsizetype from = at;
    while (from > start && isBlankAt(from - 1) == blank)
        --from;
    qsizetype to = at;
    while (to < end && isBlankAt(to) == blank)
        ++to;
    return {snapped(from), snapped(to)};
}

} // namespace kavelo
