// Single-line banners for a table of texts, faces, sizes, styles and modes, held
// byte for byte in tests/data/identity.txt: the window's refresh path and
// kavelo-banner (the text as TEXT words, with and without --crlf) must both still
// make exactly them.
//
// The file is written by this test, from the window's refresh path. Remake it
// only when banners are meant to change, and read its diff:
//     KAVELO_IDENTITY_RECORD=1 QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 build/tests/cli/test_identity
// The run then checks both paths against what it wrote, which shows that
// kavelo-banner agrees with the window on every case.

#include "compose/makebanner.h"
#include "draw/bannerfont.h"
#include "draw/fontcontext.h"
#include "draw/workbitmap.h"
#include "engine/bannerrequest.h"
#include "tests/support/fakeoutputs.h"

#include <QFile>
#include <QFontInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <memory>
#include <vector>

using namespace kavelo;

Q_DECLARE_METATYPE(kavelo::BannerRequest)

namespace {

struct Case {
    QString name; // kavelo-banner's arguments as a shell takes them
    QStringList arguments;
    BannerRequest request;
};

struct Face {
    const char *name;
    const char *drawnIn; // the family fontconfig gives for the name
};
const Face faces[] = {
    {"DejaVu Sans", "DejaVu Sans"}, {"Liberation Serif", "Liberation Serif"}, {"IPAGothic", "IPAGothic"},
    {"Arial", "Liberation Sans"},   {"DejaVu Sans Mono", "DejaVu Sans Mono"},
};

struct Mode {
    QStringList arguments;
    BannerMode mode;
    int bytesPerEightPixels; // of banner text, for the budget below
    // Ordinary mode's strings when not the window's and kavelo-banner's own.
    QString dot = {};
    QString space = {};
};

struct Style {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
};

// A case is left out when its banner would come to more than this, reckoning each
// character of the text as a square of the pixel height: large sizes go with the
// short texts and the modes that put many pixels in a character, and the file
// stays small.
constexpr qint64 mostBytes = 16 * 1024;

// An argument as a shell takes it back: quoted unless it is plain.
QString shellWord(const QString &word)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9.,/=+-]+$"));
    return plain.match(word).hasMatch() ? word : QLatin1Char('\'') + word + QLatin1Char('\'');
}

