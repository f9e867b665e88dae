/*
 * Runs the long-input benchmarks of kavelo-banner, and of figlet where it is on the path, as child
 * processes and prints each figure with a met or NOT MET verdict. The batch sections write their
 * input to an InputFile and build a Command per program. measureInTurn then calls runOnce through
 * the measuring helper and gathers the results into Figures, which wallText, peakText and
 * memoryTarget format. The memory-growth section reads /proc while yes feeds the banner. The
 * streaming section writes lines one at a time and reads rows back through RowReader under time
 * limits.
 */
#include "bench/longinputbench.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryFile>
#include <QTextStream>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <random>
#include <vector>

namespace {

// A run still going after this is killed and shown as "over" it.
constexpr int limitSeconds = 120;
// Shared targets: the peak memory in MiB for the batch runs, which longDocuments raises by the
// document's own size, and the per-line latency that streamingLatency compares its median against.
constexpr double memoryTargetMiB = 64;
constexpr double latencyTargetMs = 50;

// Converts nanoseconds to fractional milliseconds so that sub-millisecond times keep their
// precision: 1,234,567 ns gives 1.234567 ms.
double elapsedMs(const QElapsedTimer &timer)
{
    return timer.nsecsElapsed() / 1e6;
}

// The vector is taken by value, so sorting leaves the caller's copy alone. For an even count this
// returns the upper of the two middle values: {4, 1, 3, 2} sorts to {1, 2, 3, 4} and gives 3.
// Callers pass only non-empty vectors: a going Figures has at least one wall, and streamingLatency
// checks its count first.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

const char *verdict(bool met)
{
    return met ? "met" : "NOT MET";
}

// A program and its arguments, passed after the helper's own arguments in runOnce.
struct Command {
    QString program;
    QStringList arguments;
};

// The parsed report of one run. After a parsed report, killed and failed are never both true.
struct Run {
    bool killed = false; // still going at the limit
    bool failed = false; // did not start, or did not exit with status 0
    // Wall time in ms as the helper reports it; 0 when the helper itself failed.
    double wallMs = 0;
    // Peak in MiB, converted from the helper's KiB figure; 0 when the helper itself failed.
    double peakMiB = 0;
};

// One run with standard input from inputPath and output to outputPath, through
// kavelo-measured-run, which takes the peak memory where the bench's own does not count.
Run runOnce(const Command &command, const QString &inputPath, const QString &outputPath = QProcess::nullDevice())
{
    // The helper's own standard input and error go to the null device. The child's input and
    // output files are passed to the helper as arguments instead.
    QProcess measured;
    measured.setStandardInputFile(QProcess::nullDevice());
    measured.setStandardErrorFile(QProcess::nullDevice());
    // Helper arguments in order: the limit in milliseconds (120,000), the input path, the output
    // path, then the program and its arguments.
    measured.start(QStringLiteral(KAVELO_MEASURED_RUN_PATH),
                   QStringList{QString::number(limitSeconds * 1000), inputPath, outputPath, command.program}
                       + command.arguments);
    Run run;
    // The run itself is killed at the limit; this only guards against the helper.
    if (!measured.waitForFinished((limitSeconds + 60) * 1000) || measured.exitCode() != 0) {
        measured.kill();
        measured.waitForFinished();
        run.failed = true;
        return run;
    }
    // "exited 0 1234.567 21492" or "killed 120000.123 735100"
    QTextStream report(measured.readAllStandardOutput());
    QString outcome;
    int code = -1;
    qint64 peakKiB = 0;
    // The exit code is read only after "exited", so both report shapes line up on wall time and
    // peak. For example, "exited 0 1234.567 21492" gives wallMs 1234.567 and peakMiB 21492 / 1024
    // ≈ 20.99.
    report >> outcome;
    if (outcome == QLatin1String("exited"))
        report >> code;
    report >> run.wallMs >> peakKiB;
    run.killed = outcome == QLatin1String("killed");
    // An outcome word other than "killed" or "exited" leaves code at -1, so such a run is marked
    // failed.
    run.failed = !run.killed && code != 0;
    run.peakMiB = peakKiB / 1024.0;
    return run;
}

// The results of one command gathered across measureInTurn's rounds: the wall times of its
// successful runs only, the highest peak of any run (a killed one included), and the flags of its
// latest run.
struct Figures {
    std::vector<double> walls;
    double peakMiB = 0;
    bool killed = false;
    bool failed = false;

