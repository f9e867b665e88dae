#include "encode/colourcodes.h"
#include "encode/commentstyles.h"
#include "layout/columns.h"
#include "tests/cli/decodecolour.h"
#include "tests/cli/runbanner.h"

#include <QMap>
#include <QSet>
#include <QTest>
#include <QXmlStreamReader>

#include <climits>

// Colour, export and comments with FIGlet and TOIlet fonts, through the real
// program: the characters stay those of the plain run, and only the non-blank
// ones take colour.

namespace {

// The rows of an output, without their line ends.
QStringList rowsOf(const QByteArray &out)
{
    QStringList rows = QString::fromUtf8(out).split(u'\n');
    if (!rows.isEmpty() && rows.last().isEmpty())
        rows.removeLast();
    return rows;
}

// The output of the same font, options and input with nothing coloured or exported.
QByteArray plainRun(const QStringList &arguments, const QByteArray &input)
{
    const Finished run = runBanner(arguments, input);
    return run.exitCode == 0 ? run.out : "exit " + QByteArray::number(run.exitCode) + ": " + run.err;
}

// The colour a depth shows for one asked for.
QRgb shownAs(QRgb colour, Codes codes)
{
    switch (codes) {
    case Codes::Ansi256:
        return kavelo::ansi256Colour(kavelo::nearestAnsi256(colour));
    case Codes::Irc:
        return opaque(kavelo::mircPalette()[std::size_t(kavelo::nearestMirc(colour))]);
    default:
        return opaque(colour);
    }
}

enum class Spread { Same, ByColumn, ByRow };

// A character read from a document, and whether a run gives it a colour.
struct Styled {
    QChar character;
    bool coloured = false;
};

// The characters of a document's rows: the <pre>'s text, or each <text>'s a row,
// each with whether a span or tspan of it gives it a colour.
QList<QList<Styled>> documentRows(const QByteArray &document, QString &title, QString &error)
{
    QList<QList<Styled>> rows;
    QXmlStreamReader xml(document);
    QList<bool> colouredStack;
    bool inPre = false;
    bool inTitle = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const QStringView name = xml.name();
            const QXmlStreamAttributes attributes = xml.attributes();
            const bool coloured = attributes.value(QStringLiteral("style")).contains(QStringLiteral("color:"))
                                  || attributes.hasAttribute(QStringLiteral("fill"));
            colouredStack << (coloured || (!colouredStack.isEmpty() && colouredStack.last()));
            if (name == u"pre") {
                inPre = true;
                rows << QList<Styled>();
            } else if (name == u"text") {
                rows << QList<Styled>();
            }
            inTitle = name == u"title";
        } else if (xml.isEndElement()) {
            colouredStack.removeLast();
            inTitle = false;
            if (xml.name() == u"pre")
                inPre = false;
        } else if (xml.isCharacters() && inTitle) {
            title += xml.text();
        } else if (xml.isCharacters() && !rows.isEmpty()
                   && (inPre || xml.text().trimmed().size() > 0 || colouredStack.size() > 1)) {
            for (QChar c : xml.text()) {
                if (c == u'\n' && inPre)
                    rows << QList<Styled>();
                else if (c != u'\n')
                    rows.last() << Styled{c, colouredStack.last()};
            }
        }
    }
    if (xml.hasError())
        error = xml.errorString();
    // The <pre>'s last row ends in a line break like the others.
    if (!rows.isEmpty() && rows.last().isEmpty() && document.contains("<pre"))
        rows.removeLast();
    return rows;
}

QString textOf(const QList<Styled> &row)
{
    QString text;
    for (const Styled &styled : row)
        text += styled.character;
    return text;
}

const QString standard = QStringLiteral("standard");
const QString future = QStringLiteral("future.tlf");

} // namespace

