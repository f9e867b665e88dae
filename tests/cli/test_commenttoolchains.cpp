#include "tests/cli/runbanner.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

// Banners in comment marks, set in small programs of their languages and run by
// the languages' own tools: a banner in every FIGlet font installed, and ordinary
// banners drawn with dot strings that hold the sequences that end, open or carry
// on comments. After each banner the program counts one statement, and at the
// end prints the count; a banner that broke out of its comment shows as an error
// or a count short. A banner refused must say which row and style.

namespace {

// A program of one language: what comes before the banners, after each, and at
// the end (printing "kept N"); the shell commands that build and run it in its
// folder, each of which must print the count.
struct Toolchain {
    const char *style;
    const char *file;
    const char *before;
    const char *each;
    const char *after;
    QStringList programs;
    QStringList commands;
};

const QList<Toolchain> &toolchains()
{
    // The C++ program is C too: as C11 the compiler reads trigraphs as well.
    static const QList<Toolchain> all{
        {"c",
         "banners.c",
         "#include <stdio.h>\nint main(void)\n{\n    int n = 0;\n",
         "    ++n;\n",
         "    printf(\"kept %d\\n\", n);\n    return 0;\n}\n",
         {QStringLiteral("gcc")},
         {QStringLiteral("gcc -std=c11 -pedantic -Wall -Werror -o c banners.c && ./c")}},
        {"cpp",
         "banners.cpp",
         "#include <stdio.h>\nint main(void)\n{\n    int n = 0;\n",
         "    ++n;\n",
         "    printf(\"kept %d\\n\", n);\n    return 0;\n}\n",
         {QStringLiteral("g++"), QStringLiteral("gcc")},
         {QStringLiteral("g++ -std=c++17 -Wall -Werror -o cpp banners.cpp && ./cpp"),
          QStringLiteral("gcc -std=c11 -Wall -Werror -x c -o c11 banners.cpp && ./c11")}},
        {"shell",
         "banners.sh",
         "n=0\n",
         "n=$((n + 1))\n",
         "echo \"kept $n\"\n",
         {QStringLiteral("sh")},
         {QStringLiteral("sh banners.sh")}},
        {"shell",
         "banners.mk",
         "N :=\n",
         "N += x\n",
         "all:\n\t@echo kept $(words $(N))\n",
         {QStringLiteral("make")},
         {QStringLiteral("make -s -f banners.mk")}},
        {"python",
         "banners.py",
         "n = 0\n",
         "n += 1\n",
         "print(f'kept {n}')\n",
         {QStringLiteral("python3")},
         {QStringLiteral("python3 banners.py")}},
        {"html",
         "banners.xml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<r>\n",
         "<i/>\n",
         "</r>\n",
         {QStringLiteral("xmllint")},
         {QStringLiteral("xmllint --xpath 'concat(\"kept \", count(//i))' banners.xml && echo")}},
        {"lua",
         "banners.lua",
         "local n = 0\n",
         "n = n + 1\n",
         "print('kept ' .. n)\n",
         {QStringLiteral("lua5.4")},
         {QStringLiteral("lua5.4 banners.lua")}},
        {"ocaml",
         "banners.ml",
         "let n = ref 0\n",
         "let () = incr n\n",
         "let () = Printf.printf \"kept %d\\n\" !n\n",
         {QStringLiteral("ocaml")},
         {QStringLiteral("ocaml banners.ml")}},
    };
    return all;
}

QStringList figletFonts()
{
    QStringList fonts;
    const QDir folder(QStringLiteral("/usr/share/figlet"));
    for (const QString &name : folder.entryList({QStringLiteral("*.flf"), QStringLiteral("*.tlf")}, QDir::Files))
        fonts << folder.filePath(name);
    return fonts;
}

// Each font's glyphs for the characters that mark comments, and a word.
const QStringList texts{QStringLiteral("Kavelo"), QStringLiteral("(*\"{|--!> \\*/]]-}|#' x\\")};

// Dot strings that hold what ends, opens or carries on a comment somewhere.
const QStringList hostileDots{
    QStringLiteral("*)"),   QStringLiteral("(*"),   QStringLiteral("\""),      QStringLiteral("{|"),
    QStringLiteral("{id|"), QStringLiteral("--"),   QStringLiteral("--!>"),    QStringLiteral("-->"),
    QStringLiteral("\\"),   QStringLiteral("*/"),   QStringLiteral("/*"),      QStringLiteral("]]"),
    QStringLiteral("--[["), QStringLiteral("-}"),   QStringLiteral("{-"),      QStringLiteral("|#"),
    QStringLiteral("#|"),   QStringLiteral("?\?/"), QStringLiteral("\\u000a"), QStringLiteral("'"),
    QStringLiteral("%~"),   QStringLiteral("^"),    QStringLiteral("$("),      QStringLiteral("\x1b"),
};

// The characters Unicode ends a line at, which no dot or space string may hold.
const QStringList lineBreaks{QStringLiteral("\n"),     QStringLiteral("\r"),     QStringLiteral("\u0085"),
                             QStringLiteral("\u2028"), QStringLiteral("\u2029"), QStringLiteral("\v"),
                             QStringLiteral("\f")};

const QStringList ordinary{
    QStringLiteral("-f"), QStringLiteral("Liberation Mono"), QStringLiteral("--pixel-size"), QStringLiteral("12"),
    QStringLiteral("-m"), QStringLiteral("ordinary"),        QStringLiteral("--space"),      QStringLiteral(" ")};

// Runs the real kavelo-banner for each command line, a few at a time, as most of
// each run is spent starting up.
QList<Finished> runAll(const QList<QStringList> &runs)
{
    constexpr qsizetype together = 8;
    QList<Finished> finished;
    for (qsizetype from = 0; from < runs.size(); from += together) {
        std::vector<std::unique_ptr<QProcess>> batch;
        for (qsizetype at = from; at < std::min(from + together, runs.size()); ++at) {
            batch.push_back(std::make_unique<QProcess>());
            batch.back()->start(QStringLiteral(KAVELO_BANNER_PATH), runs[at]);
            batch.back()->closeWriteChannel();
        }
        for (const std::unique_ptr<QProcess> &process : batch) {
            if (!process->waitForFinished(120000) || process->exitStatus() != QProcess::NormalExit)
                finished << Finished{};
            else
                finished << Finished{process->exitCode(), process->readAllStandardOutput(),
                                     process->readAllStandardError()};
        }
    }
    return finished;
}

// Runs the program in its folder; what it printed, or why it failed.
QByteArray built(const QString &folder, const QString &command)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("sh"), {QStringLiteral("-c"), command});
    if (!process.waitForFinished(300000) || process.exitStatus() != QProcess::NormalExit)
        return "did not finish";
    const QByteArray out = process.readAll();
    return process.exitCode() == 0 ? out : "exit " + QByteArray::number(process.exitCode()) + ": " + out.left(4000);
}

} // namespace

