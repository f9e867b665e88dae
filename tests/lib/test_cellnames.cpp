// The block modes' characters against their Unicode names: a cell of ink pixels
// must come out as the character whose name describes exactly those pixels.
// Names are read from lines of UnicodeData.txt kept in tests/data, since the
// octants are newer than the Unicode data Qt and the system carry.

#include "compose/composer.h"
#include "encode/celltext.h"
#include "tests/support/pictures.h"

#include <QFile>
#include <QRectF>
#include <QRegularExpression>
#include <QTest>

#include <optional>

using namespace kavelo;

namespace {

// Where a character's ink lies, as rectangles of a cell 1 wide and 1 high.
using Shape = QList<QRectF>;

QRectF span(qreal left, qreal top, qreal right, qreal bottom)
{
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

// Dots numbered from 1, two to a row from the top left, in a cell rows high.
Shape dotShape(const QString &dots, int rows)
{
    Shape shape;
    for (const QChar dot : dots) {
        const int n = dot.digitValue() - 1;
        shape << span(n % 2 * 0.5, qreal(n / 2) / rows, n % 2 * 0.5 + 0.5, qreal(n / 2 + 1) / rows);
    }
    return shape;
}

// The shape a name gives; nullopt for a name this test cannot read. Besides the
// dot lists of the sextants and octants, block names combine a band across
// ("UPPER HALF", "LOWER ONE QUARTER") with one down ("LEFT HALF"), or list
// quadrants.
std::optional<Shape> shapeOfName(const QString &name)
{
    if (name == QLatin1String("SPACE"))
        return Shape();
    static const QRegularExpression dotted(QStringLiteral("^BLOCK (SEXTANT|OCTANT)-([1-8]+)$"));
    if (const QRegularExpressionMatch match = dotted.match(name); match.hasMatch())
        return dotShape(match.captured(2), match.captured(1) == QLatin1String("SEXTANT") ? 3 : 4);
    if (name.startsWith(QLatin1String("QUADRANT "))) {
        Shape shape;
        for (const QString &part : name.mid(9).split(QStringLiteral(" AND "))) {
            const QStringList words = part.split(u' ');
            if (words.size() != 2 || !QStringList{"UPPER", "LOWER"}.contains(words[0])
                || !QStringList{"LEFT", "RIGHT"}.contains(words[1]))
                return std::nullopt;
            const qreal x = words[1] == QLatin1String("RIGHT") ? 0.5 : 0;
            const qreal y = words[0] == QLatin1String("LOWER") ? 0.5 : 0;
            shape << span(x, y, x + 0.5, y + 0.5);
        }
        return shape;
    }
    if (!name.endsWith(QLatin1String(" BLOCK")))
        return std::nullopt;
    QString rest = name.chopped(6);
    if (rest == QLatin1String("FULL"))
        return Shape{span(0, 0, 1, 1)};

    struct Phrase {
        const char *words;
        QRectF area;
    };
    static const Phrase phrases[] = {
        {"MIDDLE LEFT ONE QUARTER", span(0, 0.25, 0.5, 0.75)},
        {"MIDDLE RIGHT ONE QUARTER", span(0.5, 0.25, 1, 0.75)},
        {"LEFT HALF", span(0, 0, 0.5, 1)},
        {"RIGHT HALF", span(0.5, 0, 1, 1)},
        {"UPPER HALF", span(0, 0, 1, 0.5)},
        {"LOWER HALF", span(0, 0.5, 1, 1)},
        {"UPPER ONE QUARTER", span(0, 0, 1, 0.25)},
        {"LOWER ONE QUARTER", span(0, 0.75, 1, 1)},
        {"UPPER THREE QUARTERS", span(0, 0, 1, 0.75)},
        {"LOWER THREE QUARTERS", span(0, 0.25, 1, 1)},
    };
    QRectF area = span(0, 0, 1, 1);
    while (!rest.isEmpty()) {
        const auto phrase = std::find_if(std::begin(phrases), std::end(phrases), [&](const Phrase &p) {
            const QLatin1String words(p.words);
            return rest == words || rest.startsWith(words + u' ');
        });
        if (phrase == std::end(phrases))
            return std::nullopt;
        area &= phrase->area;
        rest = rest.mid(qsizetype(qstrlen(phrase->words)) + 1);
    }
    return Shape{area};
}

// The shape on a grid of pixels, '#' for a pixel it covers and '.' for one it
// leaves; nullopt when it covers some pixel only in part.
std::optional<QStringList> onGrid(const Shape &shape, int columns, int rows)
{
    QStringList picture;
    for (int r = 0; r < rows; ++r) {
        QString line;
        for (int c = 0; c < columns; ++c) {
            const QRectF pixel = span(qreal(c) / columns, qreal(r) / rows, qreal(c + 1) / columns, qreal(r + 1) / rows);
            qreal covered = 0;
            for (const QRectF &part : shape) {
                const QRectF both = part & pixel;
                covered += both.width() * both.height();
            }
            const qreal share = covered / (pixel.width() * pixel.height());
            if (share > 1e-9 && share < 1 - 1e-9)
                return std::nullopt;
            line += share > 0.5 ? u'#' : u'.';
        }
        picture << line;
    }
    return picture;
}

// Every picture of a cell, pixels row by row as the bits of its number.
QStringList cellPicture(int number, int columns, int rows)
{
    QStringList picture;
    for (int r = 0; r < rows; ++r) {
        QString line;
        for (int c = 0; c < columns; ++c)
            line += number >> (r * columns + c) & 1 ? u'#' : u'.';
        picture << line;
    }
    return picture;
}

} // namespace

class TestCellNames : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QFile file(QStringLiteral(KAVELO_UNICODE_DATA_FILE));
        QVERIFY2(file.open(QIODevice::ReadOnly | QIODevice::Text), KAVELO_UNICODE_DATA_FILE);
        while (!file.atEnd()) {
            const QString line = QString::fromUtf8(file.readLine()).chopped(1);
            if (line.startsWith(u'#'))
                continue;
            const QStringList fields = line.split(u';');
            QCOMPARE(fields.size(), 15);
            bool ok = false;
            const char32_t codePoint = fields[0].toUInt(&ok, 16);
            QVERIFY2(ok, qPrintable(line));
            names.insert(codePoint, fields[1]);
        }
    }

    // The reader of names on names whose shape is known, on cells of two columns:
    // no picture where it must not take the name for a block, or where the shape
    // would cut a pixel of the cell.
    void namesRead_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QStringList>("picture");
        const QStringList none;
        QTest::newRow("octant dots") << "BLOCK OCTANT-1458" << 4 << QStringList{"#.", ".#", "#.", ".#"};
        QTest::newRow("sextant dots") << "BLOCK SEXTANT-256" << 3 << QStringList{".#", "..", "##"};
        QTest::newRow("half across") << "UPPER HALF BLOCK" << 4 << QStringList{"##", "##", "..", ".."};
        QTest::newRow("quarter across") << "LOWER ONE QUARTER BLOCK" << 4 << QStringList{"..", "..", "..", "##"};
        QTest::newRow("half down, quarter across")
            << "RIGHT HALF UPPER ONE QUARTER BLOCK" << 4 << QStringList{".#", "..", "..", ".."};
        QTest::newRow("middle") << "MIDDLE LEFT ONE QUARTER BLOCK" << 4 << QStringList{"..", "#.", "#.", ".."};
        QTest::newRow("quadrants") << "QUADRANT UPPER LEFT AND LOWER RIGHT" << 4 << QStringList{"#.", "#.", ".#", ".#"};
        QTest::newRow("half across three rows") << "UPPER HALF BLOCK" << 3 << none;
        QTest::newRow("octant dots on three rows") << "BLOCK OCTANT-1" << 3 << none;
        QTest::newRow("not a block") << "BLACK SQUARE" << 4 << none;
        QTest::newRow("unknown band") << "LEFT ONE EIGHTH BLOCK" << 4 << none;
        QTest::newRow("bad quadrant") << "QUADRANT MIDDLE LEFT" << 4 << none;
    }
    void namesRead()
    {
        QFETCH(QString, name);
        QFETCH(int, rows);
        QFETCH(QStringList, picture);
        const std::optional<Shape> shape = shapeOfName(name);
        const std::optional<QStringList> drawn = shape ? onGrid(*shape, 2, rows) : std::nullopt;
        QCOMPARE(drawn.value_or(QStringList()), picture);
    }

    // Each picture of one cell, composed alone, is the character whose name
    // draws it: on a cell of that mode's pixels, the name covers each pixel
    // whole or not at all, and exactly the inked ones.
    void charactersMatchTheirNames_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("half blocks") << int(HalfBlockMode);
        QTest::newRow("quadrants") << int(QuadrantMode);
        QTest::newRow("sextants") << int(SextantMode);
        QTest::newRow("octants") << int(OctantMode);
    }
    void charactersMatchTheirNames()
    {
        QFETCH(int, mode);
        const ModeSpec &entry = bannerModes[mode];
        const int columns = entry.cellWidth;
        const int rows = entry.cellHeight;
        for (int number = 0; number < 1 << (columns * rows); ++number) {
            const QStringList picture = cellPicture(number, columns, rows);
            const WorkBitmap bitmap = test::bitmapFromPicture(picture);
            const QString banner = cellText(compose(bitmap.view(), {0, 0, columns, rows}, entry));
            QVERIFY2(banner.endsWith(u"\r\n"), qPrintable(picture.join(u'/')));
            const QList<uint> characters = banner.chopped(2).toUcs4();
            QCOMPARE(characters.size(), 1);
            const QString name = names.value(characters.front());
            QVERIFY2(
                !name.isEmpty(),
                qPrintable(QStringLiteral("U+%1 not in the data").arg(characters.front(), 4, 16, QLatin1Char('0'))));
            const std::optional<Shape> shape = shapeOfName(name);
            QVERIFY2(shape, qPrintable(name));
            const std::optional<QStringList> drawn = onGrid(*shape, columns, rows);
            QVERIFY2(drawn, qPrintable(name + QStringLiteral(" cuts pixels")));
            QVERIFY2(*drawn == picture, qPrintable(name + QStringLiteral(" for ") + picture.join(u'/')));
        }
    }

private:
    QHash<char32_t, QString> names;
};

QTEST_MAIN(TestCellNames)
#include "test_cellnames.moc"
