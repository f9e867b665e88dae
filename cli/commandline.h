#pragma once

#include "bannerfont.h"
#include "bannerrequest.h"

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

#include <optional>

namespace kavelo {

enum class CliAction { MakeBanners, ListFonts, ShowHelp, ShowVersion };

// What one run of kavelo-banner is asked to do, read from its command line.
struct CliOptions {
    CliAction action = CliAction::MakeBanners;
    // Everything of a banner request but the text.
    BannerRequest request;
    // The size as the user gave it, for messages: "100 points" or "40 pixels".
    QString sizeAsked;
    bool crlf = false;
    // The TEXT words joined by single spaces; none means one banner per input line.
    std::optional<QString> text;
};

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
    bool readMode();

    QCommandLineParser parser;
    CliOptions parsed;
    QString error;
};

} // namespace kavelo