class TestCommentToolchains : public QObject {
    Q_OBJECT

private slots:
    void banners_data()
    {
        QTest::addColumn<int>("toolchain");
        for (int at = 0; at < toolchains().size(); ++at)
            QTest::addRow("%s", toolchains()[at].file) << at;
    }
    void banners()
    {
        QFETCH(int, toolchain);
        const Toolchain &language = toolchains()[toolchain];
        for (const QString &program : language.programs) {
            if (QStandardPaths::findExecutable(program).isEmpty())
                QSKIP(qPrintable(program + QStringLiteral(" is not installed: tools/setup-debian.sh test")));
        }
        const QStringList fonts = figletFonts();
        if (fonts.isEmpty())
            QSKIP("no FIGlet fonts in /usr/share/figlet");
        const QString style = QString::fromLatin1(language.style);
        const QStringList comment{QStringLiteral("--comment"), style};
        QList<QStringList> runs;
        for (const QString &font : fonts) {
            for (const QString &text : texts)
                runs << comment + QStringList{QStringLiteral("-f"), font, text};
        }
        for (const QString &dot : hostileDots)
            runs << comment + ordinary + QStringList{QStringLiteral("--dot"), dot, QStringLiteral("Hi")};
        const QList<Finished> finished = runAll(runs);

        const QRegularExpression refusal(QStringLiteral("^kavelo-banner: --comment %1: row \\d+ of the banner, "
                                                        "\"[^\\n]*\", holds [^\\n]+: [^\\n]+\\.\\n$")
                                             .arg(style));
        QByteArray source = language.before;
        int kept = 0;
        for (qsizetype at = 0; at < runs.size(); ++at) {
            const Finished &run = finished[at];
            const QString shown = runs[at].join(u' ');
            if (run.exitCode == 1) {
                QVERIFY2(refusal.match(QString::fromUtf8(run.err)).hasMatch(),
                         qPrintable(shown + QStringLiteral(": ") + QString::fromUtf8(run.err)));
                QCOMPARE(run.out, QByteArray());
                continue;
            }
            QVERIFY2(run.exitCode == 0 && run.err.isEmpty(), qPrintable(shown + u' ' + QString::fromUtf8(run.err)));
            QVERIFY2(!run.out.isEmpty(), qPrintable(shown));
            source += run.out + language.each;
            ++kept;
        }
        source += language.after;
        // Most banners must make it into the program, or it proves little.
        QVERIFY2(kept > runs.size() / 2, qPrintable(QStringLiteral("%1 of %2 written").arg(kept).arg(runs.size())));

        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QFile file(folder.filePath(QString::fromLatin1(language.file)));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(source) == source.size());
        file.close();
        for (const QString &command : language.commands) {
            const QByteArray printed = built(folder.path(), command);
            QVERIFY2(printed.trimmed().endsWith("kept " + QByteArray::number(kept)),
                     qPrintable(command + QStringLiteral(": ") + QString::fromUtf8(printed)));
        }
    }

    // A line break in either string would end any line comment: refused at once,
    // as the usage is wrong, with nothing written.
    void lineBreaksRefused_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("text");
        for (const QString &lineBreak : lineBreaks) {
            const QByteArray code = QByteArray::number(lineBreak.at(0).unicode(), 16);
            QTest::addRow("--dot with U+%s", code.constData()) << QStringLiteral("--dot") << u'x' + lineBreak;
            QTest::addRow("--space with U+%s", code.constData()) << QStringLiteral("--space") << lineBreak;
        }
    }
    void lineBreaksRefused()
    {
        QFETCH(QString, option);
        QFETCH(QString, text);
        const Finished run = runBanner(
            ordinary
            + QStringList{QStringLiteral("--comment"), QStringLiteral("cpp"), option, text, QStringLiteral("Hi")});
        QCOMPARE(run.exitCode, 2);
        QCOMPARE(run.out, QByteArray());
        QVERIFY2(run.err.startsWith("kavelo-banner: " + option.toUtf8() + ": the string holds a line break"),
                 run.err.constData());
    }
};

QTEST_GUILESS_MAIN(TestCommentToolchains)
#include "test_commenttoolchains.moc"
