#pragma once

#include "forms/cellmetrics.h"

#include <QString>

#include <vector>

namespace kavelo {

// The banner text cut into rows at CR LF, with where each character cell of a row
// stands horizontally. Positions are UTF-16 offsets into the whole text; a valid
// caret position is a cell boundary of some row, its end included.
//
// Banner rows are fixed-pitch: a row whose cells are single units of one advance
// is placed by multiplication. Any other row keeps a checkpoint (position and x)
// every few hundred units, measured once when the text is set, and is walked cell
// by cell from the nearest one. Either way a question costs at most a few hundred
// cells, however long the row.
class BannerRows {
public:
    explicit BannerRows(const QFont &font);

    const CellMetrics &metrics() const { return cells; }
    void setFont(const QFont &font);
    // The mode whose characters are cells of whole pixels; see CellMetrics.
    void setCellMode(const ModeSpec *mode);
    void setText(const QString &text);

    // Rows shown, the empty one after a final CR LF included; at least 1.
    int count() const { return int(rows.size()); }
    // Lines as a text box counts them: a last empty line is not one.
    int lineCount() const;
    qreal widestRow() const { return widest; }

    qsizetype rowStart(int row) const { return rows[row].start; }
    qsizetype rowEnd(int row) const { return rows[row].start + rows[row].length; }
    QStringView rowText(int row) const;
    int rowOf(qsizetype position) const;

    // The nearest caret position at or before position.
    qsizetype snapped(qsizetype position) const;
    // x of a caret position within its row.
    qreal xOf(qsizetype position) const;
    // The caret position nearest to x in the row.
    qsizetype positionAt(int row, qreal x) const;
    // The first cell of the row that reaches past x, as (position, its x); the
    // row's end when none does.
    std::pair<qsizetype, qreal> cellAt(int row, qreal x) const;
    // The first cell boundary of the row at or right of x.
    qsizetype boundaryFrom(int row, qreal x) const;

    // One cell to the right or the left, across line breaks.
    qsizetype nextPosition(qsizetype position) const;
    qsizetype previousPosition(qsizetype position) const;
    // Word moves: a word is a run of characters other than blanks.
    qsizetype nextWordStart(qsizetype position) const;
    qsizetype previousWordStart(qsizetype position) const;
    // The run of blanks or of other characters around the cell at position.
    std::pair<qsizetype, qsizetype> runAround(qsizetype position) const;

private:
    struct Row {
        qsizetype start = 0;
        qsizetype length = 0;
        qreal width = 0;
        // Every cell's advance when the row is fixed-pitch, 0 otherwise.
        qreal pitch = 0;
        // This row's checkpoints in the shared list, when not fixed-pitch.
        qsizetype firstCheckpoint = 0;
        qsizetype checkpointCount = 0;
    };
    struct Checkpoint {
        qsizetype position; // within the row, a cell start
        qreal x;
    };
    // A place in a row reached by walking: a cell boundary and its x.
    struct Walk {
        qsizetype position;
        qreal x;
    };

    void measureAll();
    void measure(Row &row);
    qreal fixedPitch(QStringView units) const;
    Walk checkpointBefore(const Row &row, qsizetype position) const;
    Walk checkpointLeftOf(const Row &row, qreal x) const;
    qreal advanceAt(QStringView text, qsizetype position, qsizetype *end) const;
    bool isBlankAt(qsizetype position) const;

    CellMetrics cells;
    QString text;
    std::vector<Row> rows;
    std::vector<Checkpoint> checkpoints;
    qreal widest = 0;
};

} // namespace kavelo