    // True while the command may still run. Once it is false, measureInTurn skips the command for
    // the remaining rounds.
    bool going() const { return !killed && !failed; }
    double totalMs() const
    {
        double total = 0;
        for (double wall : walls)
            total += wall;
        return total;
    }
};

// Up to three runs of each command, taken in turn; a command stops at a run killed
// or failed, or once its runs have taken a minute.
std::vector<Figures> measureInTurn(const std::vector<Command> &commands, const QString &inputPath)
{
    // Each round runs every command once, in the order given, before any command runs again;
    // figures[k] lines up with commands[k].
    std::vector<Figures> figures(commands.size());
    for (int i = 0; i < 3; ++i) {
        for (std::size_t k = 0; k < commands.size(); ++k) {
            Figures &f = figures[k];
            // The minute is checked before a run, so the last run may push the total past it.
            // Walls of 40 s and 30 s total 70 s and stop a third run, while 25 s and 25 s allow
            // one.
            if (!f.going() || f.totalMs() > 60'000)
                continue;
            const Run run = runOnce(commands[k], inputPath);
            // The peak is kept even from a killed or failed run, so peakText can show how far the
            // run got.
            f.peakMiB = std::max(f.peakMiB, run.peakMiB);
            f.killed = run.killed;
            f.failed = run.failed;
            // Only a run that exited 0 adds a wall time, so the median never includes a killed
            // run's time. Every command runs in the first round, so a going Figures has at least
            // one wall.
            if (f.going())
                f.walls.push_back(run.wallMs);
        }
    }
    return figures;
}

QString wallText(const Figures &f)
{
    // Killed is checked before failed; a killed run shows the limit rather than a time.
    if (f.killed)
        return QStringLiteral("over %1 s").arg(limitSeconds);
    if (f.failed)
        return QStringLiteral("failed");
    return QString::asprintf("%.1f ms", median(f.walls));
}

// The peak of a killed run is only what it had reached.
QString peakText(const Figures &f)
{
    return QString::asprintf("%s%.1f MiB", f.killed ? ">" : "", f.peakMiB);
}

// The input in a file of its own, which every run reads from the start.
class InputFile {
public:
    // The file stays open for the object's life, and QTemporaryFile removes it on destruction, so
    // the path is valid only while the InputFile is in scope. The flush puts the bytes in the file
    // before a child opens it by name.
    explicit InputFile(const QByteArray &bytes)
    {
        file.open();
        file.write(bytes);
        file.flush();
    }
    QString path() const { return file.fileName(); }

private:
    QTemporaryFile file;
};

// Ordinary English words, short ones more often than long, as in prose.
const char *const words[] = {
    "a",
    "I",
    "an",
    "as",
    "at",
    "be",
    "by",
    "do",
    "go",
    "he",
    "if",
    "in",
    "is",
    "it",
    "me",
    "my",
    "no",
    "of",
    "on",
    "or",
    "so",
    "to",
    "up",
    "we",
    "all",
    "and",
    "any",
    "are",
    "but",
    "can",
    "day",
    "for",
    "had",
    "has",
    "her",
    "him",
    "his",
    "how",
    "its",
    "new",
    "not",
    "now",
    "one",
    "our",
    "out",
    "see",
    "she",
    "the",
    "two",
    "was",
    "way",
    "who",
    "you",
    "also",
    "back",
    "been",
    "come",
    "each",
    "even",
    "from",
    "give",
    "good",
    "have",
    "here",
    "into",
    "just",
    "know",
    "like",
    "long",
    "look",
    "make",
    "many",
    "more",
    "most",
    "much",
    "only",
    "over",
    "said",
    "some",
    "take",
    "than",
    "that",
    "them",
    "then",
    "they",
    "this",
    "time",
    "very",
    "want",
    "well",
    "were",
    "what",
    "when",
    "will",
    "with",
    "work",
    "year",
    "about",
    "after",
    "again",
    "being",
    "could",
    "every",
    "first",
    "great",
    "house",
    "never",
    "other",
    "place",
    "right",
    "small",
    "still",
    "their",
    "there",
    "these",
    "thing",
    "think",
    "three",
    "under",
    "water",
    "where",
    "which",
    "while",
    "world",
    "would",
    "before",
    "change",
    "little",
    "number",
    "people",
    "should",
    "through",
    "another",
    "because",
    "between",
    "country",
    "different",
    "important",
    "something",
    "government",
    "information",
    "development",
    "understanding",
    "responsibility",
};

// Words separated by single spaces, as many as fit in bytes; the same every run, so
// that a shorter text is the start of a longer one.
QByteArray ordinaryWords(qsizetype bytes)
{
    // The fixed seed makes the word sequence the same on every call.
    std::minstd_rand pick(16);
    QByteArray text;
    for (;;) {
        const char *word = words[pick() % std::size(words)];
        // The length counts the separating space except before the first word. At 998 bytes of a
        // 1,000-byte budget, a following "the" needs 4 more, so the text stops at 998 bytes, even
        // if a shorter later word would have fitted.
        const qsizetype length = qsizetype(std::strlen(word)) + (text.isEmpty() ? 0 : 1);
        if (text.size() + length > bytes)
            return text;
        if (!text.isEmpty())
            text += ' ';
        text += word;
    }
}

// "line 1" to "line <count>", one a line.
QByteArray shortLines(int count)
{
    // Each line is "line N" and a line feed. For 100,000 lines the digits add 488,895 bytes to
    // 600,000 fixed bytes, 1,088,895 in all.
    QByteArray text;
    for (int i = 1; i <= count; ++i)
        text += "line " + QByteArray::number(i) + '\n';
    return text;
}

// Both programs' figures on one line; figures[1] is figlet's when it is there.
void printFigures(const char *label, const std::vector<Figures> &figures)
{
    // figures[0] is always kavelo-banner's, because each caller puts its Command first; the figlet
    // columns appear only when a second entry exists.
    std::printf("  %-30s kavelo-banner %12s %12s", label, qPrintable(wallText(figures[0])),
                qPrintable(peakText(figures[0])));
    if (figures.size() > 1)
        std::printf(",  figlet %12s %12s", qPrintable(wallText(figures[1])), qPrintable(peakText(figures[1])));
    std::printf("\n");
}

void memoryTarget(const char *label, const Figures &banner)
{
    // A killed or failed run is NOT MET whatever peak it reached.
    const bool met = banner.going() && banner.peakMiB < memoryTargetMiB;
    std::printf("  %-30s kavelo-banner's peak memory %s (target under %.0f MiB) %s\n", label,
                qPrintable(peakText(banner)), memoryTargetMiB, verdict(met));
}

} // namespace

void longInputs()
{
    // An empty path means figlet is not on the search path; every later figlet step checks for
    // this.
    const QString figlet = QStandardPaths::findExecutable(QStringLiteral("figlet"));
    const QString banner = QStringLiteral(KAVELO_BANNER_PATH);

    std::printf("\nLong inputs, on standard input, output to /dev/null: wall time (median of up to 3 runs\n"
                "within a minute, taken in turn) and peak memory (the child's ru_maxrss); a run still\n"
                "going after %d s is killed.\n",
                limitSeconds);
    if (figlet.isEmpty())
        std::printf("  figlet is not installed: no comparison (Debian package figlet).\n");

    std::printf("One line of ordinary words, -w 80:\n");
    // commands[0] is kavelo-banner and commands[1], when present, is figlet: the order
    // printFigures and the verdicts below rely on.
    std::vector<Command> commands{{banner, {QStringLiteral("-w"), QStringLiteral("80")}}};
    if (!figlet.isEmpty())
        commands.push_back({figlet, {QStringLiteral("-w"), QStringLiteral("80")}});
    struct Length {
        const char *label;
        qsizetype bytes;
    };
    const Length lengths[] = {
        {"1,000 bytes", 1'000}, {"4,000 bytes", 4'000}, {"20,000 bytes", 20'000}, {"1 MiB (1,048,576 bytes)", 1 << 20}};
    std::vector<Figures> figures;
    for (const Length &length : lengths) {
        // The appended line feed ends the single line, so each input is at most its label's size
        // plus one byte.
        const InputFile input(ordinaryWords(length.bytes) + '\n');
        // figures is reassigned for each length, so after the loop it holds the 1 MiB figures that
        // the targets use.
        figures = measureInTurn(commands, input.path());
        printFigures(length.label, figures);
    }
    // The targets are for the longest.
    if (figlet.isEmpty()) {
        std::printf("  %-30s kavelo-banner's time against figlet's: not measured without figlet\n", "1 MiB");
    } else {
        // Both programs must have completed. Medians of 900 ms for kavelo-banner and 1,000 ms for
        // figlet meet the target; a killed figlet does not.
        const bool met =
            figures[0].going() && figures[1].going() && median(figures[0].walls) <= median(figures[1].walls);
        std::printf("  %-30s kavelo-banner %s, figlet %s (target within figlet's time) %s\n", "1 MiB",
                    qPrintable(wallText(figures[0])), qPrintable(wallText(figures[1])), verdict(met));
    }
    memoryTarget("1 MiB", figures[0]);

    constexpr int lineCount = 100'000;
    std::printf("100,000 short lines (\"line 1\" to \"line %d\"), no options:\n", lineCount);
    // The same Commands are reused with -w 80 removed; commands[1] exists only when figlet was
    // found.
    commands[0].arguments.clear();
    if (!figlet.isEmpty())
        commands[1].arguments.clear();
    const InputFile lines(shortLines(lineCount));
    figures = measureInTurn(commands, lines.path());
    printFigures("100,000 lines", figures);
    memoryTarget("100,000 lines", figures[0]);
}

void longDocuments()
{
    // 200,000 lines of 19 bytes each ("Kavelo banner line" and a line feed) make a 3,800,000-byte
    // input.
    constexpr int lineCount = 200'000;
    std::printf("\nDocuments of %d lines (\"Kavelo banner line\" each), no options: peak memory (the child's\n"
                "ru_maxrss) against the document's size; a run still going after %d s is killed.\n",
                lineCount, limitSeconds);
    QByteArray text;
    for (int i = 0; i < lineCount; ++i)
        text += "Kavelo banner line\n";
    const InputFile input(text);
    for (const char *format : {"html", "svg"}) {
        // A separate temporary file receives the document so that its size can be read after the
        // run.
        QTemporaryFile document;
        document.open();
        // Only kavelo-banner runs here, once per format, with no repeats.
        const Run run = runOnce({QStringLiteral(KAVELO_BANNER_PATH), {QStringLiteral("-E"), QLatin1String(format)}},
                                input.path(), document.fileName());
        // Converts bytes to MiB: a 31,457,280-byte document is 30 MiB, which raises the target to
        // 94 MiB.
        const double documentMiB = double(document.size()) / (1 << 20);
        const bool met = !run.killed && !run.failed && run.peakMiB < memoryTargetMiB + documentMiB;
        std::printf("  -E %-4s %s: %s, peak %s%.1f MiB, document %.1f MiB (target under %.0f MiB plus the "
                    "document) %s\n",
                    format,
                    run.killed   ? "killed"
                    : run.failed ? "failed"
                                 : "exited 0",
                    qPrintable(QString::asprintf("%.1f s", run.wallMs / 1000)), run.killed ? ">" : "", run.peakMiB,
                    documentMiB, memoryTargetMiB, verdict(met));
    }
}

namespace {

// Resident memory of a process, in KiB, from /proc; -1 once it is gone.
qint64 residentKiB(qint64 pid)
{
    // The file cannot be opened once the process is gone, which gives -1.
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

} // namespace

void endlessInputMemory()
{
    // Long enough for a line's worth of memory kept each time to add up.
    constexpr int seconds = 60;
    constexpr int settleSeconds = 5;
    constexpr double growthTargetMiB = 2;
    std::printf("\nEndless input: yes | kavelo-banner -w 80 for %d s after %d s to settle, output to\n"
                "/dev/null; resident memory (VmRSS) at the start and the end of the %d s:\n",
                seconds, settleSeconds, seconds);
    QProcess yes;
    QProcess banner;
    // The pipe is set up before either process starts, so yes writes straight into kavelo-banner's
    // input.
    yes.setStandardOutputProcess(&banner);
    banner.setStandardOutputFile(QProcess::nullDevice());
    banner.setStandardErrorFile(QProcess::nullDevice());
    yes.start(QStringLiteral("yes"), QStringList());
    banner.start(QStringLiteral(KAVELO_BANNER_PATH), {QStringLiteral("-w"), QStringLiteral("80")});
    if (!yes.waitForStarted() || !banner.waitForStarted()) {
        std::printf("  yes or kavelo-banner did not start\n");
        return;
    }
    // Readings begin only after the settle time, so start-up allocation does not count as growth;
    // both readings use the same process id.
    QThread::sleep(settleSeconds);
    const qint64 start = residentKiB(banner.processId());
    QThread::sleep(seconds);
    const qint64 end = residentKiB(banner.processId());
    // Both processes are killed and reaped before the figures are printed, so neither outlives the
    // section.
    yes.kill();
    banner.kill();
    yes.waitForFinished();
    banner.waitForFinished();
    // A reading of -1 means the banner's /proc status could not be read or had no VmRSS line;
    // either is reported as an early end.
    if (start < 0 || end < 0) {
        std::printf("  kavelo-banner ended early (target growth under %.0f MiB) NOT MET\n", growthTargetMiB);
        return;
    }
    // Converts KiB to MiB: 20,480 KiB at the start and 21,504 KiB at the end give 1.00 MiB of
    // growth, under the 2 MiB target.
    const double growthMiB = double(end - start) / 1024;
    std::printf("  start %.1f MiB, end %.1f MiB, growth %+.2f MiB (target under %.0f MiB) %s\n", start / 1024.0,
                end / 1024.0, growthMiB, growthTargetMiB, verdict(growthMiB < growthTargetMiB));
}

namespace {

// Targets for the lines with no break opportunity: a fixed time for the bidi and combining-mark
// lines, and a multiple of figlet's time for the 1 MiB line of one letter.
constexpr double unbreakableTargetMs = 2000;
constexpr double againstFigletTarget = 2;

// count code points taken from `from` in turn, as UTF-8, and a line feed.
QByteArray cycled(const std::vector<char32_t> &from, int count)
{
    // Takes from[i % from.size()], wrapping around the list: {a, U+0301} with count 4 gives a,
    // U+0301, a, U+0301 and a line feed. The count is of code points, not bytes. In UTF-8 each
    // bidi control takes three bytes, so 100,000 of them make 300,001 bytes with the line feed.
    std::u32string text;
    for (int i = 0; i < count; ++i)
        text += from[std::size_t(i) % from.size()];
    return QString::fromStdU32String(text).toUtf8() + '\n';
}

} // namespace

void unbreakableLines()
{
    const QString figlet = QStandardPaths::findExecutable(QStringLiteral("figlet"));
    std::printf("\nLines with no break opportunity, -w 80, on standard input:\n");
    std::vector<Command> commands{{QStringLiteral(KAVELO_BANNER_PATH), {QStringLiteral("-w"), QStringLiteral("80")}}};
    if (!figlet.isEmpty())
        commands.push_back({figlet, {QStringLiteral("-w"), QStringLiteral("80")}});

    // 1,048,576 bytes of the letter a and a line feed: one line with nothing to break at.
    const InputFile letters(QByteArray(1 << 20, 'a') + '\n');
    std::vector<Figures> figures = measureInTurn(commands, letters.path());
    printFigures("1 MiB of a", figures);
    if (figlet.isEmpty()) {
        std::printf("  %-30s kavelo-banner's time against figlet's: not measured without figlet\n", "1 MiB of a");
    } else {
        // The factor scales figlet's median: 800 ms for figlet allows kavelo-banner up to 1,600
        // ms.
        const bool met = figures[0].going() && figures[1].going()
                         && median(figures[0].walls) <= againstFigletTarget * median(figures[1].walls);
        std::printf("  %-30s kavelo-banner %s, figlet %s (target within %.0fx figlet's time) %s\n", "1 MiB of a",
                    qPrintable(wallText(figures[0])), qPrintable(wallText(figures[1])), againstFigletTarget,
                    verdict(met));
    }

    // Embeddings, overrides, isolates and their ends, mixed; each a cluster of its own.
    const std::vector<char32_t> controls{0x202A, 0x202B, 0x202C, 0x202D, 0x202E, 0x2066, 0x2067, 0x2068, 0x2069};
    // Pairs each control with a preceding a, 18 code points in all, so cycling them alternates
    // letters and controls.
    std::vector<char32_t> betweenLetters;
    for (char32_t control : controls)
        betweenLetters.insert(betweenLetters.end(), {U'a', control});
    constexpr int count = 100'000; // characters
    const struct {
        const char *label;
        QByteArray line;
    } lines[] = {
        {"100,000 bidi controls", cycled(controls, count)},
        {"100,000: letters and bidi controls in turn", cycled(betweenLetters, count)},
        {"100,000: a and U+0301 in turn", cycled({U'a', 0x0301}, count)},
    };
    // figlet is dropped from commands here; only kavelo-banner is timed on these lines.
    commands.resize(1);
    for (const auto &line : lines) {
        const InputFile input(line.line);
        figures = measureInTurn(commands, input.path());
        // The 2,000 ms target is printed as 2 s.
        const bool met = figures[0].going() && median(figures[0].walls) <= unbreakableTargetMs;
        std::printf("  %-42s kavelo-banner %12s %12s (target under %.0f s) %s\n", line.label,
                    qPrintable(wallText(figures[0])), qPrintable(peakText(figures[0])), unbreakableTargetMs / 1000,
                    verdict(met));
    }
}

namespace {

// The first inked row must come within 10 s and each measured line's row within 5 s; the same 5 s
// bounds each write.
constexpr int firstRowLimitMs = 10'000;
constexpr int lineLimitMs = 5'000;
// Output is taken as complete once none has come for this long.
constexpr int quietMs = 200;

// What a child writes, read row by row with time limits.
class RowReader {
public:
    // The QProcess is held by reference, so it must outlive the reader.
    explicit RowReader(QProcess &child) : process(child) {}

    // Waits up to limitMs for a row with ink, a character other than a space; false
    // when the time ran out or the output ended first.
    bool waitForInkedRow(int limitMs)
    {
        QElapsedTimer timer;
        timer.start();
        for (;;) {
            // Rows are taken from pending one line feed at a time; a partial row stays there until
            // the rest arrives. A row of only spaces and carriage returns counts as blank and is
            // dropped, so "   \r" is skipped while "  x" returns true. Rows after the inked one
            // stay in pending.
            for (qsizetype end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n')) {
                const QByteArray row = pending.left(end);
                pending.remove(0, end + 1);
                if (std::any_of(row.begin(), row.end(), [](char c) { return c != ' ' && c != '\r'; }))
                    return true;
            }
            // The limit covers the whole wait, not each read: with 5,000 ms allowed and 4,800
            // elapsed, the next read waits at most 200 ms.
            const int left = limitMs - int(timer.elapsed());
            if (left <= 0 || !readSome(left))
                return false;
        }
    }

    // Reads and drops output until none has come for quietMs, or it ended.
    void drain()
    {
        // Stops at the first 200 ms gap. Clearing pending then drops the rest of the banner's
        // rows, so the next waitForInkedRow cannot return on rows of an earlier line.
        while (readSome(quietMs)) {
        }
        pending.clear();
    }

private:
    // Adds what comes within limitMs to pending; false when nothing came.
    bool readSome(int limitMs)
    {
        // Output already buffered is taken without waiting, since waitForReadyRead waits only for
        // new data.
        if (process.bytesAvailable() == 0 && !process.waitForReadyRead(limitMs))
            return false;
        pending += process.readAllStandardOutput();
        return true;
    }

    QProcess &process;
    QByteArray pending;
};

bool send(QProcess &process, int number)
{
    // Each line is "line N" and a line feed. The result is true only when all of it was queued and
    // then written within 5 s.
    const QByteArray line = "line " + QByteArray::number(number) + '\n';
    return process.write(line) == line.size() && process.waitForBytesWritten(lineLimitMs);
}

} // namespace

void streamingLatency()
{
    // 11 measured lines give an odd count, so the median is the sixth latency in sorted order.
    constexpr int lines = 11;
    std::printf("\nStreaming: kavelo-banner on a pipe; once the banner of a first line has come, the time from\n"
                "writing a line to the first row of its banner with ink, over %d lines:\n",
                lines);
    QProcess banner;
    banner.setStandardErrorFile(QProcess::nullDevice());
    banner.start(QStringLiteral(KAVELO_BANNER_PATH), QStringList());
    // The reader is created before the start check, but it reads only after a line has been sent.
    RowReader output(banner);

    if (!banner.waitForStarted()) {
        std::printf("  kavelo-banner did not start\n");
        return;
    }
    QElapsedTimer first;
    first.start();
    // The first line's banner is not measured; it only shows whether output comes before the input
    // ends.
    if (!send(banner, 1) || !output.waitForInkedRow(firstRowLimitMs)) {
        // Nothing yet: end the input and see whether the rows come then.
        const double waitedMs = elapsedMs(first);
        // Closing the input tells apart a program that holds its rows until end of input from one
        // that writes none at all.
        banner.closeWriteChannel();
        QElapsedTimer timer;
        timer.start();
        if (output.waitForInkedRow(firstRowLimitMs))
            std::printf("  no row before end of input (none %.1f s after the first line; the first %.1f ms after "
                        "input ended) (target within %.0f ms) NOT MET\n",
                        waitedMs / 1000, elapsedMs(timer), latencyTargetMs);
        else
            std::printf("  no row within %d s of the first line, nor of the end of input (target within %.0f ms) "
                        "NOT MET\n",
                        firstRowLimitMs / 1000, latencyTargetMs);
    } else {
        // The rest of the first banner is dropped so that the measured lines start from an empty
        // buffer.
        output.drain();
        std::vector<double> latencies;
        for (int i = 0; i < lines; ++i) {
            QElapsedTimer timer;
            timer.start();
            // The timer starts before the write, so each latency includes writing the line; lines
            // are numbered from 12345 upward. Measuring stops at the first line that fails.
            if (!send(banner, 12345 + i) || !output.waitForInkedRow(lineLimitMs))
                break;
            latencies.push_back(elapsedMs(timer));
            output.drain();
        }
        if (int(latencies.size()) < lines) {
            // latencies.size() + 1 is the 1-based number of the line that got no row.
            std::printf("  no row within %d s of measured line %zu (target within %.0f ms) NOT MET\n",
                        lineLimitMs / 1000, latencies.size() + 1, latencyTargetMs);
        } else {
            const double middle = median(latencies);
            const auto [least, most] = std::minmax_element(latencies.begin(), latencies.end());
            std::printf("  first row of a line's banner: median %.1f ms (least %.1f, most %.1f) "
                        "(target within %.0f ms) %s\n",
                        middle, *least, *most, latencyTargetMs, verdict(middle <= latencyTargetMs));
        }
    }
    // Ending the input lets kavelo-banner exit by itself; it is killed only if it has not finished
    // within 10 s.
    banner.closeWriteChannel();
    if (!banner.waitForFinished(firstRowLimitMs)) {
        banner.kill();
        banner.waitForFinished();
    }
}
