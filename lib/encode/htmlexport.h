#pragma once

#include "colour/colouredbanner.h"

#include <QRgb>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace kavelo {

// Monospace faces a browser or a mail program is likely to have, generic last, so
// that a banner's columns line up wherever it is pasted or shown.
inline constexpr QStringView monospaceFontStack =
    u"'DejaVu Sans Mono', 'Liberation Mono', 'Noto Sans Mono', Menlo, Consolas, monospace";

// The C0 and C1 control characters and DEL: an XML parser refuses most of them,
// and HTML counts them all as errors, so no document holds one.
bool isControlCharacter(QChar c);
bool holdsControlCharacters(QStringView text);
// Whether a cell of the banner holds one.
bool holdsControlCharacters(const ColouredBanner &banner);

// Text with the characters that HTML and XML give a meaning (& < > ") written as
// references, fit for element content and double-quoted attributes alike, and
// each control character as U+FFFD.
QString htmlEscaped(QStringView text);

// A title of lines (one for each text of a banner), each escaped, the line
// feeds between them kept.
QString titleEscaped(const QString &title);

struct HtmlOptions {
    // A whole page around the banner, instead of the <pre> alone.
    bool standalone = false;
    // The page's title.
    QString title;
    // The colour of the <pre> itself, which its uncoloured cells take; alpha 0
    // leaves it to the page.
    QRgb colour = 0;
    // The <pre>'s background; alpha 0 leaves it to the page.
    QRgb background = 0;
    // Every cell at least this many terminal columns wide, as a terminal's cells
    // padded with spaces would be: a mode's cells are all as wide as the widest,
    // so that rows of as many cells end together. 0: each cell as its text.
    int cellColumns = 0;
    // Whether each cell is a box of its columns; encodeHtml decides it from the
    // banner, a banner written row by row from the cells it can hold.
    bool boxed = false;
};

// The banner as a <pre> in a monospace font stack, each run of cells of one colour
// in a <span> with its colours inline, written so that an XML parser reads it too.
// A browser draws a character the first face of the stack lacks from another face,
// at that face's width; so unless every cell is plain ASCII as wide as it should
// be, each cell is a box of its width in the first face's columns (ch), and the
// rows end together whichever faces the browser has. Rows end in LF.
QString encodeHtml(const ColouredBanner &banner, const HtmlOptions &options = {});

// Whether cells of these texts go in boxes: unless every one is plain ASCII as
// wide as its box.
bool cellsNeedBoxes(const QStringList &cellTexts, int cellColumns);

// encodeHtml in pieces, for a banner written as its rows come: what comes before
// the first row, each row with its line end, and what comes after the last.
QString htmlStart(const HtmlOptions &options);
QString htmlRow(const ColouredRow &row, const HtmlOptions &options);
QString htmlEnd(const HtmlOptions &options);

} // namespace kavelo
