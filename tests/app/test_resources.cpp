#include "forms/formabout.h"
#include "tests/app/winresources.h"

#include <QFile>
#include <QIcon>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtEndian>
#include <QtTest>

#include <zlib.h>

using namespace kavelo;

// The program's resources: the About picture, the Windows icon, the resource
// script compiled by windres, and the window icon for Linux.
class TestResources : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void aboutPictureChunks();
    void icoDirectory_data();
    void icoDirectory();
    void icoCopiesIdentical();
    void resourceTable();
    void iconGroupMatchesIcoFile();
    void versionFixedPart();
    void versionStrings_data();
    void versionStrings();
    void versionTranslation();
    void manifest();
    void copyrightSameAsAboutBox();
    void windowIcon();

private:
    // Returns the first entry of resources whose type and name both compare equal as QVariants, or
    // null. The pointer points into resources and stays valid only while that list is unchanged.
    const winres::Resource *resource(const QVariant &type, const QVariant &name) const;
    // Looks up StringFileInfo and then the table keyed 041103A4 in version. version must already
    // hold a value, which initTestCase ensures, and null comes back if either level is absent.
    const winres::VersionNode *stringTable() const;

    // Raw bytes of app/kavelo.ico, read once and shared by every icon slot.
    QByteArray ico;
    // Every resource parsed from the compiled .res file, in file order.
    QList<winres::Resource> resources;
    // Parsed tree of version resource 1; it stays empty until initTestCase succeeds.
    std::optional<winres::VersionNode> version;
};

namespace {

// Root of the source tree, fixed by a macro at build time; every file path here is built from it.
const QString SourceDir = QStringLiteral(KAVELO_SOURCE_DIR);
// Expected both in the version strings and in the About box label, so the two tests compare
// against one text.
const QString Copyright = QStringLiteral("Copyright (C) 2026 Kavelo developers");

// Yields an empty array when the file cannot be opened, so callers detect a missing file with
// isEmpty.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// One chunk split into its four-byte type and its data; crcOk records whether the stored CRC
// matched the computed one.
struct PngChunk {
    QByteArray type;
    QByteArray data;
    bool crcOk;
};

// Walks a PNG after its 8-byte signature. Each chunk is a 4-byte big-endian length, a 4-byte type,
// the data and a 4-byte CRC, which is 12 bytes beyond the data. Example: an IHDR of length 13 at
// offset 8 spans 25 bytes, so the next chunk starts at 33.
QList<PngChunk> pngChunks(const QByteArray &png)
{
    QList<PngChunk> chunks;
    qsizetype at = 8;
    // Stops once fewer than 12 bytes remain, and the next check stops on a length that runs past
    // the end. Truncated input therefore returns the chunks read so far instead of reading out of
    // range.
    while (at + 12 <= png.size()) {
        const quint32 length = qFromBigEndian<quint32>(png.constData() + at);
        if (length > quint32(png.size() - at - 12))
            break;
        const QByteArray typeAndData = png.mid(at + 4, 4 + length);
        const quint32 crc = qFromBigEndian<quint32>(png.constData() + at + 8 + length);
        // The CRC covers the type and the data but not the length, so it is computed over
        // typeAndData.
        const auto computed =
            quint32(::crc32(0, reinterpret_cast<const Bytef *>(typeAndData.constData()), uInt(typeAndData.size())));
        chunks.append({typeAndData.left(4), typeAndData.mid(4), crc == computed});
        at += 12 + length;
    }
    return chunks;
}

// Reads 4 bytes at a byte offset as big-endian; the caller must already know that at + 4 fits in
// data.
quint32 bigEndian32(const QByteArray &data, qsizetype at)
{
    return qFromBigEndian<quint32>(data.constData() + at);
}

} // namespace

