#pragma once

#include "banner/colouredbanner.h"
#include "banner/encode.h"
#include "banner/layout.h"
#include "cli/commandline.h"

#include <QIODevice>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace kavelo {

class BannerPrinter;
class ColourRows;

// Where the rows a BannerPrinter makes go in the output asked for: text as it
// comes, each row in comment marks when asked; or an HTML or SVG document, made
// of all the lines once the last is drawn. Rows of characters go there too.
class BannerExport {
public:
    BannerExport(const CliOptions &options, const BannerRequest &request, const Stacking &stacking,
                 std::optional<int> innerWidth, QIODevice &output);
    ~BannerExport();

    // Has the printer tell this of each line it draws, for the documents.
    void watch(BannerPrinter &printer);
    // One more text, for the document's title.
    void addText(const QString &text);
    // The printer's rows, stacked.
    void write(const QStringList &rows);
    // Rows that are text already, with no pixels behind them (a FIGlet font's),
    // in place of a printer's: each character a cell, coloured by the source.
    void writeCharacters(const QStringList &rows);
    // Writes what was held back.
    void finish();

    // False once some output could not be written; then nothing more is.
    bool written() const { return writable; }
    // Why rows could not be written in comment marks, if so; then nothing more is.
    const std::optional<QString> &problem() const { return commentProblem; }
    // What a document wrote as U+FFFD, said as a warning; empty when nothing.
    const QString &replaced() const { return controlNote; }

private:
    void writeText(const QStringList &rows);
    void writeDocument();
    // Notes which of what the document holds had control characters: the title,
    // and the cells when they are written.
    void noteControls(const QString &title, const ColouredBanner &banner, bool cellsWritten);
    void writeBytes(const QString &text);

    const CliOptions &options;
    BannerRequest request;
    Stacking stacking;
    std::optional<int> width;
    QIODevice &out;
    LineEnd lineEnd;
    bool writable = true;
    std::optional<QString> commentProblem;
    QString controlNote;
    // Text rows held until the end, to line up the closing comment marks.
    QStringList held;
    QStringList texts;
    // The lines of a document as drawn, their text rows beside them for the stacking.
    QList<ColouredBanner> lines;
    QList<QStringList> lineRows;
    bool alone = false;
    // The rows given as characters, one document.
    ColouredBanner characters;
    bool onlyCharacters = false;
    // The colour source's, for the documents' cells and ink; none without one.
    std::unique_ptr<ColourRows> colourRows;
};

} // namespace kavelo
