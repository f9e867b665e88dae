#include "figlet/charsets.h"
#include "figlet/figletfont.h"
#include "fonts/nametable.h"

#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <algorithm>

using namespace kavelo;

namespace {

// One record of a font's name table: the platform, encoding, language and name identifiers, then
// the string's raw bytes, already in the encoding the record declares.
struct NameRecord {
    quint16 platform;
    quint16 encoding;
    quint16 language;
    quint16 name;
    QByteArray bytes;
    // Where the string starts within the storage; -1 after the strings before it.
    int offset = -1;
};

// Windows and Unicode-platform records hold big-endian UTF-16, so their text is encoded that way
// before it goes into storage.
QByteArray utf16(const QString &text)
{
    return QStringEncoder(QStringEncoder::Utf16BE).encode(text);
}

// A Windows record: platform 3, encoding 1, and the language given; the rows below use 0x409 for
// US English, 0x809 for British English and 0x411 for Japanese.
NameRecord windows(quint16 language, quint16 name, const QString &text)
{
    return {3, 1, language, name, utf16(text)};
}

// Appends the low 16 bits of value, most significant byte first, as every field of the table is
// stored; a value above 65535 keeps only those bits.
void appendWord(QByteArray &bytes, int value)
{
    const quint16 big = qToBigEndian(quint16(value));
    bytes.append(reinterpret_cast<const char *>(&big), 2);
}

// A name table of the records; count, when given, is what its header declares.
QByteArray tableOf(const QList<NameRecord> &records, int count = -1)
{
    // The header is the format word 0, the record count and the storage offset, then twelve bytes
    // per record, with storage right after it; with two records the strings begin at 6 + 24 = 30.
    QByteArray header;
    QByteArray storage;
    appendWord(header, 0);
    // A count above records.size() makes the header claim records the bytes do not hold, which the
    // "more records declared" row needs.
    appendWord(header, count < 0 ? int(records.size()) : count);
    appendWord(header, 6 + 12 * int(records.size()));
    for (const NameRecord &record : records) {
        for (int value : {int(record.platform), int(record.encoding), int(record.language), int(record.name),
                          int(record.bytes.size())})
            appendWord(header, value);
        // A record with an offset of its own points wherever that says and adds nothing to
        // storage, so its string can lie past the table's end.
        appendWord(header, record.offset < 0 ? int(storage.size()) : record.offset);
        if (record.offset < 0)
            storage += record.bytes;
    }
    return header + storage;
}

FontNotices notices(const QString &copyright, const QString &licence = {}, const QString &licenceUrl = {})
{
    return {copyright, licence, licenceUrl};
}

QString fromCodes(const QList<char32_t> &codes)
{
    return QString::fromUcs4(codes.constData(), codes.size());
}

} // namespace

// Lets FontNotices be a QTest data column.
Q_DECLARE_METATYPE(FontNotices)

