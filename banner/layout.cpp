#include "banner/layout.h"

#include "banner/columns.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <vector>

namespace kavelo {

namespace {

bool isBreakSpace(QChar c)
{
    return c == u' ' || c == u'\u3000';
}

// The places a text may break at, in order: after `from`, up to and with its end.
std::vector<qsizetype> boundaries(QTextBoundaryFinder::BoundaryType type, const QString &text, qsizetype from,
                                  qsizetype end)
{
    std::vector<qsizetype> places;
    QTextBoundaryFinder finder(type, QStringView(text).mid(from, end - from));
    for (qsizetype at = finder.toNextBoundary(); at > 0; at = finder.toNextBoundary())
        places.push_back(from + at);
    return places;
}

// The piece from `from` to a break: the spaces before the break are dropped,
// those inside kept; at the text's end, its spaces stay with it.
QString pieceTo(const QString &text, qsizetype from, qsizetype to, bool atEnd)
{
    qsizetype end = to;
    if (!atEnd) {
        while (end > from && isBreakSpace(text.at(end - 1)))
            --end;
    }
    return text.mid(from, end - from);
}

// The last of places[first..] at which the piece from `from` fits; first - 1 when
// none does. Gallops out from the first place, then halves back, so that a line
// of n places measures about 2 log n pieces, none much longer than the line.
template <typename Fits>
qsizetype gallop(const std::vector<qsizetype> &places, qsizetype first, const Fits &fits)
{
    const qsizetype count = qsizetype(places.size());
    qsizetype good = first - 1; // the last place known to fit
    qsizetype step = 1;
    qsizetype bad = count; // the first place known not to
    while (good + step < count) {
        if (!fits(places[std::size_t(good + step)])) {
            bad = good + step;
            break;
        }
        good += step;
        step *= 2;
    }
    while (bad - good > 1) {
        const qsizetype middle = good + (bad - good) / 2;
        if (fits(places[std::size_t(middle)]))
            good = middle;
        else
            bad = middle;
    }
    return good;
}

// The same with a cheaper test that a piece may fit, true at least wherever it
// does: the last place it allows, then back from there to the first that fits.
template <typename MayFit, typename Fits>
qsizetype lastFitting(const std::vector<qsizetype> &places, qsizetype first, const MayFit &mayFit, const Fits &fits)
{
    qsizetype last = gallop(places, first, mayFit);
    while (last >= first && !fits(places[std::size_t(last)]))
        --last;
    return last;
}

int leftColumns(Justification justification, int room)
{
    switch (justification) {
    case Justification::Left:
        return 0;
    case Justification::Centre:
        return room / 2;
    case Justification::Right:
        return room;
    }
    return 0;
}

// The blank cells that put a line `width` columns wide to its place within
// `within` columns, and pad it on the right up to rightEdge where the stacking pads.
LinePlacement placement(int width, int within, int rightEdge, const Stacking &stacking)
{
    const int cell = terminalColumns(stacking.blank, stacking.ambiguous);
    const int leftCells = cell > 0 ? leftColumns(stacking.justification, std::max(within - width, 0)) / cell : 0;
    const int rightCells = stacking.padRight && cell > 0 ? std::max(rightEdge - leftCells * cell - width, 0) / cell : 0;
    return {leftCells, rightCells};
}

QStringList placed(const QStringList &rows, LinePlacement place, const Stacking &stacking)
{
    const QString left = stacking.blank.repeated(place.leftCells);
    const QString right = stacking.blank.repeated(place.rightCells);
    QStringList out;
    out.reserve(rows.size());
    for (const QString &row : rows)
        out << left + row + right;
    return out;
}

// Lines to the left with nothing to line up on the right move by nothing: their
// widths, which take a look at every character, are not needed.
bool measures(const Stacking &stacking)
{
    return stacking.justification != Justification::Left || stacking.padRight;
}

// The columns of a line: those of its widest row.
int widthOf(const QStringList &rows, const Stacking &stacking)
{
    int widest = 0;
    for (const QString &row : rows)
        widest = std::max(widest, stacking.rowColumns(row, stacking.ambiguous));
    return widest;
}

} // namespace

QStringList breakToWidth(const QString &text, qint64 width, const MeasureColumns &columns,
                         const MeasureColumns &leastColumns)
{
    if (text.isEmpty())
        return {QString()};
    std::vector<qsizetype> lineBreaks = boundaries(QTextBoundaryFinder::Line, text, 0, text.size());
    // Leading spaces stay with the first word: a break after them alone would
    // make a piece of nothing.
    const qsizetype leading = std::find_if_not(text.cbegin(), text.cend(), isBreakSpace) - text.cbegin();
    lineBreaks.erase(lineBreaks.begin(), std::find_if(lineBreaks.begin(), lineBreaks.end(),
                                                      [&](qsizetype at) { return at > leading || at == text.size(); }));
    QStringList pieces;
    qsizetype from = 0;
    qsizetype next = 0; // the first line break after from
    while (from < text.size()) {
        const auto fitsTo = [&](qsizetype to) { return columns(pieceTo(text, from, to, to == text.size())) <= width; };
        const auto mayFitTo = [&](qsizetype to) {
            return leastColumns ? leastColumns(pieceTo(text, from, to, to == text.size())) <= width : fitsTo(to);
        };
        const qsizetype last = lastFitting(lineBreaks, next, mayFitTo, fitsTo);
        qsizetype to = 0;
        if (last >= next) {
            to = lineBreaks[std::size_t(last)];
        } else {
            // Not even the first word fits: as many grapheme clusters of it as do,
            // one at least.
            const qsizetype wordEnd = lineBreaks[std::size_t(next)];
            const std::vector<qsizetype> clusters = boundaries(QTextBoundaryFinder::Grapheme, text, from, wordEnd);
            const qsizetype cluster = lastFitting(clusters, 0, mayFitTo, fitsTo);
            to = clusters[std::size_t(std::max<qsizetype>(cluster, 0))];
        }
        pieces << pieceTo(text, from, to, to == text.size());
        from = to;
        while (next < qsizetype(lineBreaks.size()) && lineBreaks[std::size_t(next)] <= from)
            ++next;
    }
    return pieces;
}

TrimRect stackedLineArea(const PixelView &pixels, bool trim)
{
    int left = 0;
    int right = pixels.width;
    TrimRect ink;
    if (trim) {
        // Without ink the trim rectangle is inverted, except at 1 x 1, where the
        // pixel tells.
        const bool inked = GetTrimRect(pixels, ink) && ink.Right > ink.Left && ink.Bottom > ink.Top
                           && !(pixels.width == 1 && pixels.height == 1 && !pixels.isInk(0, 0));
        left = inked ? ink.Left : 0;
        right = inked ? ink.Right : 0;
    }
    return {left, 0, right, pixels.height};
}

int lineColumns(const QStringList &rows, const Stacking &stacking)
{
    return measures(stacking) ? widthOf(rows, stacking) : 0;
}

QList<LinePlacement> placeLines(const QList<QStringList> &lines, const Stacking &stacking)
{
    QList<int> widths;
    for (const QStringList &rows : lines)
        widths << lineColumns(rows, stacking);
    return placeColumns(widths, stacking);
}

QList<LinePlacement> placeColumns(const QList<int> &widths, const Stacking &stacking)
{
    const int widest = widths.isEmpty() ? 0 : *std::max_element(widths.cbegin(), widths.cend());
    const int within = stacking.width.value_or(widest);
    const int cell = terminalColumns(stacking.blank, stacking.ambiguous);

    // The right edge of the widest line as placed.
    int rightEdge = 0;
    for (int width : widths) {
        const LinePlacement left = placement(width, within, 0, stacking);
        rightEdge = std::max(rightEdge, left.leftCells * cell + width);
    }

    QList<LinePlacement> placements;
    for (int width : widths)
        placements << placement(width, within, rightEdge, stacking);
    return placements;
}

QStringList stackLines(const QList<QStringList> &lines, const Stacking &stacking)
{
    const QList<LinePlacement> placements = placeLines(lines, stacking);
    QStringList stacked;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0) {
            for (int row = 0; row < stacking.gap; ++row)
                stacked << QString();
        }
        stacked << placed(lines[i], placements[i], stacking);
    }
    return stacked;
}

LineStacker::LineStacker(Stacking options) : stacking(std::move(options))
{}

bool LineStacker::streams() const
{
    return stacking.width || !measures(stacking);
}

QStringList LineStacker::add(const QStringList &rows)
{
    if (!streams()) {
        held << rows;
        return {};
    }
    QStringList out;
    if (!first) {
        for (int row = 0; row < stacking.gap; ++row)
            out << QString();
    }
    first = false;
    out << placed(rows, streamedPlacement(lineColumns(rows, stacking)), stacking);
    return out;
}

LinePlacement LineStacker::streamedPlacement(int width) const
{
    const int within = stacking.width.value_or(width);
    return placement(width, within, within, stacking);
}

QList<LinePlacement> LineStacker::placeAll(const QList<QStringList> &lines) const
{
    if (!streams())
        return placeLines(lines, stacking);
    QList<LinePlacement> placements;
    for (const QStringList &rows : lines)
        placements << streamedPlacement(lineColumns(rows, stacking));
    return placements;
}

QStringList LineStacker::finish()
{
    const QStringList rows = stackLines(held, stacking);
    held.clear();
    return rows;
}

} // namespace kavelo