void TestResources::initTestCase()
{
    ico = readFile(SourceDir + QStringLiteral("/app/kavelo.ico"));
    QVERIFY2(!ico.isEmpty(), "app/kavelo.ico missing");

    // windres would preprocess with the MinGW C compiler, which the set-up does
    // not install; the host's preprocessor does the same job for this script.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The .res file is written inside the temporary directory and read back before dir goes out of
    // scope and removes it.
    const QString res = dir.filePath(QStringLiteral("kavelo.res"));
    QProcess windres;
    // Merging stdout and stderr lets the failure message below carry whatever windres printed.
    windres.setProcessChannelMode(QProcess::MergedChannels);
    windres.start(QStringLiteral("x86_64-w64-mingw32-windres"),
                  {QStringLiteral("--preprocessor=cpp"), QStringLiteral("--output-format=res"),
                   QStringLiteral("--input=") + SourceDir + QStringLiteral("/app/kavelo.rc"),
                   QStringLiteral("--output=") + res});
    QVERIFY2(windres.waitForStarted(), "x86_64-w64-mingw32-windres not found: run tools/setup-debian.sh");
    QVERIFY(windres.waitForFinished());
    // Fails on a crash as well as on a non-zero exit code.
    QVERIFY2(windres.exitStatus() == QProcess::NormalExit && windres.exitCode() == 0, windres.readAll().constData());

    const std::optional<QList<winres::Resource>> compiled = winres::readResFile(readFile(res));
    QVERIFY2(compiled, "windres wrote a .res file that does not parse");
    resources = *compiled;
    // Version resource with the integer name 1; every version slot relies on version being filled
    // here.
    const winres::Resource *info = resource(winres::TypeVersion, 1);
    QVERIFY2(info, "no version resource 1");
    version = winres::readVersionInfo(info->data);
    QVERIFY2(version, "the version resource does not parse");
}

const winres::Resource *TestResources::resource(const QVariant &type, const QVariant &name) const
{
    for (const winres::Resource &each : resources) {
        if (each.type == type && each.name == name)
            return &each;
    }
    return nullptr;
}

const winres::VersionNode *TestResources::stringTable() const
{
    const winres::VersionNode *strings = version->child(QStringLiteral("StringFileInfo"));
    return strings ? strings->child(QStringLiteral("041103A4")) : nullptr;
}

void TestResources::aboutPictureChunks()
{
    const QByteArray png = readFile(SourceDir + QStringLiteral("/forms/about.png"));
    // The fixed 8-byte PNG signature, the same 8 bytes that pngChunks skips.
    QVERIFY(png.startsWith("\x89PNG\r\n\x1a\n"));
    const QList<PngChunk> chunks = pngChunks(png);
    // At least IHDR, sRGB, pHYs, one IDAT and IEND, which are the chunks checked below.
    QVERIFY(chunks.size() >= 5);
    for (const PngChunk &chunk : chunks)
        QVERIFY2(chunk.crcOk, chunk.type.constData());

    // IHDR must be first and must hold 13 bytes: width, height, then five one-byte fields.
    QCOMPARE(chunks.first().type, QByteArray("IHDR"));
    const QByteArray header = chunks.first().data;
    QCOMPARE(header.size(), 13);
    QCOMPARE(bigEndian32(header, 0), 64u); // width
    QCOMPARE(bigEndian32(header, 4), 64u); // height
    QCOMPARE(int(header[8]), 8);           // bits per channel
    QCOMPARE(int(header[9]), 6);           // RGB with alpha
    QCOMPARE(int(header[10]), 0);          // deflate
    QCOMPARE(int(header[11]), 0);          // adaptive filtering
    QCOMPARE(int(header[12]), 0);          // not interlaced
    QCOMPARE(chunks.last().type, QByteArray("IEND"));

    // Colour-space and resolution chunks must come before the image data.
    QList<QByteArray> types;
    for (const PngChunk &chunk : chunks)
        types.append(chunk.type);
    const qsizetype firstData = types.indexOf("IDAT");
    // Must be greater than zero because index 0 is IHDR; -1 would mean there is no image data.
    QVERIFY(firstData > 0);
    QCOMPARE(types.count("sRGB"), 1);
    QCOMPARE(types.count("pHYs"), 1);
    QVERIFY(types.indexOf("sRGB") < firstData);
    QVERIFY(types.indexOf("pHYs") < firstData);
    QVERIFY(!types.contains("iCCP")); // would override sRGB

    QCOMPARE(chunks[types.indexOf("sRGB")].data, QByteArray(1, '\0')); // perceptual
    const QByteArray physical = chunks[types.indexOf("pHYs")].data;
    QCOMPARE(physical.size(), 9);
    // 2835 pixels per metre in each direction, which is about 72 per inch.
    QCOMPARE(bigEndian32(physical, 0), 2835u);
    QCOMPARE(bigEndian32(physical, 4), 2835u);
    QCOMPARE(int(physical[8]), 1); // per metre

    // Beyond the chunk checks, Qt must also decode the file as a 64 by 64 image.
    QCOMPARE(QImage::fromData(png).size(), QSize(64, 64));
}

