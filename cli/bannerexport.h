#pragma once

#include "cli/commandline.h"
#include "colour/colouredbanner.h"
#include "encode/documentstream.h"
#include "encode/encode.h"
#include "layout/layout.h"

#include <QIODevice>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <string>

namespace kavelo {

class BannerPrinter;
class ColourRows;

// Where the rows a BannerPrinter makes go in the output asked for: text as it
// comes, each row in comment marks when asked; or an HTML or SVG document, made
// line by line from the cells and ink of each line as it is drawn. Rows of
// characters go there too.
class BannerExport {
public:
    BannerExport(const CliOptions &options, const BannerRequest &request, const Stacking &stacking,
                 std::optional<int> innerWidth, QIODevice &output);
    ~BannerExport();

    // How the printer stacks the rows it gives write(): as asked, for text; a
    // document places its lines itself, and the printer's rows then only stream by.
    Stacking printedStacking() const;
    // Has the printer tell this of each line it draws, for the documents.
    void watch(BannerPrinter &printer);
    // One more text: the first is the document's title.
    void addText(const QString &text);
    // The printer's rows, stacked.
    void write(const QStringList &rows);
    // Rows of characters with no pixels behind them (a FIGlet font's), in place of
    // a printer's: each character a cell, coloured by the source.
    void writeCharacters(const QList<std::u32string> &rows);
    // Writes what was held back.
    void finish();

    // False once some output could not be written; then nothing more is.
    bool written() const { return writable; }
    // Why rows could not be written in comment marks, or a document not made, if
    // so; then nothing more is.
    const std::optional<QString> &problem() const { return exportProblem; }
    // What a document wrote as U+FFFD, said as a warning; empty when nothing.
    QString replaced() const;
    // The characters that rows given as characters can hold (a FIGlet font's),
    // which decide how an HTML document sets its cells.
    void expectCharacters(const QStringList &characters) { characterTexts = characters; }

private:
    void writeText(const QStringList &rows);
    // A line's cells and ink into the document; columns and alone place it.
    void addToDocument(const ColouredBanner &line, int columns, bool alone, bool characters);
    DocumentStream &document(bool characters);
    void checkDocument();
    // Notes which of what the document holds has control characters: the title,
    // and the cells when they are written.
    void noteControls(const ColouredBanner &line, bool characters);
    HtmlOptions htmlOptions(bool characters) const;
    void writeBytes(const QString &text);

    const CliOptions &options;
    BannerRequest request;
    Stacking stacking;
    std::optional<int> width;
    QIODevice &out;
    LineEnd lineEnd;
    bool writable = true;
    std::optional<QString> exportProblem;
    // Where a document's control characters were found: "the text", "--dot"...
    QStringList controlPlaces;
    QStringList characterTexts;
    // Text rows held until the end, to line up the closing comment marks.
    QStringList held;
    std::optional<QString> title;
    std::unique_ptr<DocumentStream> stream;
    // The colour source's, for the documents' cells and ink; none without one.
    std::unique_ptr<ColourRows> colourRows;
};

} // namespace kavelo
