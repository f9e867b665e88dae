// kavelo-cli-bench: times kavelo-banner as a whole process, against figlet and a
// Pillow script where they are installed, shows where the time goes by running
// the same steps, one timer each, in fresh processes of its own, and how it copes
// with long inputs and with lines arriving on a pipe.

#include "bench/longinputbench.h"
#include "compose/composer.h"
#include "draw/bannerfont.h"
#include "draw/fontcontext.h"
#include "draw/rendertext.h"
#include "draw/workbitmap.h"
#include "encode/celltext.h"
#include "encode/encode.h"
#include "fonts/fontchoice.h"
#include "fonts/guiplatform.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTextStream>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include <sys/resource.h>

using namespace kavelo;

namespace {

constexpr int runs = 31;
const char *const phasesFlag = "--phases";

struct Case {
    const char *label;
    int points;
    const char *text;
};

const Case cases[] = {
    {"41 characters at 100 pt", 100, "The quick brown fox jumps over a lazy dog"},
    {"12 characters at 12 pt", 12, "Hello, world"},
};

// Steps inside one process, in the order kavelo-banner takes them.
constexpr std::array phaseNames{"start-up", "font matching", "drawing", "composing", "writing"};
using Phases = std::array<double, phaseNames.size()>;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double elapsedMs(const QElapsedTimer &timer)
{
    return timer.nsecsElapsed() / 1e6;
}

// User and system time of every child waited for so far.
double childrenCpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    const auto ms = [](const timeval &t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

struct Timing {
    std::vector<double> wall;
    std::vector<double> cpu;
};

// One whole run, output to /dev/null, added to timing; false when it failed.
bool timeProcess(const QString &program, const QStringList &arguments, Timing &timing)
{
    QProcess process;
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    const double cpuBefore = childrenCpuMs();
    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return false;
    timing.wall.push_back(elapsedMs(timer));
    timing.cpu.push_back(childrenCpuMs() - cpuBefore);
    return true;
}

// One cold run of kavelo-banner's steps; prints the milliseconds of each phase.
int runPhases(int argc, char *argv[])
{
    QElapsedTimer timer;
    timer.start();
    Phases ms{};
    GuiArguments qtArguments(argv[0]);
    QGuiApplication app(qtArguments.argc(), qtArguments.argv());
    ms[0] = elapsedMs(timer);

    BannerFont font;
    font.pixelHeight = pointsToPixelHeight(std::atoi(argv[argc - 2]), 96);
    const QString text = QString::fromUtf8(argv[argc - 1]);
    timer.restart();
    hasFace(font);
    ms[1] = elapsedMs(timer);

    timer.restart();
    WorkBitmap bitmap;
    FontContext fonts;
    RenderText(bitmap, fonts, text, font);
    ms[2] = elapsedMs(timer);

    timer.restart();
    const PixelView pixels = bitmap.view();
    const CellGrid banner = compose(pixels, bannerArea(pixels, true), bannerModes[CompactMode]);
    ms[3] = elapsedMs(timer);

    timer.restart();
    QFile null(QProcess::nullDevice());
    null.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    null.write(encodeText(cellRows(banner, givenCells(bannerModes[CompactMode], {}, {})), LineEnd::Lf).toUtf8());
    ms[4] = elapsedMs(timer);

    for (double phase : ms)
        std::printf("%.3f ", phase);
    std::printf("\n");
    return 0;
}

// Medians over fresh processes: each phase, and the whole process around them.
std::pair<Phases, double> medianPhases(const Case &c)
{
    std::array<std::vector<double>, phaseNames.size()> samples;
    std::vector<double> wholes;
    for (int i = 0; i < runs; ++i) {
        QProcess process;
        QElapsedTimer timer;
        timer.start();
        process.start(QCoreApplication::applicationFilePath(),
                      {QString::fromLatin1(phasesFlag), QString::number(c.points), QString::fromUtf8(c.text)});
        process.waitForFinished(120000);
        wholes.push_back(elapsedMs(timer));
        QTextStream line(process.readAllStandardOutput());
        for (auto &phase : samples) {
            double ms = 0;
            line >> ms;
            phase.push_back(ms);
        }
    }
    Phases medians{};
    for (std::size_t p = 0; p < medians.size(); ++p)
        medians[p] = median(samples[p]);
    return {medians, median(wholes)};
}

struct Command {
    QString program;
    QStringList arguments;
};

// Medians of wall time over runs of each command, taken in turn; nullopt when one failed.
std::optional<std::vector<double>> medianWalls(const std::vector<Command> &commands)
{
    std::vector<Timing> timings(commands.size());
    for (int i = 0; i < runs; ++i) {
        for (std::size_t k = 0; k < commands.size(); ++k) {
            if (!timeProcess(commands[k].program, commands[k].arguments, timings[k])) {
                std::fprintf(stderr, "kavelo-cli-bench: %s %s failed\n", qPrintable(commands[k].program),
                             qPrintable(commands[k].arguments.join(QLatin1Char(' '))));
                return std::nullopt;
            }
        }
    }
    std::vector<double> medians;
    for (const Timing &timing : timings)
        medians.push_back(median(timing.wall));
    return medians;
}

// Debian's python3, which its python3-pil serves, else the first on the path.
QString pythonWithPillow()
{
    const QString debian = QStringLiteral("/usr/bin/python3");
    const QString python =
        QFileInfo::exists(debian) ? debian : QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        return {};
    QProcess probe;
    probe.start(python, {QStringLiteral("-c"), QStringLiteral("import PIL")});
    if (!probe.waitForFinished(60000) || probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0)
        return {};
    return python;
}

// kavelo-banner's wall time against another program's for the same banner.
bool compare(const Case &c, const char *otherName, const Command &other, double target)
{
    const Command banner{QStringLiteral(KAVELO_BANNER_PATH),
                         {QStringLiteral("-s"), QString::number(c.points), QString::fromUtf8(c.text)}};
    const std::optional<std::vector<double>> walls = medianWalls({banner, other});
    if (!walls)
        return false;
    const double ratio = (*walls)[0] / (*walls)[1];
    std::printf("  %-24s kavelo-banner %7.1f ms, %-13s %7.1f ms: %5.2fx (target within %.1fx) %s\n", c.label,
                (*walls)[0], otherName, (*walls)[1], ratio, target, ratio <= target ? "met" : "NOT MET");
    return true;
}

// Against figlet for a small banner, and the Pillow script for a large one.
bool compareWithOthers()
{
    std::printf("\nAgainst other banner makers, median wall time of %d runs each, taken in turn:\n", runs);
    const QString figlet = QStandardPaths::findExecutable(QStringLiteral("figlet"));
    if (figlet.isEmpty()) {
        std::printf("  figlet is not installed: no comparison (Debian package figlet).\n");
    } else if (!compare(cases[1], "figlet", {figlet, {QString::fromUtf8(cases[1].text)}}, 6.0)) {
        return false;
    }
    const QString python = pythonWithPillow();
    if (python.isEmpty()) {
        std::printf("  python3 with Pillow is not installed: no comparison (Debian package python3-pil).\n");
    } else if (!compare(cases[0], "Pillow script",
                        {python, {QStringLiteral(KAVELO_PIL_SCRIPT), QString::fromUtf8(cases[0].text)}}, 0.3)) {
        return false;
    }
    return true;
}

// A banner in a FIGlet font needs no Qt Gui and no fontconfig: its run should
// cost little more than one that only prints the version.
bool figletStart()
{
    const QString banner = QStringLiteral(KAVELO_BANNER_PATH);
    if (!QFileInfo::exists(QStringLiteral("/usr/share/figlet/standard.flf"))) {
        std::printf("\nFIGlet start-up: /usr/share/figlet/standard.flf is missing (Debian package figlet).\n");
        return true;
    }
    const std::optional<std::vector<double>> walls =
        medianWalls({{banner, {QStringLiteral("-f"), QStringLiteral("standard"), QStringLiteral("Hello")}},
                     {banner, {QStringLiteral("--version")}}});
    if (!walls)
        return false;
    constexpr double target = 1.3;
    const double ratio = (*walls)[0] / (*walls)[1];
    std::printf("\nFIGlet start-up, median wall time of %d runs each, taken in turn:\n", runs);
    std::printf("  -f standard Hello %7.1f ms, --version %7.1f ms: %5.2fx (target within %.1fx) %s\n", (*walls)[0],
                (*walls)[1], ratio, target, ratio <= target ? "met" : "NOT MET");
    return true;
}

// kavelo-banner's start, as a whole process and step by step, against figlet's
// and Pillow's; false when a run failed.
bool startSection()
{
    const QString banner = QStringLiteral(KAVELO_BANNER_PATH);

    struct Invocation {
        const char *label;
        QStringList arguments;
    };
    std::vector<Invocation> invocations;
    for (const Case &c : cases)
        invocations.push_back({c.label, {QStringLiteral("-s"), QString::number(c.points), QString::fromUtf8(c.text)}});
    invocations.push_back({"--version (loads Qt, no application)", {QStringLiteral("--version")}});
    invocations.push_back({"empty text (application and font only)", {QString()}});

    // In turn, so that a busy moment of the machine falls on every invocation alike.
    std::vector<Timing> timings(invocations.size());
    for (int i = 0; i < runs; ++i) {
        for (std::size_t k = 0; k < invocations.size(); ++k) {
            if (!timeProcess(banner, invocations[k].arguments, timings[k])) {
                std::fprintf(stderr, "kavelo-cli-bench: %s %s failed\n", qPrintable(banner),
                             qPrintable(invocations[k].arguments.join(QLatin1Char(' '))));
                return false;
            }
        }
    }
    std::printf("kavelo-banner as a whole process, output to /dev/null, median of %d runs:\n", runs);
    std::printf("  %-40s %9s %9s\n", "", "wall ms", "cpu ms");
    for (std::size_t k = 0; k < invocations.size(); ++k)
        std::printf("  %-40s %9.1f %9.1f\n", invocations[k].label, median(timings[k].wall), median(timings[k].cpu));

    if (!figletStart() || !compareWithOthers())
        return false;

    std::printf("\nWhere the time goes: the same steps timed inside fresh processes, median of %d, ms:\n", runs);
    std::printf("  %-26s", "");
    for (const char *name : phaseNames)
        std::printf(" %13s", name);
    std::printf(" %13s\n", "exec and exit");
    for (const Case &c : cases) {
        const auto [phases, whole] = medianPhases(c);
        double inside = 0;
        std::printf("  %-26s", c.label);
        for (double ms : phases) {
            std::printf(" %13.2f", ms);
            inside += ms;
        }
        std::printf(" %13.2f\n", whole - inside);
    }
    return true;
}

// A section that only prints, for the table below.
template <void (*section)()>
bool printed()
{
    section();
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 4 && std::strcmp(argv[1], phasesFlag) == 0)
        return runPhases(argc, argv);

    QCoreApplication app(argc, argv);
    const std::pair<const char *, bool (*)()> sections[] = {
        {"start", startSection},
        {"long", printed<longInputs>},
        {"documents", printed<longDocuments>},
        {"endless", printed<endlessInputMemory>},
        {"unbreakable", printed<unbreakableLines>},
        {"latency", printed<streamingLatency>},
    };
    // The sections named on the command line, or else all of them.
    const QStringList named = app.arguments().mid(1);
    for (const QString &name : named) {
        if (std::none_of(std::begin(sections), std::end(sections),
                         [&](const auto &section) { return name == QLatin1StringView(section.first); })) {
            std::fprintf(stderr,
                         "kavelo-cli-bench: no section %s; the sections are start, long, documents, "
                         "endless, unbreakable and latency\n",
                         qPrintable(name));
            return 2;
        }
    }
    for (const auto &[name, section] : sections) {
        if ((named.isEmpty() || named.contains(QLatin1StringView(name))) && !section())
            return 1;
    }
    return 0;
}