// Every text in every mode at every size that the budget allows; the face, the
// trimming and the style turn with the indexes, so that each face meets every
// text, mode and size.
QList<Case> identityCases()
{
    const QString texts[] = {
        QStringLiteral("Kavelo"),
        QStringLiteral("gjpqy"),
        QStringLiteral("(1+2)=3, 45%!"),
        QStringLiteral("\u6F22\u5B57\u304B\u306A\u30AB\u30CA"),
        QStringLiteral("Kavelo \u6F22\u5B57 v1.1"),
        QStringLiteral("Q"),
        QStringLiteral("   "),
        QStringLiteral("The quick brown fox jumps over the lazy dog."),
    };
    const QStringList ordinary{QStringLiteral("-m"), QStringLiteral("ordinary")};
    const Mode modes[] = {
        {{}, CompactMode, 4},
        {ordinary, OrdinaryMode, 24},
        {ordinary
             + QStringList{QStringLiteral("--dot"), QStringLiteral("#"), QStringLiteral("--space"),
                           QStringLiteral(".")},
         OrdinaryMode, 8, QStringLiteral("#"), QStringLiteral(".")},
        {ordinary
             + QStringList{QStringLiteral("--dot"), QStringLiteral("[]"), QStringLiteral("--space"),
                           QStringLiteral(" .")},
         OrdinaryMode, 16, QStringLiteral("[]"), QStringLiteral(" .")},
        {{QStringLiteral("-m"), QStringLiteral("half")}, HalfBlockMode, 12},
        {{QStringLiteral("-m"), QStringLiteral("quadrant")}, QuadrantMode, 6},
        {{QStringLiteral("-m"), QStringLiteral("braille")}, BrailleMode, 3},
    };
    // 50 points is 67 pixels, beyond the sizes Qt's own glyph cache serves.
    const int pointSizes[] = {8, 12, 20, 40, 50};
    const Style styles[] = {
        {.bold = true}, {.italic = true}, {.underline = true}, {.strikeOut = true}, {true, true, true, true}};
    constexpr int styleTurn = 12; // most rows plain

    QList<Case> cases;
    for (int t = 0; t < int(std::size(texts)); ++t) {
        for (int m = 0; m < int(std::size(modes)); ++m) {
            for (int s = 0; s < int(std::size(pointSizes)); ++s) {
                const QString &text = texts[t];
                const Mode &mode = modes[m];
                const int points = pointSizes[s];
                const int pixels = pointsToPixelHeight(points, 96);
                if (text.size() * pixels * pixels * mode.bytesPerEightPixels / 8 > mostBytes)
                    continue;
                const Face &face = faces[(t + m + s) % std::size(faces)];
                const bool trim = (t + m + s) % 2 == 0;
                const int styleIndex = (3 * t + 2 * m + s) % styleTurn;
                const Style style = styleIndex < int(std::size(styles)) ? styles[styleIndex] : Style();

                Case made;
                BannerRequest &request = made.request;
                request.text = text;
                request.font = {.face = QString::fromUtf8(face.name),
                                .pixelHeight = pixels,
                                .bold = style.bold,
                                .italic = style.italic,
                                .underline = style.underline,
                                .strikeOut = style.strikeOut};
                request.sizeText = QString::number(points);
                request.modeIndex = mode.mode;
                if (!mode.dot.isEmpty()) {
                    request.dot = mode.dot;
                    request.space = mode.space;
                }
                request.trim = trim;

                QStringList &arguments = made.arguments;
                arguments << QStringLiteral("-f") << request.font.face << QStringLiteral("-s") << request.sizeText;
                const std::pair<bool, const char *> flags[] = {{style.bold, "--bold"},
                                                               {style.italic, "--italic"},
                                                               {style.underline, "--underline"},
                                                               {style.strikeOut, "--strikeout"},
                                                               {!trim, "--no-trim"}};
                for (const auto &[set, flag] : flags)
                    if (set)
                        arguments << QString::fromLatin1(flag);
                arguments << mode.arguments;
                QStringList shown;
                for (const QString &argument : std::as_const(arguments))
                    shown << shellWord(argument);
                made.name = shown.join(QLatin1Char(' ')) + QLatin1Char(' ') + shellWord(text);
                // TEXT as words, which kavelo-banner joins with one space each.
                arguments << text.split(QLatin1Char(' '));
                cases << made;
            }
        }
    }
    return cases;
}

// The window's side: the banner box as one refresh writes it, and the bitmap the
// window keeps from one refresh to the next. The only place this test calls the
// engine.
class Window {
public:
    QString banner(const BannerRequest &request)
    {
        outputs.bannerText.clear();
        UpdateBanner(request, bitmap, fonts, outputs);
        return outputs.bannerText;
    }

private:
    WorkBitmap bitmap;
    FontContext fonts;
    test::FakeOutputs outputs;
};

const QString recordedFile = QStringLiteral(KAVELO_IDENTITY_FILE);
const QByteArray caseMark = "== ";

QByteArray withLineEnds(const QList<QByteArray> &rows, const QByteArray &lineEnd)
{
    QByteArray text;
    for (const QByteArray &row : rows)
        text += row + lineEnd;
    return text;
}

struct Finished {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs the real kavelo-banner with each list of arguments at once.
QList<Finished> runBanners(const QList<QStringList> &argumentLists)
{
    std::vector<std::unique_ptr<QProcess>> processes;
    for (const QStringList &arguments : argumentLists) {
        processes.push_back(std::make_unique<QProcess>());
        processes.back()->start(QStringLiteral(KAVELO_BANNER_PATH), arguments);
        processes.back()->closeWriteChannel();
    }
    QList<Finished> finished;
    for (const auto &process : processes) {
        if (!process->waitForFinished(120000) || process->exitStatus() != QProcess::NormalExit)
            finished << Finished();
        else
            finished << Finished{process->exitCode(), process->readAllStandardOutput(),
                                 process->readAllStandardError()};
    }
    return finished;
}

} // namespace