class TestFigletFont : public QObject {
    Q_OBJECT
private slots:
    void nameTable_data()
    {
        QTest::addColumn<QByteArray>("table");
        QTest::addColumn<FontNotices>("notices");

        // Whatever the records' order, the rows fix the reader's preference: Windows US English,
        // then a Unicode-platform record, then Windows British English, then Mac Roman English,
        // then any other Windows language.
        const NameRecord mac{1, 0, 0, 0, "Mac"};
        const NameRecord unicode{0, 3, 0, 0, utf16(QStringLiteral("Unicode"))};
        QTest::newRow("Windows US English before Mac, Unicode and Japanese") << tableOf(
            {mac, unicode, windows(0x411, 0, QStringLiteral("Japanese")), windows(0x409, 0, QStringLiteral("US"))})
                                                                             << notices(QStringLiteral("US"));
        QTest::newRow("a Unicode record before British English")
            << tableOf({windows(0x809, 0, QStringLiteral("British")), unicode}) << notices(QStringLiteral("Unicode"));
        QTest::newRow("British English before Mac English")
            << tableOf({mac, windows(0x809, 0, QStringLiteral("British"))}) << notices(QStringLiteral("British"));
        // The Mac record's bytes are Mac Roman, and the reader must turn them into the Unicode
        // text of the expected notice.
        QTest::newRow("Mac Roman English before Japanese")
            << tableOf({windows(0x411, 0, QStringLiteral("Japanese")), {1, 0, 0, 0, "\xA9 caf\x8E"}})
            << notices(QStringLiteral("\u00A9 caf\u00E9"));
        QTest::newRow("Japanese when there is no other")
            << tableOf({windows(0x411, 0, QStringLiteral("\u8457\u4F5C\u6A29"))})
            << notices(QStringLiteral("\u8457\u4F5C\u6A29"));
        QTest::newRow("copyright, licence and its URL, each from its own name; lines kept")
            << tableOf({windows(0x409, 1, QStringLiteral("Family")), windows(0x409, 14, QStringLiteral("url")),
                        windows(0x409, 13, QStringLiteral("one\ntwo")), windows(0x409, 0, QStringLiteral("(c)"))})
            << notices(QStringLiteral("(c)"), QStringLiteral("one\ntwo"), QStringLiteral("url"));
        // Windows encoding 2 and Mac encoding 1 are neither UTF-16 nor Mac Roman, so both records
        // are skipped and every notice stays empty.
        QTest::newRow("encodings that are not UTF-16 or Mac Roman English passed over")
            << tableOf({{3, 2, 0x411, 0, "\x82\xA0"}, {1, 1, 11, 0, "\x82\xA0"}}) << notices({});
        // The US English record ranks first, but its offset of 4000 lies outside the table, so the
        // lower-ranked Japanese one is used.
        QTest::newRow("a string beyond the table passed over, a worse one taken") << tableOf(
            {{3, 1, 0x409, 0, utf16(QStringLiteral("far")), 4000}, windows(0x411, 0, QStringLiteral("near"))})
                                                                                  << notices(QStringLiteral("near"));
        // The header declares 40 records while the bytes hold one; reading keeps what is there
        // rather than failing.
        QTest::newRow("more records declared than the table holds")
            << tableOf({windows(0x409, 0, QStringLiteral("held"))}, 40) << notices(QStringLiteral("held"));
        // Three bytes cannot hold the six-byte header, so nothing is read and every notice stays
        // empty.
        QTest::newRow("shorter than its header") << QByteArray("\0\0\0", 3) << notices({});
    }
    void nameTable()
    {
        QFETCH(QByteArray, table);
        QFETCH(FontNotices, notices);
        const FontNotices read = noticesOfNameTable(table);
        QCOMPARE(read.copyright, notices.copyright);
        QCOMPARE(read.licence, notices.licence);
        QCOMPARE(read.licenceUrl, notices.licenceUrl);
    }

    // The sizes and ends of the named sets are those Python's own tables give
    // (unicodedata, and its euc_jp codec for level 1).
    void namedSets_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("held");
        QTest::addColumn<QString>("notHeld");

