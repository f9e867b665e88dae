#pragma once

#include "cli/colouroptions.h"
#include "cli/fontrun.h"
#include "draw/bannerfont.h"
#include "encode/commentstyles.h"
#include "engine/bannerrequest.h"
#include "figlet/figtypesetter.h"
#include "layout/columns.h"
#include "layout/layout.h"

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

#include <optional>

namespace kavelo {

enum class CliAction { WriteBanners, ListFonts, ShowHelp, ShowVersion, ListCommentStyles, MakeFigletFont };

// What one run of kavelo-banner is asked to do, read from its command line.
struct CliOptions {
    CliAction action = CliAction::WriteBanners;
    // Everything of a banner request but the text. The face is a face name or a
    // font file's path, as given. A size beyond 32 bits is the largest int.
    BannerRequest request;
    // Whether --cell-aspect was given: else the cell follows the ambiguous width.
    bool cellAspectGiven = false;
    // Which face of the font file given as the face, from --face-index.
    std::optional<int> faceIndex;
    SizeAsked size;
    bool crlf = false;
    // The most terminal columns a row may take, from -w; or the terminal's width, from -t.
    std::optional<int> width;
    bool terminalWidth = false;
    // Justification and gap; the padding is the mode's to say.
    Stacking stacking;
    // What the banner is written as, with the page around HTML, and the comment
    // style every row of text is wrapped in, if any.
    bool standalone = false;
    const CommentStyle *comment = nullptr;
    // How wide the terminal draws ambiguous characters, from --ambiguous; none
    // for auto, asked of the terminal.
    std::optional<AmbiguousWidth> ambiguous;
    // The TEXT words joined by single spaces; none means one banner per input line.
    // With --list-fonts, the pattern.
    std::optional<QString> text;
    // With --make-figlet-font: the file to write, and the characters to draw in it
    // as --charset names them.
    QString figletFont;
    QString charset;
    ColourOptions colour;
    // FIGlet fonts: the folders of -d and the layout of --layout; whether --gap and
    // -l, -c or -r were given, since such a font has defaults of its own for them.
    QStringList figletFolders;
    std::optional<FigLayoutMode> figletLayout;
    bool gapGiven = false;
    bool justificationGiven = false;
};

// The font -f names, as the library looks it up.
FontAsked fontAsked(const CliOptions &options);
// The request the options make, without its text and font: what a face is
// checked and a FIGlet font made with.
Request fontRequest(const CliOptions &options);

// A whole number read from an option, at most a ceiling far above any use, and its
// digits as given, without sign and leading zeros.
struct Count {
    qint64 value = 0;
    QString digits;
};

// Names as a list: "a, b, c and d" with the conjunction "and".
QString joinedNames(QStringList names, QStringView conjunction);

class CommandLine {
public:
    CommandLine();

    // False, with usageError() saying why, when the arguments cannot be used.
    // arguments[0] is the program name.
    bool parse(const QStringList &arguments);

    const CliOptions &options() const { return parsed; }
    const QString &usageError() const { return error; }
    QString helpText() const;
    static QString versionText();

private:
    bool readFont();
    bool readSize();
    bool readMode();
    bool readLayout();
    bool readExport();
    bool readFiglet();
    bool readAmbiguous();
    bool readDrawing();
    std::optional<Count> readCount(const QString &option, qint64 least, const QString &leastText);

    QCommandLineParser parser;
    CliOptions parsed;
    QString error;
};

} // namespace kavelo
