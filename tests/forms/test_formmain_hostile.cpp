#include "app/kaveloapplication.h"
#include "compose/composer.h"
#include "draw/fontcontext.h"
#include "draw/rendertext.h"
#include "draw/workbitmap.h"
#include "engine/bannerrequest.h"
#include "forms/bannerbox.h"
#include "forms/fontdialog.h"
#include "forms/formmain.h"
#include "tests/forms/formfixture.h"
#include "tests/support/modaldialog.h"

#include <QAction>
#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <limits>

using namespace kavelo;

namespace {

constexpr int ppi = 96;
constexpr qint64 noLimit = std::numeric_limits<qint64>::max();

const QString outOfResources = QStringLiteral("システムリソースが足りません.");

int px(int points)
{
    return kavelo::pointsToPixelHeight(points, ppi);
}

// Prose with a few kana and a full-width mark, repeated to the length wanted. It
// ends in a letter, so the last column of the drawing holds ink.
QString longText(qsizetype characters)
{
    const QString prose = QStringLiteral("Kavelo draws a banner, かなも、！ ");
    QString text;
    text.reserve(characters + prose.size());
    while (text.size() < characters)
        text += prose;
    text.truncate(characters - 1);
    return text + u'z';
}

kavelo::BannerRequest requestOf(const QString &text, int pixelHeight, int mode)
{
    CurrentFont font;
    font.font.face = QStringLiteral("Arial");
    font.font.pixelHeight = pixelHeight;
    kavelo::BannerRequest request;
    request.text = text;
    request.font = font.resolved();
    request.modeIndex = mode;
    return request;
}

// The banner the engine makes of the text in Arial, trimmed.
QString bannerOf(const QString &text, int pixelHeight = px(12), int mode = kavelo::CompactMode)
{
    const kavelo::BannerRequest request = requestOf(text, pixelHeight, mode);
    kavelo::WorkBitmap bitmap;
    kavelo::FontContext fonts;
    return kavelo::MakeBanner(request, bitmap, fonts);
}

void typeInto(QLineEdit *field, const QString &text)
{
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

// Ctrl+V in the focused input field, the clipboard holding the text.
void paste(QLineEdit *field, const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
    field->setFocus();
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
}

} // namespace

// How a text reaches the input field.
using Entry = std::function<void(QLineEdit *)>;
Q_DECLARE_METATYPE(Entry)

class TestFormMainHostile : public QObject {
    Q_OBJECT

    FormFixture<> form;
    QStringList reports;

    static KaveloApplication *app() { return static_cast<KaveloApplication *>(qApp); }

    template <class T = QWidget>
    T *child(const QString &name) const
    {
        return form.child<T>(name);
    }

    QLineEdit *field(const char *name) const { return child<QLineEdit>(QString::fromLatin1(name)); }
    QLineEdit *input() const { return field("LabeledEditText"); }
    const BannerBox *box() const { return child<BannerBox>(QStringLiteral("MemoBanner")); }
    QString banner() const { return box()->bannerText(); }
    bool copyEnabled() const { return child(QStringLiteral("ButtonCopyBanner"))->isEnabled(); }
    void limitBitmap(qint64 pixels) { form->BitmapText->setPixelLimit(pixels); }

    // The font dialog as the user works it: Arial at the size typed, then OK.
    void chooseSize(const QString &size)
    {
        auto *dialog = child<TFontDialog>(QStringLiteral("FontDialogMain"));
        kavelo::test::whenModal(dialog, [dialog, size] {
            typeInto(dialog->findChild<QLineEdit *>(QStringLiteral("EditFontName")), QStringLiteral("Arial"));
            typeInto(dialog->findChild<QLineEdit *>(QStringLiteral("EditFontSize")), size);
            QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("ButtonOk")), Qt::LeftButton);
        });
        QTest::mouseClick(child<QPushButton>(QStringLiteral("ButtonFont")), Qt::LeftButton);
    }