void TestResources::icoDirectory_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("bitCount");    // the depth the directory states
    QTest::addColumn<int>("colourCount"); // likewise, 0 for 256 or more
    QTest::addColumn<int>("storedBits");  // bits per pixel of the stored bitmap
    QTest::addColumn<int>("paletteSize");

    // Rows follow the ICO directory order. First come two 16-colour images at indexes 0 and 1.
    // Then each size from 48 down to 16 appears at 256 colours, again as a copy, and at 32 bits,
    // giving 14 rows with indexes 0 to 13.
    const int sizes[] = {48, 32, 24, 16};
    // The directory states 4 bits and 16 colours, while the stored bitmap uses 8 bits per pixel
    // with a 16-entry palette.
    QTest::newRow("1: 32 px, 16 colours") << 0 << 32 << 4 << 16 << 8 << 16;
    QTest::newRow("2: 16 px, 16 colours") << 1 << 16 << 4 << 16 << 8 << 16;
    for (int i = 0; i < 4; ++i)
        QTest::addRow("%d: %d px, 256 colours", 3 + i, sizes[i]) << 2 + i << sizes[i] << 8 << 0 << 8 << 256;
    for (int i = 0; i < 4; ++i)
        QTest::addRow("%d: %d px, 256 colours, copy", 7 + i, sizes[i]) << 6 + i << sizes[i] << 8 << 0 << 8 << 256;
    for (int i = 0; i < 4; ++i)
        QTest::addRow("%d: %d px, 32 bits", 11 + i, sizes[i]) << 10 + i << sizes[i] << 32 << 0 << 32 << 0;
}

// Each image is an uncompressed bitmap followed by an AND mask: its recorded
// size is exactly the header, the palette, the pixel rows and the mask.
void TestResources::icoDirectory()
{
    QFETCH(int, index);
    QFETCH(int, size);
    QFETCH(int, bitCount);
    QFETCH(int, colourCount);
    QFETCH(int, storedBits);
    QFETCH(int, paletteSize);

    // The directory is parsed again for each row, and it must list exactly 14 images.
    const std::optional<QList<winres::IconEntry>> entries = winres::readIcoDirectory(ico);
    QVERIFY(entries);
    QCOMPARE(entries->size(), 14);
    const winres::IconEntry &entry = entries->at(index);
    QCOMPARE(entry.width, size);
    QCOMPARE(entry.height, size);
    QCOMPARE(entry.bitCount, bitCount);
    QCOMPARE(entry.colourCount, colourCount);
    QCOMPARE(entry.planes, 1);
    // The image's byte range must lie inside the file before it is sliced out.
    QVERIFY(qint64(entry.offsetOrId) + entry.bytes <= ico.size());

    const QByteArray image = ico.mid(entry.offsetOrId, entry.bytes);
    const std::optional<winres::BitmapHeader> header = winres::readBitmapHeader(image);
    QVERIFY(header);
    QCOMPARE(header->headerSize, 40);
    QCOMPARE(header->width, size);
    // The bitmap height counts the colour rows and the AND mask rows together, so it is twice the
    // icon size.
    QCOMPARE(header->height, 2 * size);
    QCOMPARE(header->planes, 1);
    QCOMPARE(header->bitCount, storedBits);
    QCOMPARE(header->compression, 0);
    // A 256-entry palette is recorded as 0.
    QCOMPARE(header->coloursUsed, paletteSize == 256 ? 0 : paletteSize);
    // Rows are padded to a multiple of 4 bytes. For example, 24 px at 1 bit gives (24 + 31) / 32 *
    // 4 = 4 bytes.
    const auto rowBytes = [](int width, int bits) { return (width * bits + 31) / 32 * 4; };
    // Worked for the first row (32 px, 8 stored bits, palette of 16): 40 + 4 * 16 + 32 * 32 + 32 *
    // 4 = 40 + 64 + 1024 + 128 = 1256 bytes.
    const qint64 expected = 40 + 4 * paletteSize + size * rowBytes(size, storedBits) + size * rowBytes(size, 1);
    QCOMPARE(qint64(entry.bytes), expected);
}

void TestResources::icoCopiesIdentical()
{
    const std::optional<QList<winres::IconEntry>> entries = winres::readIcoDirectory(ico);
    QVERIFY(entries && entries->size() == 14);
    // Indexes 2 to 5 hold the 256-colour images and 6 to 9 their copies, so image i must equal
    // image i + 4 byte for byte.
    for (int i = 2; i < 6; ++i) {
        const winres::IconEntry &first = entries->at(i);
        const winres::IconEntry &copy = entries->at(i + 4);
        QCOMPARE(ico.mid(copy.offsetOrId, copy.bytes), ico.mid(first.offsetOrId, first.bytes));
    }
}

