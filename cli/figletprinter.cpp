/*
 * Sets texts in a FIGlet font through one FigTypesetter built from the run's options. It warns
 * about characters drawn as U+FFFD and hands each line's rows to the writer, with gap rows between
 * lines.
 */
#include "cli/figletprinter.h"

#include "cli/commandline.h"

namespace kavelo {

FigSettings figletSettings(const FigFont &font, const CliOptions &options, std::optional<int> width)
{
    std::optional<FigAlignment> alignment;
    // Only an explicit -l, -c or -r sets an alignment; left empty, figSettings decides.
    if (options.justificationGiven)
        alignment = options.stacking.justification == Justification::Centre  ? FigAlignment::Centre
                    : options.stacking.justification == Justification::Right ? FigAlignment::Right
                                                                             : FigAlignment::Left;
    return figSettings(font, options.figletLayout, width, alignment);
}

FigletPrinter::FigletPrinter(const FigFont &figFont, const CliOptions &options, std::optional<int> width, Writer writer,
                             Warner warner)
    : font(figFont), typesetter(figFont, figletSettings(figFont, options, width)),
      gap(options.gapGiven ? options.stacking.gap : 0), write(std::move(writer)), warn(std::move(warner))
{}

void FigletPrinter::print(const QString &text, bool newline)
{
    const QList<FigRows> lines = typesetter.typeset(text, newline);
    for (const char32_t code : typesetter.takeReplaced()) {
        // Each message gives the font file's line for that character and its code as U+ with at
        // least four upper-case hex digits: 0x7f becomes U+007F.
        const QString name = QStringLiteral("U+%1").arg(uint(code), 4, 16, QLatin1Char('0')).toUpper();
        warn(QStringLiteral("%1: line %2: the font draws %3 with control characters; each is drawn as U+FFFD.")
                 .arg(font.fileName)
                 .arg(font.character(code)->replacedLine)
                 .arg(name));
        replaced = true;
    }
    for (const FigRows &rows : lines) {
        // first outlives each print call, so gap rows also go between the lines of different
        // texts, but never before the very first line.
        if (!first && gap > 0)
            write(FigRows(gap));
        first = false;
        write(rows);
    }
}

} // namespace kavelo