private slots:
    void init()
    {
        reports.clear();
        app()->setReporter([this](const QString &text) { reports << text; });
        QVERIFY(form.open());
    }

    void cleanup() { form.destroy(); }

    void pasteHundredThousand_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("compact") << int(kavelo::CompactMode);
        QTest::newRow("ordinary") << int(kavelo::OrdinaryMode);
    }
    void pasteHundredThousand()
    {
        QFETCH(int, mode);
        if (mode == kavelo::OrdinaryMode)
            child<QAction>(QStringLiteral("MIMainSettingModeOrdinary"))->trigger();
        const QString text = longText(100'000);

        paste(input(), text);

        QVERIFY(reports.isEmpty());
        QCOMPARE(input()->text().size(), text.size());
        QVERIFY(input()->text() == text);
        const QString shown = banner();
        QVERIFY(shown == bannerOf(text, px(12), mode));
        QVERIFY(copyEnabled());

        // Whatever the engine says, the drawing reaches the last character: a
        // trimmed row is short of the text's advance by the side bearings only.
        const qsizetype firstBreak = shown.indexOf(QStringLiteral("\r\n"));
        QVERIFY(firstBreak > 0);
        const int advance =
            QFontMetrics(kavelo::drawingFont(requestOf(text, px(12), mode).font)).horizontalAdvance(text);
        const qsizetype cellWidth = mode == kavelo::CompactMode ? 1 : QStringLiteral("\u25CE").size();
        QVERIFY2(firstBreak / cellWidth > advance - px(12),
                 qPrintable(QStringLiteral("row %1 columns, text %2 px").arg(firstBreak / cellWidth).arg(advance)));
        // Rows of one length, each ending in CR LF, as many as the box counts.
        const QStringList rows = shown.split(QStringLiteral("\r\n"));
        QVERIFY(rows.last().isEmpty());
        QCOMPARE(box()->lineCount(), rows.size() - 1);
        for (qsizetype i = 0; i + 1 < rows.size(); ++i)
            QCOMPARE(rows.at(i).size(), firstBreak);

        // The program goes on: one more key is drawn at once.
        QTest::keyClick(input(), Qt::Key_End);
        QTest::keyClicks(input(), QStringLiteral("!"));
        QCOMPARE(input()->text().size(), text.size() + 1);
        QVERIFY(banner() == bannerOf(text + u'!', px(12), mode));
        QVERIFY(reports.isEmpty());
    }

    // 1,000 points is 1333 pixels a line. A bitmap this machine gives draws the
    // banner; one refused (a limit below a letter's drawing) is reported, and the
    // font is kept all the same.
    void thousandPoints_data()
    {
        QTest::addColumn<qint64>("pixelLimit");
        QTest::addColumn<QStringList>("reported");
        QTest::newRow("drawn") << noLimit << QStringList{};
        QTest::newRow("bitmap refused") << qint64(1'000'000) << QStringList{outOfResources};
    }
    void thousandPoints()
    {
        QFETCH(qint64, pixelLimit);
        QFETCH(QStringList, reported);
        QCOMPARE(px(1000), 1333);
        typeInto(input(), QStringLiteral("Kv"));
        const QString before = banner();
        limitBitmap(pixelLimit);

        chooseSize(QStringLiteral("1000"));

        QCOMPARE(reports, reported);
        QCOMPARE(child<TFontDialog>(QStringLiteral("FontDialogMain"))->currentFont().font.pixelHeight, 1333);
        QCOMPARE(field("LabeledEditFontSize")->text(), QStringLiteral("1000"));
        QVERIFY(copyEnabled());
        if (reported.isEmpty()) {
            QVERIFY(banner() == bannerOf(QStringLiteral("Kv"), 1333));
            // Trimmed, "Kv" is as high as a capital, about 0.7 of the 1333-pixel em;
            // a compact line holds two pixel rows.
            const int inkRows = 2 * box()->lineCount();
            QVERIFY2(inkRows > 0.6 * 1333 && inkRows < 0.8 * 1333, qPrintable(QString::number(inkRows)));
            // Typing goes on at that size.
            input()->setFocus();
            QTest::keyClicks(input(), QStringLiteral("!"));
            QVERIFY(banner() == bannerOf(QStringLiteral("Kv!"), 1333));
        } else {
            QVERIFY(banner() == before);
        }

        // A smaller size brings the banner back, under the same limit.
        typeInto(field("LabeledEditFontSize"), QStringLiteral("12"));
        typeInto(input(), QStringLiteral("Kvz"));
        QVERIFY(banner() == bannerOf(QStringLiteral("Kvz")));
        QVERIFY(copyEnabled());
        QCOMPARE(reports, reported);
    }

    // 99,999 points, 133,332 pixels a line: no bitmap is had for it (the limit
    // stands for the machine's refusal). The size field shows the size that failed,
    // so each later change that fails again is seen to come from it, until a size
    // is typed.
    void failedHugeFont()
    {
        typeInto(input(), QStringLiteral("Kv"));
        const QString before = banner();
        limitBitmap(1'000'000);

        chooseSize(QStringLiteral("99999"));

        QCOMPARE(reports, QStringList{outOfResources});
        QLineEdit *size = field("LabeledEditFontSize");
        QCOMPARE(size->text(), QStringLiteral("99999"));
        QCOMPARE(child<TFontDialog>(QStringLiteral("FontDialogMain"))->currentFont().font.pixelHeight, px(99'999));
        QVERIFY(banner() == before);

        QTest::keyClicks(input(), QStringLiteral("z"));
        QCOMPARE(reports, (QStringList{outOfResources, outOfResources}));
        QCOMPARE(size->text(), QStringLiteral("99999"));
        QVERIFY(banner() == before);

        typeInto(size, QStringLiteral("12"));
        QVERIFY(banner() == bannerOf(QStringLiteral("Kvz")));
        QCOMPARE(reports.size(), 2);
    }

    // The text's bitmap cannot be had: one report, and the refresh stops before the
    // banner box and the copy button, which stay as they were.
    void bitmapRefused_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<Entry>("entry");
        QTest::addColumn<QString>("entered");

        const QString pasted = longText(100'000);
        QTest::newRow("a key after a banner")
            << "Kv" << Entry([](QLineEdit *field) { QTest::keyClicks(field, QStringLiteral("z")); }) << "z";
        QTest::newRow("a key into the empty field")
            << "" << Entry([](QLineEdit *field) { QTest::keyClicks(field, QStringLiteral("z")); }) << "z";
        QTest::newRow("100,000 characters pasted after a banner")
            << "Kv" << Entry([pasted](QLineEdit *field) { paste(field, pasted); }) << pasted;
    }
    void bitmapRefused()
    {
        QFETCH(QString, start);
        QFETCH(Entry, entry);
        QFETCH(QString, entered);
        typeInto(input(), start);
        const QString before = banner();
        const bool copyBefore = copyEnabled();
        QCOMPARE(copyBefore, !start.isEmpty());
        limitBitmap(1);

        entry(input());

        QCOMPARE(reports, QStringList{outOfResources});
        QVERIFY(input()->text() == start + entered);
        QVERIFY(banner() == before);
        QCOMPARE(copyEnabled(), copyBefore);
        QVERIFY(input()->hasFocus());

        // The program goes on: with the bitmap to be had, one more key draws it all.
        limitBitmap(noLimit);
        QTest::keyClick(input(), Qt::Key_End);
        QTest::keyClicks(input(), QStringLiteral("y"));
        QVERIFY(input()->text() == start + entered + u'y');
        QVERIFY(banner() == bannerOf(start + entered + u'y'));
        QVERIFY(copyEnabled());
        QCOMPARE(reports.size(), 1);
    }
};

int main(int argc, char *argv[])
{
    KaveloApplication app(argc, argv);
    TestFormMainHostile test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_formmain_hostile.moc"