class TestIdentity : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        for (const Face &face : faces)
            QVERIFY2(QFontInfo(QFont(QString::fromUtf8(face.name))).family() == QString::fromUtf8(face.drawnIn),
                     face.name);
        if (qEnvironmentVariableIsSet("KAVELO_IDENTITY_RECORD"))
            record();
        if (QTest::currentTestFailed())
            return;

        QFile file(recordedFile);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(recordedFile));
        QList<QByteArray> lines = file.readAll().split('\n');
        QVERIFY2(lines.takeLast().isEmpty(), "the file's last line has no line feed");
        QByteArray name;
        for (const QByteArray &line : std::as_const(lines)) {
            if (line.startsWith(caseMark)) {
                name = line.mid(caseMark.size());
                QVERIFY2(!banners.contains(name), name.constData());
                recordedNames << name;
                banners[name];
            } else if (!name.isEmpty()) {
                banners[name] << line;
            } else {
                QVERIFY2(line.startsWith("# "), line.constData());
            }
        }
    }

    // The file holds the table's cases, in its order, and no others.
    void recordedCasesAreTheTable()
    {
        QList<QByteArray> names;
        for (const Case &identity : identityCases())
            names << identity.name.toUtf8();
        QCOMPARE(recordedNames, names);
    }

    void window_data()
    {
        QTest::addColumn<BannerRequest>("request");
        for (const Case &identity : identityCases())
            QTest::addRow("%s", identity.name.toUtf8().constData()) << identity.request;
    }
    void window()
    {
        QFETCH(BannerRequest, request);
        const QByteArray name = QTest::currentDataTag();
        QVERIFY2(banners.contains(name), "not recorded");
        QCOMPARE(windowPath.banner(request).toUtf8(), withLineEnds(banners[name], "\r\n"));
    }

    void commandLine_data()
    {
        QTest::addColumn<QStringList>("arguments");
        for (const Case &identity : identityCases())
            QTest::addRow("%s", identity.name.toUtf8().constData()) << identity.arguments;
    }
    void commandLine()
    {
        QFETCH(QStringList, arguments);
        const QByteArray name = QTest::currentDataTag();
        QVERIFY2(banners.contains(name), "not recorded");
        const QList<Finished> runs = runBanners({arguments, QStringList{QStringLiteral("--crlf")} + arguments});
        const QByteArray lineEnds[] = {"\n", "\r\n"};
        for (int i = 0; i < runs.size(); ++i) {
            QCOMPARE(runs[i].err, QByteArray());
            QCOMPARE(runs[i].exitCode, 0);
            QCOMPARE(runs[i].out, withLineEnds(banners[name], lineEnds[i]));
        }
    }

private:
    // Writes every case's banner, as the window makes it, into the file.
    void record()
    {
        QByteArray text = "# Single-line banners, recorded by tests/cli/test_identity.cpp; see there how.\n"
                          "# Each case is a line \"== \" and kavelo-banner's arguments, then its rows.\n";
        for (const Case &identity : identityCases()) {
            const QByteArray banner = windowPath.banner(identity.request).toUtf8();
            // Rows that each end in CR LF, and hold no other line end.
            QList<QByteArray> rows = banner.split('\n');
            QVERIFY2(rows.takeLast().isEmpty(), qPrintable(identity.name));
            for (QByteArray &row : rows) {
                QVERIFY2(row.endsWith('\r'), qPrintable(identity.name));
                row.chop(1);
                QVERIFY2(!row.contains('\r') && !row.startsWith(caseMark), qPrintable(identity.name));
            }
            text += caseMark + identity.name.toUtf8() + '\n' + withLineEnds(rows, "\n");
        }
        QFile file(recordedFile);
        QVERIFY2(file.open(QIODevice::WriteOnly) && file.write(text) == text.size(), qPrintable(recordedFile));
    }

    Window windowPath;
    QList<QByteArray> recordedNames;
    QHash<QByteArray, QList<QByteArray>> banners;
};

QTEST_MAIN(TestIdentity)
#include "test_identity.moc"