// Every resource of the script is Japanese; there are the group, its 14 images,
// the version information and the manifest, and nothing else.
void TestResources::resourceTable()
{
    int icons = 0;
    for (const winres::Resource &each : resources) {
        // Language 0x0411 is required on every resource, the icons included.
        QCOMPARE(each.language, quint16(0x0411));
        // A true comparison adds 1, so this counts the icon images.
        icons += each.type == QVariant(winres::TypeIcon);
    }
    QCOMPARE(icons, 14);
    QVERIFY(resource(winres::TypeGroupIcon, QStringLiteral("MAINICON")));
    QVERIFY(resource(winres::TypeVersion, 1));
    QVERIFY(resource(winres::TypeManifest, 1));
    // 17 is the 14 images plus the group, the version and the manifest, so no other resource is
    // present.
    QCOMPARE(resources.size(), 17);
}

void TestResources::iconGroupMatchesIcoFile()
{
    const winres::Resource *group = resource(winres::TypeGroupIcon, QStringLiteral("MAINICON"));
    QVERIFY(group);
    // In a group entry offsetOrId holds the icon resource's integer name, while in the ICO file it
    // holds a byte offset. The loop uses each value in its own way.
    const std::optional<QList<winres::IconEntry>> grouped = winres::readIconGroup(group->data);
    const std::optional<QList<winres::IconEntry>> file = winres::readIcoDirectory(ico);
    QVERIFY(grouped && file);
    QCOMPARE(grouped->size(), file->size());
    // Group entries and file entries are matched by position, so both must list the images in the
    // same order.
    for (int i = 0; i < file->size(); ++i) {
        const winres::IconEntry &g = grouped->at(i);
        const winres::IconEntry &f = file->at(i);
        QCOMPARE(g.width, f.width);
        QCOMPARE(g.height, f.height);
        QCOMPARE(g.colourCount, f.colourCount);
        QCOMPARE(g.bitCount, f.bitCount);
        QCOMPARE(g.bytes, f.bytes);
        const winres::Resource *image = resource(winres::TypeIcon, int(g.offsetOrId));
        QVERIFY(image);
        // The compiled icon resource must carry exactly the bytes of the file's image.
        QCOMPARE(image->data, ico.mid(f.offsetOrId, f.bytes));
    }
}

void TestResources::versionFixedPart()
{
    QCOMPARE(version->key, QStringLiteral("VS_VERSION_INFO"));
    // The fixed part is 52 bytes, which is 13 little-endian 32-bit words read by index.
    const QByteArray fixed = version->value;
    QCOMPARE(fixed.size(), 52);
    const auto field = [&fixed](int index) { return qFromLittleEndian<quint32>(fixed.constData() + 4 * index); };
    QCOMPARE(field(0), 0xfeef04bdu); // signature
    QCOMPARE(field(2), 0x00010001u); // file version 1.1
    QCOMPARE(field(3), 0x00010000u); // .1.0
    QCOMPARE(field(4), 0x00010001u); // product version 1.1
    QCOMPARE(field(5), 0x00010000u); // .1.0
    QCOMPARE(field(6), 0x3fu);       // flags mask
    QCOMPARE(field(7), 0u);          // no flag: neither debug nor pre-release
    QCOMPARE(field(8), 0x4u);        // 32-bit Windows
    QCOMPARE(field(9), 0x1u);        // application
    QCOMPARE(field(10), 0u);         // subtype
    QCOMPARE(field(11), 0u);         // no file date
    QCOMPARE(field(12), 0u);
}

void TestResources::versionStrings_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");

    QTest::newRow("CompanyName") << "CompanyName"
                                 << "";
    QTest::newRow("FileDescription") << "FileDescription" << QStringLiteral("テキストバナー作成");
    QTest::newRow("FileVersion") << "FileVersion"
                                 << "1.1.1.0";
    QTest::newRow("InternalName") << "InternalName"
                                  << "";
    QTest::newRow("LegalCopyright") << "LegalCopyright" << Copyright;
    QTest::newRow("LegalTrademarks") << "LegalTrademarks"
                                     << "";
    QTest::newRow("OriginalFilename") << "OriginalFilename"
                                      << "Kavelo";
    QTest::newRow("ProductName") << "ProductName"
                                 << "Kavelo";
    QTest::newRow("ProductVersion") << "ProductVersion"
                                    << "1.1.1";
    QTest::newRow("Comments") << "Comments"
                              << "";
}

