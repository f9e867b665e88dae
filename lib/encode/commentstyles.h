#pragma once

#include <QLatin1StringView>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace kavelo {

// What a row holds that would break the comment it stands in: the characters, and
// what they would do there, a clause ("it would end the comment early").
struct RowHazard {
    QString held;
    QString effect;
};

// The sequences of a style's own languages that a row must not hold, found in one
// row; the checks every comment needs (line breaks, control characters) are made
// apart from these.
using RowCheck = std::optional<RowHazard> (*)(QStringView row);

namespace commentrules {
std::optional<RowHazard> cBlock(QStringView row);
std::optional<RowHazard> cLine(QStringView row);
std::optional<RowHazard> html(QStringView row);
std::optional<RowHazard> ocaml(QStringView row);
std::optional<RowHazard> batch(QStringView row);
std::optional<RowHazard> none(QStringView row);
} // namespace commentrules

// A language's comment syntax, written around every row of a banner so that the
// banner can stand in a source file.
struct CommentStyle {
    QLatin1StringView name;  // on the command line
    QLatin1StringView start; // before each row, with the space after it
    QLatin1StringView end;   // after each row, with the space before it; empty for a line comment
    // A line comment's mark again, closing every row of a banner in which a row
    // ends in a backslash, which would carry the comment on to the next line (C,
    // C++, Make); empty where a backslash does no harm.
    QLatin1StringView closing;
    QLatin1StringView languages;
    RowCheck hazard;
};

inline constexpr CommentStyle commentStyleTable[] = {
    {QLatin1StringView("c"),
     QLatin1StringView("/* "),
     QLatin1StringView(" */"),
     {},
     QLatin1StringView("C, CSS, and C-like languages in block comments"),
     commentrules::cBlock},
    {QLatin1StringView("cpp"),
     QLatin1StringView("// "),
     {},
     QLatin1StringView(" //"),
     QLatin1StringView("C++, C#, Java, JavaScript, TypeScript, Go, Rust, Swift, Kotlin"),
     commentrules::cLine},
    {QLatin1StringView("shell"),
     QLatin1StringView("# "),
     {},
     QLatin1StringView(" #"),
     QLatin1StringView("sh, Bash, Zsh, Make, YAML, TOML, Perl, Ruby, R"),
     commentrules::none},
    {QLatin1StringView("python"), QLatin1StringView("# "), {}, {}, QLatin1StringView("Python"), commentrules::none},
    {QLatin1StringView("html"),
     QLatin1StringView("<!-- "),
     QLatin1StringView(" -->"),
     {},
     QLatin1StringView("HTML, XML, SVG, Markdown"),
     commentrules::html},
    {QLatin1StringView("sql"), QLatin1StringView("-- "), {}, {}, QLatin1StringView("SQL"), commentrules::none},
    // The space after the mark keeps a row's "[[" from opening a long comment.
    {QLatin1StringView("lua"), QLatin1StringView("-- "), {}, {}, QLatin1StringView("Lua"), commentrules::none},
    {QLatin1StringView("haskell"),
     QLatin1StringView("-- "),
     {},
     {},
     QLatin1StringView("Haskell, Elm, Ada"),
     commentrules::none},
    {QLatin1StringView("lisp"),
     QLatin1StringView(";; "),
     {},
     {},
     QLatin1StringView("Common Lisp, Scheme, Racket, Clojure, Emacs Lisp"),
     commentrules::none},
    {QLatin1StringView("ini"),
     QLatin1StringView("; "),
     {},
     {},
     QLatin1StringView("INI files, assembly"),
     commentrules::none},
    {QLatin1StringView("tex"),
     QLatin1StringView("% "),
     {},
     {},
     QLatin1StringView("TeX, LaTeX, Erlang, MATLAB, PostScript"),
     commentrules::none},
    {QLatin1StringView("ocaml"),
     QLatin1StringView("(* "),
     QLatin1StringView(" *)"),
     {},
     QLatin1StringView("OCaml, F#, Pascal, Modula"),
     commentrules::ocaml},
    {QLatin1StringView("vim"), QLatin1StringView("\" "), {}, {}, QLatin1StringView("Vim script"), commentrules::none},
    {QLatin1StringView("fortran"),
     QLatin1StringView("! "),
     {},
     {},
     QLatin1StringView("Fortran 90 and later"),
     commentrules::none},
    {QLatin1StringView("batch"),
     QLatin1StringView("REM "),
     {},
     {},
     QLatin1StringView("Windows batch files"),
     commentrules::batch},
};

const CommentStyle *commentStyleNamed(QStringView name);

// The styles' names, "a, b, c".
QString commentStyleNames();

// One line a style: its name, its marks around "...", the languages.
QString commentStyleList();

// The terminal columns the marks take on each row, a line comment's closing mark
// counted, as any banner may need it.
int commentColumns(const CommentStyle &style);

// The characters Unicode ends a line at: LF, VT, FF, CR, NEL, LS and PS.
bool isLineBreak(QChar c);

// Whether a row ends in a backslash, which joins the next line to a line comment in
// C, C++ and Make: blanks after it count as nothing, and so does a trigraph for it.
bool carriesComment(QStringView row);

// Why the style cannot hold the rows, if so, naming the first row that would break
// the comment and what in it would: a line break in a line comment, a control
// character in any, or the style's own sequences.
std::optional<QString> commentProblem(const QStringList &rows, const CommentStyle &style);

// Every row in the comment marks. With a closing mark, rows narrower than
// innerColumns (or the widest row, if wider) are filled with spaces to it, so that
// the closing marks line up; a line comment has one only when a row carries it on.
// An empty row of a line comment without one is the bare mark.
QStringList commented(const QStringList &rows, const CommentStyle &style, int innerColumns);

} // namespace kavelo
