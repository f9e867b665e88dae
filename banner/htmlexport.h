#pragma once

#include "banner/colouredbanner.h"

#include <QRgb>
#include <QString>
#include <QStringView>

namespace kavelo {

// Monospace faces a browser or a mail program is likely to have, generic last, so
// that a banner's columns line up wherever it is pasted or shown.
inline constexpr QStringView monospaceFontStack =
    u"'DejaVu Sans Mono', 'Liberation Mono', 'Noto Sans Mono', Menlo, Consolas, monospace";

// Text with the characters that HTML and XML give a meaning (& < > ") written as
// references, fit for element content and double-quoted attributes alike.
QString htmlEscaped(QStringView text);

struct HtmlOptions {
    // A whole page around the banner, instead of the <pre> alone.
    bool standalone = false;
    // The page's title.
    QString title;
    // The colour of the <pre> itself, which its uncoloured cells take; alpha 0
    // leaves it to the page.
    QRgb colour = 0;
};

// The banner as a <pre> in a monospace font stack, each run of cells of one colour
// in a <span> with its colours inline, written so that an XML parser reads it too.
// Rows end in LF.
QString encodeHtml(const ColouredBanner &banner, const HtmlOptions &options = {});

// encodeHtml in pieces, for a banner written as its rows come: what comes before
// the first row, each row with its line end, and what comes after the last.
QString htmlStart(const HtmlOptions &options);
QString htmlRow(const ColouredRow &row);
QString htmlEnd(const HtmlOptions &options);

} // namespace kavelo
