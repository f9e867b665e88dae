#include "run.h"

#include "clibanner.h"
#include "commandline.h"
#include "error.h"
#include "workbitmap.h"

#include <QFontDatabase>
#include <QIODevice>
#include <QStringDecoder>

#include <new>

namespace kavelo {

namespace {

const QString cannotWrite = QStringLiteral("cannot write to standard output.");

void say(QIODevice &errors, const QString &message)
{
    errors.write(QStringLiteral("kavelo-banner: %1\n").arg(message).toUtf8());
}

bool writeAll(QIODevice &output, const QByteArray &bytes)
{
    return output.write(bytes) == bytes.size();
}

// Makes the banners of one run, sharing one work bitmap as the window does.
class BannerPrinter {
public:
    BannerPrinter(const CliOptions &options, QIODevice &output, QIODevice &errors)
        : request(options.request), sizeAsked(options.sizeAsked),
          lineEnd(options.crlf ? LineEnd::CrLf : LineEnd::Lf), output(output), errors(errors)
    {
    }

    // False when the banner could not be made; it is then left out and said why.
    bool print(const QString &text, const QString &source)
    {
        request.text = text;
        QByteArray bytes;
        try {
            bytes = withLineEnds(makeBanner(request, bitmap), lineEnd).toUtf8();
        } catch (const OutOfResourcesError &) {
            // A font larger than the system draws, or a bitmap larger than it allocates.
            say(errors, QStringLiteral("%1cannot make the banner: not enough system resources to draw it at %2.")
                            .arg(source, sizeAsked));
            return false;
        } catch (const std::bad_alloc &) {
            say(errors, QStringLiteral("%1cannot make the banner at %2: out of memory.").arg(source, sizeAsked));
            return false;
        }
        written = writeAll(output, bytes) && written;
        return true;
    }

    bool allWritten() const { return written; }

private:
    BannerRequest request;
    QString sizeAsked;
    LineEnd lineEnd;
    QIODevice &output;
    QIODevice &errors;
    WorkBitmap bitmap;
    bool written = true;
};

// The text of one input line: its line feed, and the CR of a CR LF file, taken off.
QByteArray lineText(QByteArray line)
{
    if (line.endsWith('\n'))
        line.chop(1);
    if (line.endsWith('\r'))
        line.chop(1);
    return line;
}

} // namespace

int makeBanners(const CliOptions &options, QIODevice &input, QIODevice &output, QIODevice &errors)
{
    if (const std::optional<QString> standIn = standInFace(options.request.font))
        say(errors, QStringLiteral("no font face \"%1\" here; drawing in \"%2\" instead.")
                        .arg(options.request.font.face, *standIn));

    BannerPrinter printer(options, output, errors);
    bool allMade = true;
    if (options.text) {
        allMade = printer.print(*options.text, QString());
    } else {
        for (int lineNumber = 1;; ++lineNumber) {
            const QByteArray line = input.readLine();
            if (line.isEmpty())
                break;
            const QString source = QStringLiteral("line %1: ").arg(lineNumber);
            // A byte-order mark opens a file, not a line: keep any later one as text.
            QStringDecoder decoder(QStringDecoder::Utf8, lineNumber == 1
                                                             ? QStringDecoder::Flag::Default
                                                             : QStringDecoder::Flag::ConvertInitialBom);
            const QString text = decoder(lineText(line));
            if (decoder.hasError()) {
                say(errors, source + QStringLiteral("not valid UTF-8; each bad byte is drawn as U+FFFD."));
                allMade = false;
            }
            allMade = printer.print(text, source) && allMade;
            if (!printer.allWritten())
                break;
        }
    }
    if (!printer.allWritten()) {
        say(errors, cannotWrite);
        return 1;
    }
    return allMade ? 0 : 1;
}

int listFonts(QIODevice &output, QIODevice &errors)
{
    return printText(QFontDatabase::families().join(QLatin1Char('\n')) + QLatin1Char('\n'), output, errors);
}

int printText(const QString &text, QIODevice &output, QIODevice &errors)
{
    if (writeAll(output, text.toUtf8()))
        return 0;
    say(errors, cannotWrite);
    return 1;
}

} // namespace kavelo
