#include "layout/layout.h"

#include "layout/columns.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <vector>

namespace kavelo {

namespace {

bool isBreakSpace(QChar c)
{
    return c == u' ' || c == u'\u3000';
}

// The places a text may break a line at, in order, up to and with its end.
std::vector<qsizetype> lineBreaksOf(const QString &text)
{
    std::vector<qsizetype> places;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, text);
    for (qsizetype at = finder.toNextBoundary(); at > 0; at = finder.toNextBoundary())
        places.push_back(at);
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

// The last of places[first..end) at which the piece from `from` fits; first - 1
// when none does. Gallops out from the first place, then halves back, so that a
// line of n places measures about 2 log n pieces, none much longer than the line.
template <typename Fits>
qsizetype gallop(const std::vector<qsizetype> &places, qsizetype first, qsizetype end, const Fits &fits)
{
    qsizetype good = first - 1; // the last place known to fit
    qsizetype step = 1;
    qsizetype bad = end; // the first place known not to
    while (good + step < end) {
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
// A guess at the place, such as the length of the piece before, is tried first:
// pieces alike take two measures to tell.
template <typename MayFit, typename Fits>
qsizetype lastFitting(const std::vector<qsizetype> &places, qsizetype first, const MayFit &mayFit, const Fits &fits,
                      qsizetype guess = -1)
{
    const qsizetype count = qsizetype(places.size());
    qsizetype last = first - 1;
    if (guess <= first || guess >= count)
        last = gallop(places, first, count, mayFit);
    else if (mayFit(places[std::size_t(guess)]))
        last = gallop(places, guess + 1, count, mayFit);
    else
        last = gallop(places, first, guess, mayFit);
    while (last >= first && !fits(places[std::size_t(last)]))
        --last;
    return last;
}

// The grapheme cluster boundaries of a whole text, found once, read from any place.
class Clusters {
public:
    explicit Clusters(const QString &text) : finder(QTextBoundaryFinder::Grapheme, text) {}

    // The first boundary after `at`, which is less than the text's length.
    qsizetype after(qsizetype at)
    {
        finder.setPosition(at);
        return finder.toNextBoundary();
    }

private:
    QTextBoundaryFinder finder;
};

// Whether pieces of a text from one place fit, measuring none much longer than
// the longest known to fit: a piece further out is first cut at a cluster about
// twice as far, and does not fit when the cut one does not. A line with no break
// opportunity, however long, is so measured a stretch at a time, never whole.
class PieceTest {
public:
    PieceTest(const QString &whole, qsizetype start, qint64 most, const MeasureColumns &measure,
              const MeasureColumns &leastMeasure, Clusters &boundaries)
        : text(whole), from(start), width(most), columns(measure), leastColumns(leastMeasure), clusters(boundaries),
          known(start), beyond(whole.size() + 1)
    {}

    // True at least wherever fits is: the cheaper measure, if there is one.
    bool mayFit(qsizetype to)
    {
        constexpr qsizetype reach = 64; // characters measured past twice the known piece
        while (to < beyond && to - from > 2 * (known - from) + reach) {
            const qsizetype cut = clusters.after(from + 2 * (known - from) + reach - 1);
            if (cut >= to)
                break;
            if (!measured(cut, leastColumns ? leastColumns : columns))
                return false;
        }
        return measured(to, leastColumns ? leastColumns : columns);
    }
    bool fits(qsizetype to) { return measured(to, columns); }

    // The first place known not to fit; more than the text's length when none is known.
    qsizetype firstBeyond() const { return beyond; }

private:
    bool measured(qsizetype to, const MeasureColumns &measure)
    {
        if (to >= beyond)
            return false;
        const bool fit = measure(pieceTo(text, from, to, to == text.size())) <= width;
        if (fit)
            known = std::max(known, to);
        else
            beyond = to;
        return fit;
    }

    const QString &text;
    const qsizetype from;
    const qint64 width;
    const MeasureColumns &columns;
    const MeasureColumns &leastColumns;
    Clusters &clusters;
    qsizetype known;  // the furthest place that may fit
    qsizetype beyond; // the nearest that does not
};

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

// Lines moved off the left edge are padded on the right too where the blank
// cell shows, so that they end together; a line to the left ends where it ends.
bool padsRight(const Stacking &stacking)
{
    return stacking.padRight && stacking.justification != Justification::Left;
}

// The blank cells that put a line `width` columns wide to its place within
// `within` columns, and pad it on the right up to rightEdge where the stacking pads.
LinePlacement placement(int width, int within, int rightEdge, const Stacking &stacking)
{
    const int cell = terminalColumns(stacking.blank, stacking.ambiguous);
    const int leftCells = cell > 0 ? leftColumns(stacking.justification, std::max(within - width, 0)) / cell : 0;
    const int rightCells =
        padsRight(stacking) && cell > 0 ? std::max(rightEdge - leftCells * cell - width, 0) / cell : 0;
    return {leftCells, rightCells};
}

// Lines to the left move by nothing: their widths are not needed.
bool measures(const Stacking &stacking)
{
    return stacking.justification != Justification::Left;
}

} // namespace

QStringList breakToWidth(const QString &text, qint64 width, const MeasureColumns &columns,
                         const MeasureColumns &leastColumns)
{
    QStringList pieces;
    breakToWidth(text, width, columns, leastColumns, [&](const QString &piece) { pieces << piece; });
    return pieces;
}

void breakToWidth(const QString &text, qint64 width, const MeasureColumns &columns, const MeasureColumns &leastColumns,
                  const TakePiece &take)
{
    if (text.isEmpty()) {
        take(QString());
        return;
    }
    std::vector<qsizetype> lineBreaks = lineBreaksOf(text);
    // Leading spaces stay with the first word: a break after them alone would
    // make a piece of nothing.
    const qsizetype leading = std::find_if_not(text.cbegin(), text.cend(), isBreakSpace) - text.cbegin();
    lineBreaks.erase(lineBreaks.begin(), std::find_if(lineBreaks.begin(), lineBreaks.end(),
                                                      [&](qsizetype at) { return at > leading || at == text.size(); }));
    Clusters clusters(text);
    qsizetype from = 0;
    qsizetype next = 0;         // the first line break after from
    qsizetype clustersCut = -1; // of the last piece cut between clusters
    qsizetype placesTaken = 0;  // by the last piece ended at a line break
    while (from < text.size()) {
        PieceTest test(text, from, width, columns, leastColumns, clusters);
        const auto fitsTo = [&](qsizetype to) { return test.fits(to); };
        const auto mayFitTo = [&](qsizetype to) { return test.mayFit(to); };
        if (clustersCut >= 0) {
            // Within a long word the pieces are alike: one cluster more than the
            // last is tried first, and, not fitting, leaves nothing further to measure.
            qsizetype longer = from;
            for (qsizetype taken = 0; taken <= clustersCut + 1 && longer < text.size(); ++taken)
                longer = clusters.after(longer);
            mayFitTo(longer);
        }
        // Lines of words alike take as many places as the last, and one word
        // alone is seldom a line: that many, two at least, is tried first.
        const qsizetype guess = next + std::max<qsizetype>(placesTaken, 2) - 1;
        const qsizetype last = lastFitting(lineBreaks, next, mayFitTo, fitsTo, guess);
        qsizetype to = 0;
        if (last >= next) {
            to = lineBreaks[std::size_t(last)];
            placesTaken = last - next + 1;
            clustersCut = -1;
        } else {
            // Not even the first word fits: as many grapheme clusters of it as do,
            // one at least, from those short of the first place known not to fit.
            const qsizetype wordEnd = lineBreaks[std::size_t(next)];
            std::vector<qsizetype> places{clusters.after(from)};
            while (places.back() < wordEnd && places.back() < test.firstBeyond())
                places.push_back(clusters.after(places.back()));
            const qsizetype cluster = std::max<qsizetype>(lastFitting(places, 0, mayFitTo, fitsTo, clustersCut), 0);
            to = places[std::size_t(cluster)];
            clustersCut = cluster;
        }
        take(pieceTo(text, from, to, to == text.size()));
        from = to;
        while (next < qsizetype(lineBreaks.size()) && lineBreaks[std::size_t(next)] <= from)
            ++next;
    }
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

LineStacker::LineStacker(Stacking options) : stacking(std::move(options))
{}

bool LineStacker::streams() const
{
    return stacking.width || !measures(stacking);
}

PlacedLine LineStacker::next(const LinePlacement &place)
{
    const PlacedLine line{first ? 0 : stacking.gap, place};
    first = false;
    return line;
}

QList<PlacedLine> LineStacker::add(int columns)
{
    if (!streams()) {
        held << columns;
        return {};
    }
    const int width = measures(stacking) ? columns : 0;
    const int within = stacking.width.value_or(width);
    return {next(placement(width, within, within, stacking))};
}

QList<PlacedLine> LineStacker::finish()
{
    QList<PlacedLine> lines;
    for (const LinePlacement &place : placeColumns(held, stacking))
        lines << next(place);
    held.clear();
    return lines;
}

QStringList placedRows(const QStringList &rows, const PlacedLine &line, const Stacking &stacking)
{
    QStringList out(line.gapRows, QString());
    const QString left = stacking.blank.repeated(line.place.leftCells);
    const QString right = stacking.blank.repeated(line.place.rightCells);
    out.reserve(out.size() + rows.size());
    for (const QString &row : rows)
        out << left + row + right;
    return out;
}

} // namespace kavelo
