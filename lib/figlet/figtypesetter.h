#pragma once

#include "figlet/figfont.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace kavelo {

// Setting text in a FIGlet font: characters joined side by side, lines broken to
// a width and placed in it, the way the programs that read these fonts do, so
// that the same font gives the same banner here.

// figlet's and toilet's width when none is given.
inline constexpr int figletDefaultWidth = 80;

enum class FigLayoutMode { FullWidth, Fitting, Smushing };

// How close characters come side by side: each at its full width, moved until
// they touch, or one column closer still, merging the two sub-characters that
// meet by the smushing rules (bits 1 to 32, as a font gives them) or, with no
// rule, universally: the later character's wins, a blank or a hardblank never.
struct FigLayout {
    FigLayoutMode mode = FigLayoutMode::FullWidth;
    int rules = 0;
};

// The font's own layout: from its full layout, else from its old one.
FigLayout fontLayout(const FigFont &font);

enum class FigAlignment { Left, Centre, Right };

// Whose ways of breaking and placing lines to follow. figlet's, for .flf fonts:
// rows within width - 1 columns, broken at blanks, those at the break dropped, and
// a word too wide broken where it reaches the width. toilet's, for .tlf fonts:
// rows within width columns, broken before any character that does not fit, and
// every row of a line of text as wide as its widest.
enum class FigConventions { Figlet, Toilet };

struct FigSettings {
    FigLayout layout;
    int width = 80;
    FigAlignment alignment = FigAlignment::Left;
    FigConventions conventions = FigConventions::Figlet;
    // The terminal columns of a row, which toilet's widths count; else a column
    // a sub-character, as figlet counts.
    std::function<int(const std::u32string &row)> columns;
};

// How a text is set in a font: in the font's own layout unless another is given;
// as wide as given, else figletDefaultWidth; aligned as given, else from the
// side the font prints from; by the conventions of the font's format.
FigSettings figSettings(const FigFont &font, std::optional<FigLayoutMode> layout, std::optional<int> width,
                        std::optional<FigAlignment> alignment);

// One line of output being built: the characters added so far, joined.
class FigLine {
public:
    FigLine(const FigFont &font, const FigLayout &layout);

    // Adds the character when the line stays within limit columns; false, the line
    // unchanged, when it would not.
    bool add(char32_t code, int limit);
    void clear();

    int width() const { return columns; }
    bool isEmpty() const { return codes.empty(); }
    const std::u32string &text() const { return codes; }
    const QList<std::u32string> &rows() const { return picture; }

    // The codes added since the last call whose characters hold a sub-character
    // read as U+FFFD, each once in the line's life.
    QList<char32_t> takeReplaced() { return std::exchange(newlyReplaced, {}); }

private:
    int overlap(const FigCharacter &next) const;
    char32_t merged(char32_t left, char32_t right, int nextWidth) const;

    const FigFont &font;
    FigLayout layout;
    QList<std::u32string> picture;
    std::u32string codes;
    int columns = 0;
    int lastWidth = 0;
    QSet<char32_t> replaced;
    QList<char32_t> newlyReplaced;
};

// A banner line as set: its rows of cells, each cell one character (code point),
// the hardblanks shown as blanks and each row placed within the width.
using FigRows = QList<std::u32string>;

class FigTypesetter {
public:
    FigTypesetter(const FigFont &font, const FigSettings &settings);

    // The banner lines of one line of text. With the newline that ends a line of
    // input, a line with no character still makes a banner line of blank rows.
    QList<FigRows> typeset(const QString &text, bool newline);

    // The codes set since the last call whose characters hold a sub-character
    // read as U+FFFD (FigCharacter::replacedLine), each once.
    QList<char32_t> takeReplaced() { return line.takeReplaced(); }

private:
    void typesetFiglet(const std::u32string &text, bool newline, QList<FigRows> &out);
    void typesetToilet(const std::u32string &text, QList<FigRows> &out);
    int columnsOf(const std::u32string &row) const;
    FigRows placed(QList<std::u32string> rows) const;
    void place(std::u32string &row) const;

    const FigFont &font;
    FigSettings settings;
    FigLine line;
};

} // namespace kavelo
