#pragma once

#include "colour/colouredbanner.h"
#include "compose/modes.h"
#include "encode/heldcells.h"
#include "encode/htmlexport.h"
#include "layout/layout.h"

#include <QString>
#include <QTemporaryFile>

#include <functional>
#include <optional>
#include <vector>

namespace kavelo {

// A document of banner lines made as the lines come, holding little of them: its
// pieces go to a writer as soon as they are known.
class DocumentStream {
public:
    using Writer = std::function<void(const QString &piece)>;

    virtual ~DocumentStream() = default;
    // One more line: its cells and ink as composed, and the columns of its rows
    // as its cells write them. A line placed already (the only line, alone;
    // rows of characters set by their font) is written as it is: no gap before
    // it, no blank cells around it.
    virtual void add(const ColouredBanner &line, int columns, bool placed) = 0;
    // Writes what is held, and the end.
    virtual void finish() = 0;
    // Why the document cannot be made, if so.
    virtual std::optional<QString> problem() const { return std::nullopt; }
};

// A <pre> or a page, written line by line where the stacking places lines as they
// come; else each line's cells are held, a few bytes a cell, until the last is there.
class HtmlStream : public DocumentStream {
public:
    HtmlStream(const HtmlOptions &options, const Stacking &stacking, Writer writer);
    void add(const ColouredBanner &line, int columns, bool placed) override;
    void finish() override;

private:
    void writeLine(const std::vector<ColouredRow> &rows, const std::optional<PlacedLine> &line);

    HtmlOptions options;
    Stacking stacking;
    LineStacker stacker;
    Writer write;
    HeldCells held;
};

// Text kept in a temporary file until it can be written, and read back in order.
class Spool {
public:
    // Keeps text; its bytes, or nothing when the file cannot take it.
    std::optional<qint64> append(const QString &text);
    // The next so many bytes kept, read back; the first, after rewind().
    QString next(qint64 bytes);
    void rewind();
    // Why text could not be kept, if so.
    const std::optional<QString> &problem() const { return failure; }

private:
    QTemporaryFile file;
    bool opened = false;
    std::optional<QString> failure;
};

// An SVG of the lines' ink. Its size, at its start, is known only after the last
// line, so each line's shapes wait in a temporary file with the little that
// places them.
class SvgStream : public DocumentStream {
public:
    // On the background given; none for alpha 0.
    SvgStream(const QString &title, QRgb background, const Stacking &stacking, const ModeSpec &mode, Writer writer);
    void add(const ColouredBanner &line, int columns, bool placed) override;
    void finish() override;
    std::optional<QString> problem() const override { return spool.problem(); }

private:
    struct Line {
        qint64 bytes = 0; // of its shapes in the file
        QSize ink;
        int rows = 0;
        int columns = 0;
        bool placed = false;
    };
    QList<LinePlacement> placements() const;

    QString title;
    QRgb background = 0;
    Stacking stacking;
    const ModeSpec &mode;
    Writer write;
    Spool spool;
    std::vector<Line> lines;
};

// An SVG of rows of characters (a FIGlet font's), each a <text>: its size too
// is known only after the last row, and the rows wait in a temporary file.
class SvgTextStream : public DocumentStream {
public:
    SvgTextStream(const QString &title, QRgb background, Writer writer);
    void add(const ColouredBanner &line, int columns, bool placed) override;
    void finish() override;
    std::optional<QString> problem() const override { return spool.problem(); }

private:
    QString title;
    QRgb background = 0;
    Writer write;
    Spool spool;
    // The bytes each line's rows take in the file.
    std::vector<qint64> pieces;
    int rows = 0;
    int widest = 0;
};

} // namespace kavelo
