#pragma once

#include <QLatin1StringView>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace kavelo {

// A language's comment syntax, written around every row of a banner so that the
// banner can stand in a source file.
struct CommentStyle {
    QLatin1StringView name;  // on the command line
    QLatin1StringView start; // before each row, with the space after it
    QLatin1StringView end;   // after each row, with the space before it; empty for a line comment
    QLatin1StringView languages;
};

inline constexpr CommentStyle commentStyles[] = {
    {QLatin1StringView("c"), QLatin1StringView("/* "), QLatin1StringView(" */"),
     QLatin1StringView("C, CSS, and C-like languages in block comments")},
    {QLatin1StringView("cpp"),
     QLatin1StringView("// "),
     {},
     QLatin1StringView("C++, C#, Java, JavaScript, TypeScript, Go, Rust, Swift, Kotlin")},
    {QLatin1StringView("shell"),
     QLatin1StringView("# "),
     {},
     QLatin1StringView("sh, Bash, Zsh, Make, YAML, TOML, Perl, Ruby, R")},
    {QLatin1StringView("python"), QLatin1StringView("# "), {}, QLatin1StringView("Python")},
    {QLatin1StringView("html"), QLatin1StringView("<!-- "), QLatin1StringView(" -->"),
     QLatin1StringView("HTML, XML, SVG, Markdown")},
    {QLatin1StringView("sql"), QLatin1StringView("-- "), {}, QLatin1StringView("SQL")},
    {QLatin1StringView("lua"), QLatin1StringView("-- "), {}, QLatin1StringView("Lua")},
    {QLatin1StringView("haskell"), QLatin1StringView("-- "), {}, QLatin1StringView("Haskell, Elm, Ada")},
    {QLatin1StringView("lisp"),
     QLatin1StringView(";; "),
     {},
     QLatin1StringView("Common Lisp, Scheme, Racket, Clojure, Emacs Lisp")},
    {QLatin1StringView("ini"), QLatin1StringView("; "), {}, QLatin1StringView("INI files, assembly")},
    {QLatin1StringView("tex"),
     QLatin1StringView("% "),
     {},
     QLatin1StringView("TeX, LaTeX, Erlang, MATLAB, PostScript")},
    {QLatin1StringView("ocaml"), QLatin1StringView("(* "), QLatin1StringView(" *)"),
     QLatin1StringView("OCaml, F#, Pascal, Modula")},
    {QLatin1StringView("vim"), QLatin1StringView("\" "), {}, QLatin1StringView("Vim script")},
    {QLatin1StringView("fortran"), QLatin1StringView("! "), {}, QLatin1StringView("Fortran 90 and later")},
    {QLatin1StringView("batch"), QLatin1StringView("REM "), {}, QLatin1StringView("Windows batch files")},
};

const CommentStyle *commentStyleNamed(QStringView name);

// The styles' names, "a, b, c".
QString commentStyleNames();

// One line a style: its name, its marks around "...", the languages.
QString commentStyleList();

// The terminal columns the marks take on each row.
int commentColumns(const CommentStyle &style);

// Why the style cannot hold the rows, if so: a row that holds the closing mark
// would end the comment early, and a row ending in a backslash would carry a C++
// line comment on to the next line.
std::optional<QString> commentProblem(const QStringList &rows, const CommentStyle &style);

// Every row in the comment marks. With a closing mark, rows narrower than
// innerColumns are filled with spaces to it, so that the closing marks line up.
// An empty row of a line comment is the bare mark.
QStringList commented(const QStringList &rows, const CommentStyle &style, int innerColumns);

} // namespace kavelo
