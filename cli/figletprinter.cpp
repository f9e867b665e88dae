#include "cli/figletprinter.h"

#include "banner/columns.h"
#include "cli/commandline.h"

namespace kavelo {

FigSettings figletSettings(const FigFont &font, const CliOptions &options, std::optional<int> width)
{
    FigSettings settings;
    settings.layout = fontLayout(font);
    if (options.figletLayout)
        settings.layout.mode = *options.figletLayout;
    settings.width = width.value_or(figletDefaultWidth);
    settings.conventions = font.tlf ? FigConventions::Toilet : FigConventions::Figlet;
    if (font.tlf)
        settings.columns = [](const std::u32string &row) { return terminalColumns(QString::fromStdU32String(row)); };
    if (!options.justificationGiven)
        settings.alignment = font.rightToLeft ? FigAlignment::Right : FigAlignment::Left;
    else if (options.stacking.justification == Justification::Centre)
        settings.alignment = FigAlignment::Centre;
    else if (options.stacking.justification == Justification::Right)
        settings.alignment = FigAlignment::Right;
    return settings;
}

FigletPrinter::FigletPrinter(const FigFont &font, const CliOptions &options, std::optional<int> width, Writer writer)
    : typesetter(font, figletSettings(font, options, width)), gap(options.gapGiven ? options.stacking.gap : 0),
      write(std::move(writer))
{}

void FigletPrinter::print(const QString &text, bool newline)
{
    for (const QStringList &rows : typesetter.typeset(text, newline)) {
        if (!first && gap > 0)
            write(QStringList(gap, QString()));
        first = false;
        write(rows);
    }
}

} // namespace kavelo
