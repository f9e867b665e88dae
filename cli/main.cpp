#include "cli/colouroptions.h"
#include "cli/commandline.h"
#include "cli/endingsignals.h"
#include "cli/fontrun.h"
#include "cli/inputlines.h"
#include "cli/messages.h"
#include "cli/run.h"
#include "cli/terminal.h"
#include "kavelo/engine.h"

#include <QCoreApplication>
#include <QFile>
#include <QLoggingCategory>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <unistd.h>

using namespace kavelo;

namespace {

void openStandardFiles(QFile &out, QFile &err)
{
    // Straight to the descriptors, so that a failed write shows at once.
    out.open(STDOUT_FILENO, QIODevice::WriteOnly | QIODevice::Unbuffered);
    err.open(STDERR_FILENO, QIODevice::WriteOnly | QIODevice::Unbuffered);
}

// Qt for a run. A FIGlet banner is characters from a file: a core application
// alone, which spares the start of Qt Gui and fontconfig. Faces are drawn and
// listed by the library, which starts Qt Gui on its minimal platform when first
// needed. Neither needs a display, nor one banner an event loop.
std::unique_ptr<QCoreApplication> startQt(bool figlet, int &argc, char **argv)
{
    // Qt's uncategorised warnings, such as an unset XDG_RUNTIME_DIR, are noise on a
    // command line; QT_LOGGING_RULES="default.warning=true" brings them back.
    QLoggingCategory::setFilterRules(QStringLiteral("default.warning=false"));
    qputenv("QT_NO_GLIB", "1");
    if (figlet)
        return std::make_unique<QCoreApplication>(argc, argv);
    return nullptr;
}

} // namespace

int main(int argc, char *argv[])
{
    // Before Qt, whose own descriptors would otherwise take a closed one's number.
    holdStandardDescriptors();
    catchEndingSignals();
    QFile out, err;
    openStandardFiles(out, err);

    QStringList arguments;
    QStringList replacedArguments;
    for (int i = 0; i < argc; ++i) {
        const InputText argument = decodeInput(QByteArray(argv[i]), false);
        arguments << argument.text;
        if (argument.replaced)
            replacedArguments << QStringLiteral("kavelo-banner: argument %1: bytes that are not UTF-8; "
                                                "each is drawn as U+FFFD.\n")
                                     .arg(i);
    }

    CommandLine commandLine;
    if (!commandLine.parse(arguments)) {
        err.write(QStringLiteral("kavelo-banner: %1\nTry 'kavelo-banner --help' for more information.\n")
                      .arg(commandLine.usageError())
                      .toUtf8());
        return 2;
    }
    const CliOptions &options = commandLine.options();
    for (const QString &message : replacedArguments)
        err.write(message.toUtf8());
    if (options.action == CliAction::ShowHelp)
        return printText(commandLine.helpText(), out, err);
    if (options.action == CliAction::ShowVersion)
        return printText(CommandLine::versionText(), out, err);
    if (options.action == CliAction::ListCommentStyles)
        return printText(commentStyleList(), out, err);

    // Qt keeps the argument count by reference: it lives as long as the application.
    int qtArgc = 1;
    std::unique_ptr<QCoreApplication> app;
    InputLines in(STDIN_FILENO);
    int status = 1;
    try {
        Engine engine;
        // Which font -f names is known from the files before Qt starts.
        const FigletChoice figlet =
            options.action == CliAction::WriteBanners
                ? chooseFigletFont(engine, options.request.font.face, options.figletFolders, err)
                : FigletChoice{};
        app = startQt(figlet.font.has_value(), qtArgc, argv);
        // A run ended by a signal mid-row leaves no colour set where it wrote.
        if (options.action == CliAction::WriteBanners
            && colourOutput(options.colour, outputIsTerminal(), processEnvironment).codes == RowCodes::Ansi)
            writeOnSignal(STDOUT_FILENO, "\x1b[0m");
        status = figlet.failed ? 1
                 : figlet.font ? writeFigletBanners(options, figletFontOf(engine, *figlet.font), in, out, err)
                 : options.action == CliAction::ListFonts
                     ? listFonts(engine, options.text.value_or(QString()), options.figletFolders, out, err)
                 : options.action == CliAction::MakeFigletFont ? makeFigletFont(
                       engine, fontRequest(options), fontAsked(options), options.charset, options.figletFont, err)
                                                               : writeBanners(engine, options, in, out, err);
    } catch (const std::bad_alloc &) {
        // Wherever else memory ran out: the run ends with what was written.
        err.write("kavelo-banner: out of memory.\n");
        std::_Exit(1);
    }
    if (status == 0 && !replacedArguments.isEmpty())
        status = 3; // made, but not from the bytes given
    // Everything is written: the process ends without taking Qt, its plugin and
    // fontconfig down piece by piece.
    std::_Exit(status);
}
