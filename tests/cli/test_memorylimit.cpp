#include "tests/support/htmlpre.h"
#include "tests/support/sanitizers.h"
#include "tests/support/svgpixels.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTest>

#include <sys/resource.h>

namespace {

constexpr qint64 mebibyte = 1 << 20;

// How a run ended: its exit code, or -1 when a signal ended it or it ran out of time.
struct Ended {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs the real kavelo-banner with its address space limited to bytes (0: not limited).
Ended runWithin(qint64 bytes, const QStringList &arguments, const QByteArray &input = {})
{
    QProcess process;
    process.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    if (bytes > 0) {
        process.setChildProcessModifier([bytes] {
            const rlimit limit{rlim_t(bytes), rlim_t(bytes)};
            setrlimit(RLIMIT_AS, &limit);
        });
    }
    process.start(QStringLiteral(KAVELO_BANNER_PATH), arguments);
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(240000) || process.exitStatus() != QProcess::NormalExit)
        return {-1, process.readAllStandardOutput(), process.readAllStandardError()};
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

// Liberation Mono at 10 px in ordinary mode, '#' for ink and '.' for paper: the
// text rows are the pixels.
const QStringList ordinaryDots{QStringLiteral("-f"),           QStringLiteral("Liberation Mono"),
                               QStringLiteral("--pixel-size"), QStringLiteral("10"),
                               QStringLiteral("-m"),           QStringLiteral("ordinary"),
                               QStringLiteral("--dot"),        QStringLiteral("#"),
                               QStringLiteral("--space"),      QStringLiteral(".")};

// The picture's pixels as rows of '#' for ink and '.' for none, without a
// string for each pixel, which thousands of lines would make too many.
QStringList inkRows(const kavelo::test::ParsedSvg &svg)
{
    QStringList rows(svg.viewBox.height(), QString(svg.viewBox.width(), u'.'));
    for (const auto &[rect, fill] : svg.rects) {
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            rows[y].replace(rect.left(), rect.width(), QString(rect.width(), u'#'));
    }
    return rows;
}

} // namespace

// kavelo-banner in little memory: a process whose address space is limited, as
// `ulimit -v` or a container limits it.
class TestMemoryLimit : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (addressSanitizer)
            QSKIP("AddressSanitizer needs more address space than any limit here leaves.");
    }

    // Thousands of lines make a whole document within a quarter of a gibibyte: its
    // rows those of the text banner, its title the first line.
    void manyLinesInLittleMemory_data()
    {
        QTest::addColumn<QString>("format");
        QTest::newRow("html") << QStringLiteral("html");
        QTest::newRow("svg") << QStringLiteral("svg");
    }
    void manyLinesInLittleMemory()
    {
        QFETCH(QString, format);
        QByteArray input;
        for (int i = 0; i < 3000; ++i)
            input += "Kavelo banner line\n";
        const Ended plain = runWithin(0, ordinaryDots, input);
        QCOMPARE(plain.exitCode, 0);
        QStringList rows = QString::fromUtf8(plain.out).split(u'\n');
        rows.removeLast(); // after the last row's end

        const Ended document =
            runWithin(256 * mebibyte, ordinaryDots + QStringList{QStringLiteral("-E"), format}, input);
        QCOMPARE(document.err, QByteArray());
        QCOMPARE(document.exitCode, 0);
        if (format == QLatin1String("html")) {
            const std::optional<kavelo::test::ParsedPre> pre = kavelo::test::parsePre(QString::fromUtf8(document.out));
            QVERIFY(pre);
            QCOMPARE(pre->text, QString::fromUtf8(plain.out));
            return;
        }
        const std::optional<kavelo::test::ParsedSvg> svg = kavelo::test::parseSvg(QString::fromUtf8(document.out));
        QVERIFY(svg);
        QCOMPARE(svg->title, QStringLiteral("Kavelo banner line"));
        for (QString &row : rows)
            row = row.leftJustified(svg->viewBox.width(), u'.');
        QCOMPARE(inkRows(*svg), rows);
    }

    // Text output keeps nothing of the lines once written: 100,000 lines of 200
    // characters, some 40 MiB kept as text, go through in the memory the program
    // takes for one.
    void textKeepsNoLine()
    {
        const QByteArray input = (QByteArray(200, 'x') + '\n').repeated(100'000);
        const Ended ended = runWithin(112 * mebibyte, {QStringLiteral("--pixel-size"), QStringLiteral("1")}, input);
        QCOMPARE(ended.err, QByteArray());
        QCOMPARE(ended.exitCode, 0);
        QVERIFY(ended.out.count('\n') >= 100'000);
    }

    // Memory that runs out, wherever it does, ends the run with status 1 and says
    // so; never a status of 0, never a signal.
    void outOfMemoryFails_data()
    {
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("a colour emoji at 12000 points")
            << 4096 * mebibyte
            << QStringList{QStringLiteral("-f"), QStringLiteral("Noto Color Emoji"), QStringLiteral("-s"),
                           QStringLiteral("12000"), QStringLiteral("\U0001F600")};
        for (const char *format : {"text", "html", "svg"}) {
            QTest::addRow("%s: a line at 3000 points", format)
                << 256 * mebibyte
                << QStringList{QStringLiteral("-E"), QLatin1String(format), QStringLiteral("-s"),
                               QStringLiteral("3000"), QStringLiteral("Kavelo")};
        }
    }
    void outOfMemoryFails()
    {
        QFETCH(qint64, limit);
        QFETCH(QStringList, arguments);
        const Ended ended = runWithin(limit, arguments);
        QCOMPARE(ended.exitCode, 1);
        static const QRegularExpression said(
            QStringLiteral("^kavelo-banner: .*(out of memory|not enough system resources).*\\.\n$"));
        QVERIFY2(said.match(QString::fromUtf8(ended.err)).hasMatch(), ended.err.constData());
    }
};

QTEST_GUILESS_MAIN(TestMemoryLimit)
#include "test_memorylimit.moc"
