#pragma once

#include "compose/cells.h"
#include "draw/fontcontext.h"
#include "draw/rendertext.h"
#include "draw/workbitmap.h"
#include "engine/bannerrequest.h"
#include "layout/cellwidths.h"
#include "layout/layout.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace kavelo {

// What drawing banners keeps from one to the next, owned by whoever draws many:
// the bitmap drawn into and the fonts' caches.
struct Drawing {
    WorkBitmap bitmap;
    FontContext fonts;
};

// Makes banner lines out of texts, one at a time, through the engine's stages:
// break to the width, draw, compose into cells, stack by the cells' columns;
// each line's rows go to the writer as soon as the stacking lets them.
class BannerPrinter {
public:
    // Rows to write, each without its line end. A printer without one makes no
    // rows: its lines go to the observer alone.
    using Writer = std::function<void(const QStringList &rows)>;
    // The rows to write for a line's cells instead of their plain text: the same
    // cells, with codes that colour them, and as many columns.
    using Painter = std::function<QStringList(const QString &text, const PixelView &pixels, const CellGrid &cells)>;

    // Cells are written as cellStrings says, and columns counted as the stacking
    // counts them. It draws in the drawing given, which must outlive it.
    BannerPrinter(Drawing &drawing, const BannerRequest &bannerRequest, const CellStrings &cellStrings,
                  std::optional<int> lineWidth, const Stacking &stacking, Writer writer, Painter painter = {});

    // The text as the window's banner of it, when it is the only one and fits
    // the width, placed within the width, or within figlet's default width when
    // none is given: true when it was written so. Throws what the engine throws.
    bool printAlone(const QString &text);
    // The text as stacked lines, broken to the width. Throws what the engine
    // throws; the lines before stay written.
    void print(const QString &text);
    // Writes what was held back for the end.
    void finish();

    // Each line as it is drawn, before any stacking: its text, its pixels, its
    // cells, the columns they take, and whether the line goes out alone, unstacked.
    using LineObserver = std::function<void(const QString &text, const PixelView &pixels, const CellGrid &cells,
                                            int columns, bool alone)>;
    void observeLines(LineObserver observer) { observe = std::move(observer); }

    // True when some line is wider than the width: one character wider than it.
    bool overflows() const { return overflow; }
    // How printAlone places its text.
    const Stacking &stackingAlone() const { return aloneStacking; }

private:
    // One line of the stack: drawn, composed and written.
    void printPiece(const QString &piece);
    qint64 columnsOf(const QString &piece) const;
    qint64 columnsOfPixels(qint64 pixels) const;
    bool mayFitAlone(const QString &text) const;
    // The rows to write of a line's cells: painted, else as the cells write them.
    QStringList writtenRows(const QString &text, const PixelView &pixels, const CellGrid &cells) const;
    // Writes the held lines' rows as the stacker placed them.
    void writePlaced(const QList<PlacedLine> &lines, const Stacking &stacking);

    BannerRequest request;
    const ModeSpec &mode;
    std::optional<int> width;
    Stacking stacking;
    LineStacker stacker;
    Stacking aloneStacking;
    Writer write;
    Painter paint;
    LineObserver observe;
    DrawStyle style;
    TextMeasure measure;
    WorkBitmap &bitmap;
    FontContext &fonts;
    CellStrings cells;
    CellColumns cellColumns;
    // The rows of the lines added to a stacker and not yet placed, oldest first.
    QList<QStringList> held;
    bool overflow = false;
};

} // namespace kavelo