class TestFigletColour : public QObject {
    Q_OBJECT

private slots:
    void colourCodes_data()
    {
        QTest::addColumn<QString>("font");
        // Options of the plain run too.
        QTest::addColumn<QStringList>("layout");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("codes");
        QTest::addColumn<int>("spread");
        QTest::addColumn<QRgb>("first");
        QTest::addColumn<QRgb>("last");
        QTest::addColumn<QByteArray>("input");
        // Rows a banner line: each line of input has a gradient of its own.
        QTest::addColumn<int>("lineRows");

        const QStringList none;
        const QStringList trueColour{QStringLiteral("-E"), QStringLiteral("ansi"), QStringLiteral("--color-depth"),
                                     QStringLiteral("truecolor")};
        const QStringList redBlue{QStringLiteral("--gradient"), QStringLiteral("red,blue")};
        const QStringList vertical{QStringLiteral("--gradient-direction"), QStringLiteral("vertical")};
        const QRgb red = qRgb(255, 0, 0);
        const QRgb blue = qRgb(0, 0, 255);
        QTest::newRow("text colour, truecolor")
            << standard << none << trueColour + QStringList{QStringLiteral("--text-color"), QStringLiteral("#336699")}
            << int(Codes::TrueColour) << int(Spread::Same) << qRgb(0x33, 0x66, 0x99) << qRgb(0x33, 0x66, 0x99)
            << QByteArray("Kavelo!\n") << 6;
        QTest::newRow("horizontal gradient, truecolor")
            << standard << none << trueColour + redBlue << int(Codes::TrueColour) << int(Spread::ByColumn) << red
            << blue << QByteArray("Hi there\n") << 6;
        QTest::newRow("vertical gradient per line, truecolor")
            << standard << none << trueColour + redBlue + vertical << int(Codes::TrueColour) << int(Spread::ByRow)
            << red << blue << QByteArray("Ab\nyg\n") << 6;
        QTest::newRow("horizontal gradient, centred, 256 colours")
            << standard << QStringList{QStringLiteral("-c")}
            << QStringList{QStringLiteral("-E"), QStringLiteral("ansi"), QStringLiteral("--color-depth"),
                           QStringLiteral("256")}
                   + redBlue
            << int(Codes::Ansi256) << int(Spread::ByColumn) << red << blue << QByteArray("Hi\n") << 6;
        QTest::newRow("--color=always, 256 colours by default")
            << standard << none
            << QStringList{QStringLiteral("--color=always"), QStringLiteral("--text-color"), QStringLiteral("red")}
            << int(Codes::Ansi256) << int(Spread::Same) << red << red << QByteArray("Hi\n") << 6;
        QTest::newRow("TOIlet font, horizontal gradient")
            << future << none << trueColour + redBlue << int(Codes::TrueColour) << int(Spread::ByColumn) << red << blue
            << QByteArray("Hello\n") << 3;
        QTest::newRow("irc, text colour")
            << standard << none
            << QStringList{QStringLiteral("-E"), QStringLiteral("irc"), QStringLiteral("--text-color"),
                           QStringLiteral("red")}
            << int(Codes::Irc) << int(Spread::Same) << red << red << QByteArray("Hi\n") << 6;
        QTest::newRow("irc, vertical gradient")
            << standard << none << QStringList{QStringLiteral("-E"), QStringLiteral("irc")} + redBlue + vertical
            << int(Codes::Irc) << int(Spread::ByRow) << red << blue << QByteArray("Hi\n") << 6;
    }
    // Decoded, the codes leave the plain run's characters; every non-blank
    // character has a colour and no blank has one; a gradient spreads over each
    // banner line from its first ink column or row to its last.
    void colourCodes()
    {
        QFETCH(QString, font);
        QFETCH(QStringList, layout);
        QFETCH(QStringList, options);
        QFETCH(int, codes);
        QFETCH(int, spread);
        QFETCH(QRgb, first);
        QFETCH(QRgb, last);
        QFETCH(QByteArray, input);
        QFETCH(int, lineRows);
        const QStringList fontOption = QStringList{QStringLiteral("-f"), font} + layout;
        const Finished run = runBanner(fontOption + options, input);
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.exitCode, 0);
        const Decoded decoded = decode(run.out, Codes(codes));
        QVERIFY2(decoded.error.isEmpty(), qPrintable(decoded.error));
        QVERIFY(decoded.coded);
        QCOMPARE(decoded.plain(), plainRun(fontOption, input));
        QCOMPARE(decoded.rows.size() % lineRows, 0);

