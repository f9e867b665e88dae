#pragma once

#include "bannerrequest.h"
#include "linearea.h"
#include "stacking.h"
#include "workbitmap.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace kavelo {

// The banner lines of one run: texts broken to fit a width, then drawn at one
// common height, so that their baselines line up, and stacked. One line alone is
// the window's banner of it.
class BannerStack {
public:
    // width: the most terminal columns a row may take, if any. severalTexts: more
    // than one text will be added, so that the lines are stacked in any case.
    BannerStack(const BannerRequest &request, std::optional<int> width, bool severalTexts);

    // Adds the lines a text breaks into. Throws what the engine throws; the lines
    // of the texts added before stay.
    void add(const QString &text);

    // True when some line is wider than the width: one character wider than it.
    bool overflows() const { return overflow; }

    // The rows of every line, without line ends, stacked. Throws what the engine throws.
    QStringList rows(const Stacking &stacking);

private:
    struct Line {
        QString text;
        RowSpan ink;   // of stacked lines only
    };

    bool fits(const QString &text);
    QStringList lineRows(const QString &text, RowSpan rows);

    BannerRequest request;
    std::optional<int> width;
    bool stacked;
    bool overflow = false;
    QList<Line> lines;
    WorkBitmap bitmap;
};

} // namespace kavelo
