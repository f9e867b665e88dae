#pragma once

#include "banner/bannerrequest.h"
#include "banner/fontcontext.h"
#include "banner/layout.h"
#include "banner/rendertext.h"
#include "banner/workbitmap.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace kavelo {

// Makes banner lines out of texts, one at a time, through the engine's stages:
// break to the width, draw, compose, stack; each line's rows go to the writer as
// soon as the stacking lets them.
class BannerPrinter {
public:
    // Rows to write, each without its line end.
    using Writer = std::function<void(const QStringList &rows)>;

    BannerPrinter(const BannerRequest &bannerRequest, std::optional<int> lineWidth, const Stacking &stacking,
                  Writer writer);

    // The text as the window's banner of it, when it is the only one and fits
    // the width: true when it was written so. Throws what the engine throws.
    bool printAlone(const QString &text);
    // The text as stacked lines, broken to the width. Throws what the engine
    // throws; the lines before stay written.
    void print(const QString &text);
    // Writes what was held back for the end.
    void finish();

    // True when some line is wider than the width: one character wider than it.
    bool overflows() const { return overflow; }

private:
    qint64 columnsOf(const QString &piece) const;
    qint64 columnsOfPixels(qint64 pixels) const;
    bool mayFitAlone(const QString &text) const;

    BannerRequest request;
    const ModeSpec &mode;
    std::optional<int> width;
    LineStacker stacker;
    Writer write;
    DrawStyle style;
    TextMeasure measure;
    WorkBitmap bitmap;
    FontContext fonts;
    int cellColumns;
    bool overflow = false;
};

} // namespace kavelo