        for (qsizetype top = 0; top < decoded.rows.size(); top += lineRows) {
            // The line's colours by the place that decides them, and its ink's extent.
            QMap<int, QRgb> byPlace;
            int firstPlace = INT_MAX;
            int lastPlace = -1;
            for (int r = 0; r < lineRows; ++r) {
                const ShownRow &row = decoded.rows[top + r];
                for (int c = 0; c < row.size(); ++c) {
                    const Shown &cell = row[c];
                    QCOMPARE(cell.background, QRgb(0));
                    if (cell.text == QStringLiteral(" ")) {
                        QVERIFY2(cell.foreground == 0, qPrintable(QStringLiteral("a coloured blank at row %1, "
                                                                                 "column %2")
                                                                      .arg(top + r)
                                                                      .arg(c)));
                        continue;
                    }
                    QVERIFY2(cell.foreground != 0, qPrintable(QStringLiteral("'%1' at row %2, column %3 has no colour")
                                                                  .arg(cell.text)
                                                                  .arg(top + r)
                                                                  .arg(c)));
                    const int place = Spread(spread) == Spread::ByRow ? r : Spread(spread) == Spread::ByColumn ? c : 0;
                    QCOMPARE(byPlace.value(place, cell.foreground), cell.foreground);
                    byPlace[place] = cell.foreground;
                    firstPlace = std::min(firstPlace, place);
                    lastPlace = std::max(lastPlace, place);
                }
            }
            QVERIFY(lastPlace >= 0);
            QCOMPARE(byPlace[firstPlace], shownAs(first, Codes(codes)));
            QCOMPARE(byPlace[lastPlace], shownAs(last, Codes(codes)));
            if (Spread(spread) != Spread::Same)
                QVERIFY2(QSet<QRgb>(byPlace.begin(), byPlace.end()).size() > 2, "a gradient of two colours or fewer");
        }
    }

    void documents_data()
    {
        QTest::addColumn<QString>("font");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QStringList>("source");
        QTest::addColumn<QByteArray>("input");

        const QStringList none;
        const QStringList red{QStringLiteral("--text-color"), QStringLiteral("red")};
        const QStringList rainbow{QStringLiteral("--gradient"), QStringLiteral("rainbow")};
        for (const QString &format : {QStringLiteral("html"), QStringLiteral("svg")}) {
            const QByteArray f = format.toUtf8();
            QTest::newRow(f + ", no colour") << standard << format << none << QByteArray("A<b&c\"d\n");
            QTest::newRow(f + ", text colour, two lines") << standard << format << red << QByteArray("Hi\nYo\n");
            QTest::newRow(f + ", gradient") << standard << format << rainbow << QByteArray("Kavelo\n");
            QTest::newRow(f + ", TOIlet font, gradient") << future << format << rainbow << QByteArray("Hello\n");
        }
    }
    // Read by an XML parser, the document's rows are the plain run's; with a
    // source every non-blank character, and no blank, is in a coloured run.
    void documents()
    {
        QFETCH(QString, font);
        QFETCH(QString, format);
        QFETCH(QStringList, source);
        QFETCH(QByteArray, input);
        const QStringList fontOption{QStringLiteral("-f"), font};
        const Finished run = runBanner(fontOption + QStringList{QStringLiteral("-E"), format} + source, input);
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.exitCode, 0);
        if (format == QStringLiteral("svg")) {
            QVERIFY(run.out.startsWith("<svg "));
            QVERIFY(!run.out.contains("<rect"));
        } else {
            QVERIFY(run.out.startsWith("<pre "));
        }
        QString title;
        QString error;
        const QList<QList<Styled>> rows = documentRows(run.out, title, error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QStringList texts;
        for (const QList<Styled> &row : rows)
            texts << textOf(row);
        QCOMPARE(texts, rowsOf(plainRun(fontOption, input)));
        if (format == QStringLiteral("svg")) // the first line stands for them all
            QCOMPARE(title, QString::fromUtf8(input).section(u'\n', 0, 0));
        for (const QList<Styled> &row : rows) {
            for (const Styled &styled : row)
                QVERIFY2(styled.coloured == (!source.isEmpty() && styled.character != u' '),
                         qPrintable(QStringLiteral("'%1' in \"%2\"").arg(styled.character).arg(textOf(row))));
        }
    }

    void comments_data()
    {
        QTest::addColumn<QString>("font");
        QTest::addColumn<QString>("style");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");

        QTest::newRow("c, -w 30") << standard << QStringLiteral("c") << 30 << QStringLiteral("/* ")
                                  << QStringLiteral(" */");
        QTest::newRow("c, -w 45") << standard << QStringLiteral("c") << 45 << QStringLiteral("/* ")
                                  << QStringLiteral(" */");
        QTest::newRow("shell, -w 30") << standard << QStringLiteral("shell") << 30 << QStringLiteral("# ") << QString();
        QTest::newRow("c, TOIlet font, -w 40")
            << future << QStringLiteral("c") << 40 << QStringLiteral("/* ") << QStringLiteral(" */");
        // No width: figlet's default of 80 columns holds the marks too.
        QTest::newRow("c, no width") << standard << QStringLiteral("c") << 0 << QStringLiteral("/* ")
                                     << QStringLiteral(" */");
    }
    // Every row in its marks and within the width, the marks counted; inside
    // them, the font's rows set for the width the marks leave.
    void comments()
    {
        QFETCH(QString, font);
        QFETCH(QString, style);
        QFETCH(int, width);
        QFETCH(QString, start);
        QFETCH(QString, end);
        const QByteArray input = "The quick brown fox jumps over the lazy dog\n";
        // A line comment's closing mark counts, as a row ending in a backslash needs it.
        const int marks = kavelo::commentColumns(*kavelo::commentStyleNamed(style));
        const QStringList fontOption{QStringLiteral("-f"), font};
        const QStringList widthOption =
            width > 0 ? QStringList{QStringLiteral("-w"), QString::number(width)} : QStringList();
        const Finished run =
            runBanner(fontOption + widthOption + QStringList{QStringLiteral("--comment"), style}, input);
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.exitCode, 0);
        const int inner = (width > 0 ? width : 80) - marks;
        QStringList inside;
        // A line of the banner with a row ending in a backslash has each row closed
        // with the mark again, which would otherwise carry a Make comment on.
        const QString closing = QString(kavelo::commentStyleNamed(style)->closing);
        for (QString row : rowsOf(run.out)) {
            QVERIFY2(kavelo::terminalColumns(row) <= inner + marks, qPrintable(row));
            if (!closing.isEmpty() && row.endsWith(closing))
                row.chop(closing.size());
            const QString trimmedStart = start.trimmed();
            QVERIFY2(row.startsWith(start) || (end.isEmpty() && row == trimmedStart), qPrintable(row));
            QVERIFY2(row.endsWith(end), qPrintable(row));
            inside << row.mid(start.size(), row.size() - start.size() - end.size());
        }
        QStringList plain =
            rowsOf(plainRun(fontOption + QStringList{QStringLiteral("-w"), QString::number(inner)}, input));
        // The closing marks line up after filling spaces; a line comment adds none.
        const auto trimmedRight = [](QStringList rows) {
            for (QString &row : rows) {
                while (row.endsWith(u' '))
                    row.chop(1);
            }
            return rows;
        };
        QVERIFY(plain.size() > 6); // the sentence breaks, so the width is at work
        QCOMPARE(trimmedRight(inside), trimmedRight(plain));
    }

    // A width that the marks fill leaves nothing for the font's rows.
    void commentsTooNarrow()
    {
        const Finished run = runBanner({QStringLiteral("-f"), standard, QStringLiteral("-w"), QStringLiteral("6"),
                                        QStringLiteral("--comment"), QStringLiteral("c"), QStringLiteral("Hi")});
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.out, QByteArray());
        QVERIFY2(run.err.contains("comment marks"), run.err.constData());
    }
};

QTEST_GUILESS_MAIN(TestFigletColour)
#include "test_figletcolour.moc"