void TestResources::versionStrings()
{
    QFETCH(QString, key);
    QFETCH(QString, value);

    const winres::VersionNode *table = stringTable();
    QVERIFY2(table, "no string table 041103A4");
    // Ten children match the ten data rows, so no key beyond them may appear.
    QCOMPARE(table->children.size(), 10);
    const winres::VersionNode *entry = table->child(key);
    QVERIFY(entry);
    // The value must be stored as text before textValue is read.
    QVERIFY(entry->text);
    QCOMPARE(entry->textValue(), value);
}

void TestResources::versionTranslation()
{
    const winres::VersionNode *variables = version->child(QStringLiteral("VarFileInfo"));
    QVERIFY(variables);
    const winres::VersionNode *translation = variables->child(QStringLiteral("Translation"));
    QVERIFY(translation);
    // Both words are little-endian, so 0x0411 becomes 11 04 and 0x03A4 becomes A4 03. This is the
    // same pair that names the string table 041103A4.
    QCOMPARE(translation->value, QByteArray("\x11\x04\xa4\x03", 4)); // 0x0411, 0x03A4
}

void TestResources::manifest()
{
    const winres::Resource *manifest = resource(winres::TypeManifest, 1);
    QVERIFY(manifest);
    const QString asmV1 = QStringLiteral("urn:schemas-microsoft-com:asm.v1");
    const QString asmV3 = QStringLiteral("urn:schemas-microsoft-com:asm.v3");

    // Only start elements are examined. A later requestedExecutionLevel element would overwrite
    // the attributes taken from an earlier one.
    QXmlStreamReader xml(manifest->data);
    QList<QXmlStreamAttributes> identities;
    QXmlStreamAttributes level;
    bool levelInV3 = false;
    QString manifestVersion;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("assembly") && xml.namespaceUri() == asmV1)
            manifestVersion = xml.attributes().value(QLatin1String("manifestVersion")).toString();
        if (xml.name() == QLatin1String("assemblyIdentity"))
            identities.append(xml.attributes());
        if (xml.name() == QLatin1String("requestedExecutionLevel")) {
            level = xml.attributes();
            levelInV3 = xml.namespaceUri() == asmV3;
        }
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QCOMPARE(manifestVersion, QStringLiteral("1.0"));

    // Identities are kept in document order: the program's own identity first, then the
    // common-controls dependency.
    QCOMPARE(identities.size(), 2);
    const QXmlStreamAttributes own = identities[0];
    QCOMPARE(own.value(QLatin1String("type")), QLatin1String("win32"));
    QCOMPARE(own.value(QLatin1String("processorArchitecture")), QLatin1String("*"));
    QVERIFY(!own.value(QLatin1String("name")).isEmpty());
    QVERIFY(!own.value(QLatin1String("version")).isEmpty());

    const QXmlStreamAttributes controls = identities[1];
    QCOMPARE(controls.value(QLatin1String("name")), QLatin1String("Microsoft.Windows.Common-Controls"));
    QCOMPARE(controls.value(QLatin1String("type")), QLatin1String("win32"));
    QCOMPARE(controls.value(QLatin1String("version")), QLatin1String("6.0.0.0"));
    QCOMPARE(controls.value(QLatin1String("language")), QLatin1String("*"));
    QCOMPARE(controls.value(QLatin1String("processorArchitecture")), QLatin1String("*"));
    QCOMPARE(controls.value(QLatin1String("publicKeyToken")), QLatin1String("6595b64144ccf1df"));

    // The execution level counts only when it appears inside the asm.v3 namespace.
    QVERIFY(levelInV3);
    QCOMPARE(level.value(QLatin1String("level")), QLatin1String("asInvoker"));
    QCOMPARE(level.value(QLatin1String("uiAccess")), QLatin1String("false"));
}

// One wording of the copyright notice, in the About box and the program file.
void TestResources::copyrightSameAsAboutBox()
{
    TFormAbout about;
    // The label is found by its object name, so renaming PanelCopyright makes this test fail.
    const auto *panel = about.findChild<QLabel *>(QStringLiteral("PanelCopyright"));
    QVERIFY(panel);
    QCOMPARE(panel->text(), Copyright);
}

void TestResources::windowIcon()
{
    const QIcon icon(QStringLiteral(":/icons/kavelo.png"));
    QVERIFY(!icon.isNull());
    // The embedded icon must offer exactly one size, 256 by 256, and its pixels must equal those
    // of the source PNG.
    QCOMPARE(icon.availableSizes(), QList<QSize>{QSize(256, 256)});
    QCOMPARE(QImage(QStringLiteral(":/icons/kavelo.png")),
             QImage(SourceDir + QStringLiteral("/app/icons/kavelo-256.png")));
}

QTEST_MAIN(TestResources)
#include "test_resources.moc"