        // ascii is U+0020 to U+007E, 95 code points; tab, DEL and the no-break space stay out.
        QTest::newRow("ascii") << QStringLiteral("ascii") << 95 << QStringLiteral(" ") << QStringLiteral("~")
                               << QStringLiteral("A@z") << QStringLiteral("\t\u007F\u00A0");
        // latin1 adds the 96 code points U+00A0 to U+00FF to those 95, giving 191; DEL and the C1
        // controls stay out.
        QTest::newRow("latin1") << QStringLiteral("latin1") << 191 << QStringLiteral(" ") << QStringLiteral("\u00FF")
                                << QStringLiteral("~\u00A0\u00C4\u00DF") << QStringLiteral("\u007F\u0080\u009F");
        // The set holds 183 of the 191 code points from U+3041 to U+30FF; notHeld names some of
        // the 8 left out, along with one outside that span.
        QTest::newRow("kana: letters, length and iteration marks")
            << QStringLiteral("kana") << 183 << QStringLiteral("\u3041") << QStringLiteral("\u30FF")
            << QStringLiteral("\u3042\u3094\u309D\u30A2\u30F3\u30FC\u30FE")
            << QStringLiteral("\u3099\u309B\u30A0\u30FB\u3000");
        // 32 rows of 94 cells would be 3008; the last row stops at cell 51 and drops 43 cells,
        // which leaves 2965.
        QTest::newRow("jis-level1: rows 16 to 47, the last ending at its 51st cell")
            << QStringLiteral("jis-level1") << 2965 << QStringLiteral("\u4E00") << QStringLiteral("\u9F8D")
            << QStringLiteral("\u4E9C\u8155\u65E5\u672C") << QStringLiteral("\u5F0C\u3042\u4EDD");
    }
    void namedSets()
    {
        QFETCH(QString, name);
        QFETCH(int, count);
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(QString, held);
        QFETCH(QString, notHeld);

        QString problem;
        const std::optional<QList<char32_t>> codes = characterSet(name, problem);
        QVERIFY2(codes, qPrintable(problem));
        QCOMPARE(codes->size(), count);
        // A set must come sorted and without duplicates; std::adjacent_find finds no equal
        // neighbours only when each code is there once.
        QVERIFY(std::is_sorted(codes->cbegin(), codes->cend()));
        QVERIFY(std::adjacent_find(codes->cbegin(), codes->cend()) == codes->cend());
        QCOMPARE(QString::fromUcs4(&codes->front(), 1), first);
        QCOMPARE(QString::fromUcs4(&codes->back(), 1), last);
        for (char32_t code : held.toUcs4())
            QVERIFY2(codes->contains(code), qPrintable(QString::number(code, 16)));
        for (char32_t code : notHeld.toUcs4())
            QVERIFY2(!codes->contains(code), qPrintable(QString::number(code, 16)));
    }

    void fileSet_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("codes");

        // Results are in code-point order with repeats dropped: "cabbac" gives "abc", not the
        // first-seen order "cab".
        QTest::newRow("each character once, in order") << QByteArray("cabbac") << QStringLiteral("abc");
        QTest::newRow("line ends and tabs dropped, spaces kept") << QByteArray("b a\r\n\tb\n") << QStringLiteral(" ab");
        // The UTF-8 byte order mark is removed, and U+2000B, outside the BMP, sorts after U+3042.
        QTest::newRow("a byte order mark dropped, characters beyond the BMP kept")
            << QByteArray("\xEF\xBB\xBF\xF0\xA0\x80\x8B\xE3\x81\x82") << QStringLiteral("\u3042\U0002000B");
    }
    void fileSet()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, codes);

        QTemporaryDir folder;
        QFile file(folder.filePath(QStringLiteral("set.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(content) == content.size());
        file.close();
        QString problem;
        // An @ before a path makes characterSet read the set from that file rather than look up a
        // named one.
        const std::optional<QList<char32_t>> set = characterSet(u'@' + file.fileName(), problem);
        QVERIFY2(set, qPrintable(problem));
        QCOMPARE(fromCodes(*set), codes);
    }

    // The header line: the hardblank and end mark are characters no cell uses,
    // the longest line is counted in UTF-8 bytes with its two end marks, and only
    // characters outside the required ones are counted as code-tagged.
    void header_data()
    {
        QTest::addColumn<QString>("cells");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("header");
        QTest::addColumn<QByteArray>("firstRow");

        QTest::newRow("compact cells: the usual $ and @") << QStringLiteral(" ',;") << QStringLiteral("a.flf")
                                                          << QByteArray("flf2a$ 2 1 8 -1 1 0 0 2") << QByteArray("@");
        // With $ and @ used by cells, the header names ! as the hardblank and each row ends in #
        // instead.
        QTest::newRow("cells of $ and @: the next free ones")
            << QStringLiteral("$@") << QStringLiteral("a.flf") << QByteArray("flf2a! 2 1 8 -1 1 0 0 2")
            << QByteArray("#");
        // Every printable ASCII character from ! to ~ except q and x, so those two are the only
        // ones left for the hardblank and end mark.
        QString allButQAndX;
        for (char16_t c = u'!'; c <= u'~'; ++c) {
            if (c != u'q' && c != u'x')
                allButQAndX += QChar(c);
        }
        QTest::newRow("every printable ASCII cell but two: those two")
            << allButQAndX << QStringLiteral("a.flf") << QByteArray("flf2aq 2 1 8 -1 1 0 0 2") << QByteArray("x");
        // The upper-case .TLF extension still makes figletFormatOf choose the TOIlet header,
        // tlf2a.
        QTest::newRow("cells of $, @, # and !") << QStringLiteral("$@#!") << QStringLiteral("a.TLF")
                                                << QByteArray("tlf2a\" 2 1 8 -1 1 0 0 2") << QByteArray("%");
    }
    void header()
    {
        QFETCH(QString, cells);
        QFETCH(QString, path);
        QFETCH(QByteArray, header);
        QFETCH(QByteArray, firstRow);

        FigletFont font;
        font.height = 2;
        font.baseline = 1;
        font.comments = {QStringLiteral("made here")};
        font.cellCharacters = cells;
        // A required character, two code-tagged ones, one of them six bytes wide.
        font.characters = {{U'A', {QStringLiteral("ab"), QStringLiteral("cd")}},
                           {U'\u00E9', {QStringLiteral("e"), QStringLiteral("f")}},
                           {U'\u3042', {QStringLiteral("\u2580\u2584"), QStringLiteral("  ")}}};
        QString problem;
        const std::optional<QByteArray> text = figletFontText(font, figletFormatOf(path), problem);
        QVERIFY2(text, qPrintable(problem));
        // lines[1] is the single comment line that the header's count of 1 announces.
        const QList<QByteArray> lines = text->split('\n');
        QCOMPARE(lines[0], header);
        QCOMPARE(lines[1], QByteArray("made here"));
        // The space, empty, comes first.
        QCOMPARE(lines[2], firstRow);
        // A character's last row ends in the end mark twice.
        QCOMPARE(lines[3], firstRow + firstRow);
    }

    void unwritableCells_data()
    {
        QTest::addColumn<QString>("cells");
        QTest::addColumn<QString>("problem");

        const QString printable = [] {
            QString all;
            for (char16_t c = u'!'; c <= u'~'; ++c)
                all += QChar(c);
            return all;
        }();
        const QString tooFew = QStringLiteral("the cells leave fewer than two printable ASCII characters unused; a "
                                              "FIGlet font needs two, for its hardblank and end mark.");
        QTest::newRow("every printable ASCII character") << printable << tooFew;
        // Leaving only q free still falls one short of the two marks the font needs.
        QTest::newRow("all but one") << QString(printable).remove(u'q') << tooFew;
        // A cell holding a line feed or a carriage return gets the same line-break message.
        QTest::newRow("a line feed") << QStringLiteral("#\n")
                                     << QStringLiteral("a FIGlet font cannot hold a cell with a line break in it.");
        QTest::newRow("a carriage return")
            << QStringLiteral("\r") << QStringLiteral("a FIGlet font cannot hold a cell with a line break in it.");
    }
    void unwritableCells()
    {
        QFETCH(QString, cells);
        QFETCH(QString, problem);

        FigletFont font;
        font.height = 1;
        font.baseline = 1;
        font.cellCharacters = cells;
        font.characters = {{U'A', {QStringLiteral("A")}}};
        QString said;
        // For these fonts figletFontText returns no text and puts the reason in its problem
        // argument.
        QVERIFY(!figletFontText(font, FigletFormat::Flf, said));
        QCOMPARE(said, problem);
    }
};

QTEST_GUILESS_MAIN(TestFigletFont)
#include "test_figletfont.moc"
