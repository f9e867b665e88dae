/*
 * Tests the main window's settings: the font size field and its spinner, the font dialog, the mode
 * list and submenu, the dot and space fields, and the trim box and menu item. Before each test,
 * init routes the application's reports into a list and opens a fresh RefreshNotingForm, and
 * cleanup destroys it afterwards. A test drives the window with simulated keys, clicks, pastes or
 * input-method events. It then checks the refreshes the window made, the texts of its fields, and
 * the banner box, which must equal what MakeBanner gives for the same look. The refresh list is
 * the shared state, so tests clear it once setup is done and count only the step under test.
 */
#include "app/kaveloapplication.h"
#include "compose/composer.h"
#include "draw/fontcontext.h"
#include "draw/workbitmap.h"
#include "engine/bannerrequest.h"
#include "forms/bannerbox.h"
#include "forms/fontdialog.h"
#include "forms/formmain.h"
#include "forms/updown.h"
#include "tests/forms/formfixture.h"
#include "tests/support/modaldialog.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>

using namespace kavelo;

namespace {

// Points become pixels at this density: 12 points is 16 pixels, which startUp checks against the
// font dialog's current height.
constexpr int ppi = 96;

// Lets the expected refresh lists be written in points while the window records pixel heights.
int px(int points)
{
    return kavelo::pointsToPixelHeight(points, ppi);
}

// The main window, noting the banner font's pixel height at each refresh. Every
// refresh sets the dot and space fields' enabling first, exactly once.
class RefreshNotingForm : public TFormMain {
public:
    // One entry per refresh: the font dialog's current pixel height when setDotSpaceEnabled was
    // called.
    QList<int> refreshes;

    // Looked up by object name on each call, so it finds the dialog the window itself owns.
    const TFontDialog *fontDialog() const { return findChild<const TFontDialog *>(QStringLiteral("FontDialogMain")); }

    // Records the height before delegating, so the base class still sets both fields' enabling as
    // it would without this override.
    void setDotSpaceEnabled(bool enabled) override
    {
        refreshes << fontDialog()->currentFont().font.pixelHeight;
        TFormMain::setDotSpaceEnabled(enabled);
    }
};

// The defaults stand for the window's starting look, so a test changes only the setting its step
// touches.
struct Look {
    QString face = QStringLiteral("Arial");
    int pixelHeight = px(12);
    int mode = kavelo::CompactMode;
    QString dot = QStringLiteral("\u25CE");
    QString space = QStringLiteral("\u3000");
    bool trim = true;
};

// The banner the engine makes of the text in that look, in the window-text colour.
QString bannerOf(const QString &text, const Look &look = {})
{
    // Builds the request the same way for every expected banner, so a difference in the box can
    // come only from the look given.
    CurrentFont font;
    font.font.face = look.face;
    font.font.pixelHeight = look.pixelHeight;
    kavelo::BannerRequest request;
    request.text = text;
    request.font = font.resolved();
    request.modeIndex = look.mode;
    request.dot = look.dot;
    request.space = look.space;
    request.trim = look.trim;
    // Each call gets its own work bitmap and font context, so expected banners don't depend on one
    // another.
    kavelo::WorkBitmap bitmap;
    kavelo::FontContext fonts;
    return kavelo::MakeBanner(request, bitmap, fonts);
}

// Used where a step changes only the size, e.g. withPixelHeight(px(42)) after Up from 41.
Look withPixelHeight(int pixelHeight)
{
    Look look;
    look.pixelHeight = pixelHeight;
    return look;
}

// Select-all and Backspace first empty the field through its own key handling. With an empty text
// this only empties the field, which is how the "emptied field" cases start.
void typeInto(QLineEdit *field, const QString &text)
{
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

// A left click at the button's centre, so the button's own clicked handling runs.
void click(QAbstractButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

// A key as the user presses it: to an open menu first, else to the focused control.
void press(QKeyCombination key)
{
    // After Alt+S opens a menu, the following letters must reach that menu. Sending them to the
    // focused field would type them there instead.
    QWidget *target = QApplication::activePopupWidget();
    if (!target)
        target = QApplication::focusWidget();
    QTest::keyClick(target, key.key(), key.keyboardModifiers());
}

} // namespace

using Keys = QList<QKeyCombination>;
using FormAction = std::function<void(TFormMain *)>;
// Lets a data column carry a lambda that acts on the window, as in fontCommand and trim.
Q_DECLARE_METATYPE(FormAction)

class TestFormMainSettings : public QObject {
    Q_OBJECT

    FormFixture<RefreshNotingForm> form;
    // What the application reported during one test, e.g. the text of a size that would not
    // convert; most tests expect it to stay empty.
    QStringList reports;

    // qApp is the KaveloApplication built in main, so the cast holds while the tests run.
    static KaveloApplication *app() { return static_cast<KaveloApplication *>(qApp); }

    template <class T = QWidget>
    T *child(const QString &name) const
    {
        return form.child<T>(name);
    }

    QLineEdit *field(const char *name) const { return child<QLineEdit>(QString::fromLatin1(name)); }
    QString banner() const { return child<BannerBox>(QStringLiteral("MemoBanner"))->bannerText(); }
    bool copyEnabled() const { return child(QStringLiteral("ButtonCopyBanner"))->isEnabled(); }
    // The height the next refresh draws with, read from the dialog rather than from the size
    // field.
    int fontPixelHeight() const { return form->fontDialog()->currentFont().font.pixelHeight; }

    // Types the input text and forgets the refreshes that took.
    void typeText(const QString &text)
    {
        // Typing the text refreshes on each key. Clearing afterwards leaves only the step under
        // test in the list.
        typeInto(field("LabeledEditText"), text);
        form->refreshes.clear();
    }

    // Runs the font dialog as the user would: the command opens it modally, and the
    // user types a face and a size and leaves with OK or Cancel. A dialog still open
    // afterwards is cancelled, so that a failure cannot hang.
    void chooseFont(const std::function<void()> &command, const QString &face, const QString &size, bool ok)
    {
        // The handler is registered before the command runs, because the command blocks inside the
        // modal dialog until OK or Cancel is clicked.
        auto *dialog = child<TFontDialog>(QStringLiteral("FontDialogMain"));
        kavelo::test::whenModal(dialog, [dialog, face, size, ok] {
            typeInto(dialog->findChild<QLineEdit *>(QStringLiteral("EditFontName")), face);
            typeInto(dialog->findChild<QLineEdit *>(QStringLiteral("EditFontSize")), size);
            click(dialog->findChild<QPushButton *>(ok ? QStringLiteral("ButtonOk") : QStringLiteral("ButtonCancel")));
        });
        command();
    }

private slots:
    void init()
    {
        // The reporter is set before the form opens, so anything reported while opening is caught;
        // startUp expects nothing.
        reports.clear();
        app()->setReporter([this](const QString &text) { reports << text; });
        QVERIFY(form.open());
    }

    // Destroying the form after each test means no setting, refresh or focus carries into the next
    // test.
    void cleanup() { form.destroy(); }

    void startUp()
    {
        // Opening refreshes once, at the 12 points the size field shows.
        QCOMPARE(form->refreshes, QList<int>{px(12)});
        QCOMPARE(field("LabeledEditFontSize")->text(), QStringLiteral("12"));
        QCOMPARE(child<UpDown>(QStringLiteral("UpDownFontSize"))->position(), 12);

        const QLineEdit *fontName = field("LabeledEditFontName");
        QCOMPARE(fontName->text(), QStringLiteral("Arial"));
        QCOMPARE(fontName->font().family(), QStringLiteral("Arial"));
        // The name field shows its text in the chosen face at a fixed 8 points, whatever the
        // banner size.
        QCOMPARE(fontName->font().pointSize(), 8);
        QVERIFY(!fontName->font().bold());

        const CurrentFont &current = form->fontDialog()->currentFont();
        QCOMPARE(current.font.face, QStringLiteral("Arial"));
        QCOMPARE(current.font.pixelHeight, 16);
        QVERIFY(!current.font.bold && !current.font.italic && !current.font.underline && !current.font.strikeOut);
        QVERIFY(current.windowTextColour);

        // An empty input gives an empty banner, and the copy button stays off until there is
        // something to copy.
        QCOMPARE(banner(), QString());
        QVERIFY(!copyEnabled());
        // Both fields start disabled because the window opens in the compact mode.
        QVERIFY(!field("LabeledEditDot")->isEnabled());
        QVERIFY(!field("LabeledEditSpace")->isEnabled());
        QCOMPARE(child<QComboBox>(QStringLiteral("ComboBoxMode"))->currentText(), QStringLiteral("コンパクト"));
        QVERIFY(child<QCheckBox>(QStringLiteral("CheckBoxTrim"))->isChecked());
        QVERIFY(child<QAction>(QStringLiteral("MIMainSettingTrim"))->isChecked());
        QVERIFY(reports.isEmpty());
    }

    void firstLetterAtTwelvePoints()
    {
        form->refreshes.clear();
        QLineEdit *input = field("LabeledEditText");
        input->setFocus();
        QTest::keyClicks(input, QStringLiteral("A"));
        QCOMPARE(form->refreshes, QList<int>{px(12)});
        QCOMPARE(banner(), bannerOf(QStringLiteral("A")));
        // Makes sure a banner one pixel taller is different, so a wrong point-to-pixel conversion
        // could not pass the comparison above.
        QVERIFY(banner() != bannerOf(QStringLiteral("A"), withPixelHeight(px(12) + 1)));
        QVERIFY(copyEnabled());

        // Removing the only character empties the banner and turns copying off again.
        QTest::keyClick(input, Qt::Key_Backspace);
        QCOMPARE(banner(), QString());
        QVERIFY(!copyEnabled());
    }

    // One step from a size typed into the emptied field.
    void sizeTyped_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<Keys>("keys");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("refreshes"); // the font's pixel height at each

        // The size runs from 1 to 100. Typing 0 after 15 makes 150, which the field rewrites as
        // 100, and that rewrite refreshes inside the first refresh, so px(100) appears twice.
        QTest::newRow("1 into the emptied field") << "" << Keys{Qt::Key_1} << "1" << QList<int>{px(1)};
        QTest::newRow("5 after 1") << "1" << Keys{Qt::Key_5} << "15" << QList<int>{px(15)};
        QTest::newRow("0 after 15: clamped, the nested run first")
            << "15" << Keys{Qt::Key_0} << "100" << QList<int>{px(100), px(100)};
        // A lone 0 is below the minimum and is rewritten as 1, with the same pair of refreshes.
        QTest::newRow("0 into the emptied field: 1") << "" << Keys{Qt::Key_0} << "1" << QList<int>{px(1), px(1)};
        // "0100" converts to 100, which is in range, so the text is left as typed and one refresh
        // follows.
        QTest::newRow("0 in front of 100 is kept")
            << "100" << Keys{Qt::Key_Home, Qt::Key_0} << "0100" << QList<int>{px(100)};
        // An empty size field keeps the last size for the font (7 points here) but refreshes to an
        // empty banner with copying off, as the comparisons below expect.
        QTest::newRow("emptied: the size stays") << "7" << Keys{Qt::Key_Backspace} << "" << QList<int>{px(7)};
        QTest::newRow("a digit after emptying") << "" << Keys{Qt::Key_9} << "9" << QList<int>{px(9)};
        // Up steps the spinner from the typed 41 to 42, not from the size the window opened with.
        QTest::newRow("Up steps from the typed size") << "41" << Keys{Qt::Key_Up} << "42" << QList<int>{px(42)};
    }
    void sizeTyped()
    {
        QFETCH(QString, start);
        QFETCH(Keys, keys);
        QFETCH(QString, text);
        QFETCH(QList<int>, refreshes);
        typeText(QStringLiteral("A"));
        QLineEdit *size = field("LabeledEditFontSize");
        // The start text is typed after the input text and cleared with the refreshes, so only the
        // row's keys are counted.
        typeInto(size, start);
        form->refreshes.clear();
        for (QKeyCombination key : keys)
            press(key);
        QCOMPARE(size->text(), text);
        QCOMPARE(form->refreshes, refreshes);
        // The last refresh's height is the one the font keeps.
        QCOMPARE(fontPixelHeight(), refreshes.last());
        QCOMPARE(banner(),
                 text.isEmpty() ? QString() : bannerOf(QStringLiteral("A"), withPixelHeight(refreshes.last())));
        QCOMPARE(copyEnabled(), !text.isEmpty());
        QVERIFY(reports.isEmpty());
    }

    // Only digits can be typed; anything may be pasted.
    void sizePasted_data()
    {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QStringList>("reported");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("refreshes");

        // Text that will not convert is left in the field and reported once, quoting the text, and
        // nothing refreshes.
        QTest::newRow("letters") << "abc" << QStringList{"''abc'' は整数ではありません."} << "abc" << QList<int>{};
        // 12345678901 is larger than the biggest int, 2147483647, so it is refused like letters.
        QTest::newRow("eleven digits") << "12345678901" << QStringList{"''12345678901'' は整数ではありません."}
                                       << "12345678901" << QList<int>{};
        QTest::newRow("a trailing blank")
            << "20 " << QStringList{"''20 '' は整数ではありません."} << "20 " << QList<int>{};
        // "$1A" is read as hexadecimal, 0x1A = 26, and is drawn at px(26) with no report.
        QTest::newRow("hexadecimal") << "$1A" << QStringList{} << "$1A" << QList<int>{px(26)};
        // -5 converts but is below the minimum, so the field is rewritten as 1, which gives the
        // nested second refresh.
        QTest::newRow("negative, clamped") << "-5" << QStringList{} << "1" << QList<int>{px(1), px(1)};
    }
    void sizePasted()
    {
        QFETCH(QString, pasted);
        QFETCH(QStringList, reported);
        QFETCH(QString, text);
        QFETCH(QList<int>, refreshes);
        typeText(QStringLiteral("A"));
        const QString before = banner();
        QGuiApplication::clipboard()->setText(pasted);
        QLineEdit *size = field("LabeledEditFontSize");
        size->setFocus();
        size->selectAll();
        // Ctrl+V belongs to the Edit menu, which pastes only into the input field:
        // the size field takes a paste from its own context menu.
        const std::unique_ptr<QMenu> menu(size->createStandardContextMenu());
        QAction *paste = nullptr;
        for (QAction *action : menu->actions()) {
            // Matched by prefix, since the label may carry a shortcut after the text.
            if (action->text().startsWith(QLineEdit::tr("&Paste")))
                paste = action;
        }
        QVERIFY(paste);
        menu->popup(size->mapToGlobal(QPoint(2, 2)));
        // The click below has to land on a menu that is actually shown.
        QVERIFY(QTest::qWaitForWindowExposed(menu.get()));
        QTest::mouseClick(menu.get(), Qt::LeftButton, {}, menu->actionGeometry(paste).center());
        QCOMPARE(reports, reported);
        QCOMPARE(size->text(), text);
        QCOMPARE(form->refreshes, refreshes);
        // If nothing converted, the font stays at the starting 12 points.
        const int pixelHeight = refreshes.isEmpty() ? px(12) : refreshes.last();
        QCOMPARE(fontPixelHeight(), pixelHeight);
        if (refreshes.isEmpty())
            QCOMPARE(banner(), before);

        // The program goes on, drawing at the last size that converted.
        QTest::keyClicks(field("LabeledEditText"), QStringLiteral("B"));
        // Typing into the input after a refused paste draws at whatever size last converted, so
        // one bad paste leaves the window usable.
        QCOMPARE(banner(), bannerOf(QStringLiteral("AB"), withPixelHeight(pixelHeight)));
    }

    void fontCommand_data()
    {
        QTest::addColumn<FormAction>("command");
        QTest::addColumn<QString>("typedSize"); // typed into the size field first; null: none
        QTest::addColumn<QString>("face");
        QTest::addColumn<QString>("size");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("shownFace");
        QTest::addColumn<QString>("sizeText");
        QTest::addColumn<QList<int>>("refreshes");
        QTest::addColumn<int>("sizeTextChanges");

        const FormAction button = [](TFormMain *window) {
            click(window->findChild<QPushButton *>(QStringLiteral("ButtonFont")));
        };
        const FormAction ctrlF = [](TFormMain *) { press(Qt::ControlModifier | Qt::Key_F); };
        const FormAction menu = [](TFormMain *) {
            press(Qt::AltModifier | Qt::Key_S);
            press(Qt::Key_F);
        };
        // Only the face changes. The size text is written back unchanged, so textChanged never
        // fires, and there is still one refresh.
        QTest::newRow("button: another face at the same size") << button << QString() << "Liberation Serif"
                                                               << "12" << true << "Liberation Serif"
                                                               << "12" << QList<int>{px(12)} << 0;
        // The field shows 200 although the spinner tops out at 100. Rewriting the field does not
        // add a second refresh.
        QTest::newRow("Ctrl+F: 200 points shown, the spinner at its maximum") << ctrlF << QString() << "Arial"
                                                                              << "200" << true << "Arial"
                                                                              << "200" << QList<int>{px(200)} << 1;
        QTest::newRow("button: 500 points over a typed size") << button << "30"
                                                              << "Arial"
                                                              << "500" << true << "Arial"
                                                              << "500" << QList<int>{px(500)} << 1;
        // Cancel leaves the face, the size, the font and the banner as they were, with no refresh.
        QTest::newRow("menu: Cancel changes nothing") << menu << QString() << "Liberation Serif"
                                                      << "40" << false << "Arial"
                                                      << "12" << QList<int>{} << 0;
        // The dialog's 12 replaces the typed 5 in the field, which changes its text once, and the
        // banner is drawn at 12 points.
        QTest::newRow("button: the chosen size over a typed one") << button << "5"
                                                                  << "Arial"
                                                                  << "12" << true << "Arial"
                                                                  << "12" << QList<int>{px(12)} << 1;
        // The dialog's 40 equals the typed 40, so the size text does not change, while the face
        // does.
        QTest::newRow("button: another face at a typed size") << button << "40"
                                                              << "Liberation Serif"
                                                              << "40" << true << "Liberation Serif"
                                                              << "40" << QList<int>{px(40)} << 0;
    }
    void fontCommand()
    {
        QFETCH(FormAction, command);
        QFETCH(QString, typedSize);
        QFETCH(QString, face);
        QFETCH(QString, size);
        QFETCH(bool, ok);
        QFETCH(QString, shownFace);
        QFETCH(QString, sizeText);
        QFETCH(QList<int>, refreshes);
        QFETCH(int, sizeTextChanges);
        QLineEdit *sizeField = field("LabeledEditFontSize");
        // Typed before the input text, so the refreshes it causes are cleared along with the
        // text's.
        if (!typedSize.isNull())
            typeInto(sizeField, typedSize);
        typeText(QStringLiteral("A"));
        const QString before = banner();
        const int heightBefore = fontPixelHeight();
        // The spy starts after setup, so it counts only rewrites made by the font command.
        QSignalSpy sizeTextChanged(sizeField, &QLineEdit::textChanged);

        // The window is passed in so a row's lambda can find its own controls.
        chooseFont([&] { command(form.get()); }, face, size, ok);

        QCOMPARE(form->refreshes, refreshes);
        QCOMPARE(sizeField->text(), sizeText);
        QCOMPARE(sizeTextChanged.size(), sizeTextChanges);
        // The spinner can hold no more than 100, so for 200 or 500 points it rests at 100 while
        // the field shows the chosen size.
        QCOMPARE(child<UpDown>(QStringLiteral("UpDownFontSize"))->position(), std::min(sizeText.toInt(), 100));
        const QLineEdit *fontName = field("LabeledEditFontName");
        QCOMPARE(fontName->text(), shownFace);
        QCOMPARE(fontName->font().family(), shownFace);
        // However large the chosen size, the name field keeps its 8-point preview font.
        QCOMPARE(fontName->font().pointSize(), 8);
        if (ok) {
            QCOMPARE(fontPixelHeight(), refreshes.last());
            Look look;
            look.face = face;
            look.pixelHeight = refreshes.last();
            QCOMPARE(banner(), bannerOf(QStringLiteral("A"), look));
        } else {
            QCOMPARE(fontPixelHeight(), heightBefore);
            QCOMPARE(banner(), before);
        }
        QVERIFY(reports.isEmpty());
    }

    // The field shows the 200 points chosen, the spinner resting at its maximum;
    // keys then act on what the field shows, and a typed size is clamped as ever.
    void sizeKeyedAfterLargeFont_data()
    {
        QTest::addColumn<Keys>("keys");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("refreshes");
        // With the caret at the end of "200", Backspace leaves "20", which is in range and
        // refreshes once.
        QTest::newRow("Backspace") << Keys{Qt::Key_Backspace} << "20" << QList<int>{px(20)};
        // Down starts from the spinner's resting 100, not from 200, so it gives 99.
        QTest::newRow("Down from the maximum") << Keys{Qt::Key_Down} << "99" << QList<int>{px(99)};
        // Up at the maximum leaves "200" untouched and draws nothing new.
        QTest::newRow("Up at the maximum changes nothing") << Keys{Qt::Key_Up} << "200" << QList<int>{};
        // "2000" is over 100, so it is rewritten as 100, which gives the nested second refresh.
        QTest::newRow("a digit typed after it, clamped") << Keys{Qt::Key_0} << "100" << QList<int>{px(100), px(100)};
    }
    void sizeKeyedAfterLargeFont()
    {
        QFETCH(Keys, keys);
        QFETCH(QString, text);
        QFETCH(QList<int>, refreshes);
        typeText(QStringLiteral("A"));
        chooseFont([this] { click(child<QPushButton>(QStringLiteral("ButtonFont"))); }, QStringLiteral("Arial"),
                   QStringLiteral("200"), true);
        QCOMPARE(fontPixelHeight(), px(200));
        QLineEdit *size = field("LabeledEditFontSize");
        QCOMPARE(size->text(), QStringLiteral("200"));
        form->refreshes.clear();
        size->setFocus();
        // Puts the caret after "200", so Backspace and digits act at its end.
        QTest::keyClick(size, Qt::Key_End);
        for (QKeyCombination key : keys)
            QTest::keyClick(size, key.key(), key.keyboardModifiers());
        QCOMPARE(size->text(), text);
        QCOMPARE(form->refreshes, refreshes);
        // If no key refreshed, the font is still at the 200 points the dialog chose.
        const int pixelHeight = refreshes.isEmpty() ? px(200) : refreshes.last();
        QCOMPARE(fontPixelHeight(), pixelHeight);
        QCOMPARE(banner(), bannerOf(QStringLiteral("A"), withPixelHeight(pixelHeight)));
        QVERIFY(reports.isEmpty());
    }

    // An input method in kana mode commits full-width digits: they go in as the
    // digits meant, anything else stays out, and text still being composed is no
    // part of the field's text.
    void sizeFromInputMethod_data()
    {
        QTest::addColumn<QString>("composed");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("refreshes");
        // Full-width １５ goes into the field as the ASCII digits 15.
        QTest::newRow("full-width digits") << "１５"
                                           << "15" << QList<int>{px(15)};
        QTest::newRow("ASCII digits") << "42"
                                      << "42" << QList<int>{px(42)};
        // Only the digit survives. The kana and the full-width letter are dropped, so the size
        // becomes 3.
        QTest::newRow("kana and letters dropped") << "３あａ"
                                                  << "3" << QList<int>{px(3)};
        // A commit with no digit leaves the field empty, and nothing refreshes.
        QTest::newRow("nothing left") << "じゅうに"
                                      << "" << QList<int>{};
        // ５００ becomes 500, which is clamped to 100 with the nested refresh.
        QTest::newRow("full-width digits above the maximum, clamped") << "５００"
                                                                      << "100" << QList<int>{px(100), px(100)};
    }
    void sizeFromInputMethod()
    {
        QFETCH(QString, composed);
        QFETCH(QString, text);
        QFETCH(QList<int>, refreshes);
        typeText(QStringLiteral("A"));
        QLineEdit *size = field("LabeledEditFontSize");
        // Starts the input method from an empty field, so the committed text alone decides the
        // result.
        typeInto(size, QString());
        form->refreshes.clear();

        // Sends the text being composed one character longer each time, with the caret at its end.
        // The field's text must stay empty throughout, since composed text is not yet part of it.
        for (qsizetype length = 1; length <= composed.size(); ++length) {
            const QList<QInputMethodEvent::Attribute> caret{{QInputMethodEvent::Cursor, int(length), 1, QVariant()}};
            QInputMethodEvent composing(composed.left(length), caret);
            QApplication::sendEvent(size, &composing);
            QCOMPARE(size->text(), QString());
        }
        QVERIFY(form->refreshes.isEmpty());
        // A commit with no composing text ends composition and hands the whole string to the field
        // at once.
        QInputMethodEvent committed;
        committed.setCommitString(composed);
        QApplication::sendEvent(size, &committed);

        QCOMPARE(size->text(), text);
        QCOMPARE(form->refreshes, refreshes);
        // With nothing committed, the size stays at the starting 12 points.
        QCOMPARE(fontPixelHeight(), refreshes.isEmpty() ? px(12) : refreshes.last());
        QCOMPARE(banner(),
                 text.isEmpty() ? QString() : bannerOf(QStringLiteral("A"), withPixelHeight(refreshes.last())));
        QVERIFY(reports.isEmpty());
    }

    // The mode items select in the list and refresh once; the list's own change
    // handler would refresh a second time.
    void modeKeys_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("start");
        QTest::addColumn<Keys>("keys");
        QTest::addColumn<int>("mode");
        const Keys ctrlK{Qt::ControlModifier | Qt::Key_K};
        const Keys ctrlL{Qt::ControlModifier | Qt::Key_L};
        // Ctrl+L selects index 1 and Ctrl+K selects index 0, from whichever control has focus.
        QTest::newRow("input field, Ctrl+L") << "LabeledEditText" << 0 << ctrlL << 1;
        QTest::newRow("input field, Ctrl+K") << "LabeledEditText" << 1 << ctrlK << 0;
        // Choosing the mode that is already current still refreshes once, as the check below
        // expects.
        QTest::newRow("input field, Ctrl+L again") << "LabeledEditText" << 1 << ctrlL << 1;
        QTest::newRow("input field, Ctrl+K again") << "LabeledEditText" << 0 << ctrlK << 0;
        QTest::newRow("banner box, Ctrl+L") << "MemoBanner" << 0 << ctrlL << 1;
        QTest::newRow("banner box, Ctrl+K") << "MemoBanner" << 1 << ctrlK << 0;
        QTest::newRow("mode list, Ctrl+L") << "ComboBoxMode" << 0 << ctrlL << 1;
        // Alt+S opens the menu, M opens the mode submenu, and the letter picks the item.
        QTest::newRow("menu keys, ordinary")
            << "LabeledEditText" << 0 << Keys{Qt::AltModifier | Qt::Key_S, Qt::Key_M, Qt::Key_O} << 1;
        QTest::newRow("menu keys, compact")
            << "MemoBanner" << 1 << Keys{Qt::AltModifier | Qt::Key_S, Qt::Key_M, Qt::Key_C} << 0;
        // Down in the list itself moves from the first mode to the second and refreshes once.
        QTest::newRow("the list itself, Down") << "ComboBoxMode" << 0 << Keys{Qt::Key_Down} << 1;
    }
    void modeKeys()
    {
        QFETCH(QString, focus);
        QFETCH(int, start);
        QFETCH(Keys, keys);
        QFETCH(int, mode);
        typeText(QStringLiteral("A"));
        // The starting mode is set through its menu item before the refreshes are cleared, so
        // setting it is not counted.
        const char *startItem = start == 1 ? "MIMainSettingModeOrdinary" : "MIMainSettingModeCompact";
        child<QAction>(QString::fromLatin1(startItem))->trigger();
        QCOMPARE(child<QComboBox>(QStringLiteral("ComboBoxMode"))->currentIndex(), start);
        // Focus is put on the control the row names, so each shortcut is tried from the input, the
        // banner box and the list.
        child(focus)->setFocus();
        form->refreshes.clear();

        for (QKeyCombination key : keys)
            press(key);

        QCOMPARE(form->refreshes, QList<int>{px(12)});
        QCOMPARE(child<QComboBox>(QStringLiteral("ComboBoxMode"))->currentIndex(), mode);
        QCOMPARE(field("LabeledEditDot")->isEnabled(), mode == 1);
        QCOMPARE(field("LabeledEditSpace")->isEnabled(), mode == 1);
        Look look;
        look.mode = mode;
        QCOMPARE(banner(), bannerOf(QStringLiteral("A"), look));
        // No menu or list popup may stay open after the choice.
        QVERIFY(QApplication::activePopupWidget() == nullptr);
    }

    // Every mode chosen in the list or in the submenu, from another one: one
    // refresh, the engine's banner of that mode, the list showing it, no item of
    // the submenu checked, and the dot and space fields only in ふつう.
    void modeChosen_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("byMenu");
        // Labels for the five mode indices, in the order the list and the submenu hold them.
        const char *names[] = {"compact", "ordinary", "half blocks", "quadrants", "braille"};
        for (int mode = 0; mode < 5; ++mode) {
            QTest::addRow("%s, in the list", names[mode]) << mode << false;
            QTest::addRow("%s, in the menu", names[mode]) << mode << true;
        }
    }
    void modeChosen()
    {
        QFETCH(int, mode);
        QFETCH(bool, byMenu);
        typeText(QStringLiteral("Kavelo"));
        auto *list = child<QComboBox>(QStringLiteral("ComboBoxMode"));
        const QList<QAction *> items = child<QMenu>(QStringLiteral("MIMNainSettingMode"))->actions();
        // Submenu items and list entries correspond index for index, which the trigger and the
        // access keys below rely on.
        QCOMPARE(items.size(), list->count());
        // Starting two places along guarantees the start differs from the target: mode 4 starts at
        // 1, and mode 0 starts at 2.
        items.at((mode + 2) % 5)->trigger();
        QCOMPARE(list->currentIndex(), (mode + 2) % 5);
        form->refreshes.clear();

        if (byMenu) {
            // One access letter per mode, in list order, pressed after Alt+S and M.
            const char accessKeys[] = {'C', 'O', 'H', 'Q', 'B'};
            field("LabeledEditText")->setFocus();
            for (const QKeyCombination key :
                 {Qt::AltModifier | Qt::Key_S, QKeyCombination(Qt::Key_M), QKeyCombination(Qt::Key(accessKeys[mode]))})
                press(key);
        } else {
            list->setFocus();
            list->showPopup();
            // Home selects the first entry, Down moves mode times, and Return chooses: mode 3
            // takes three Downs.
            QAbstractItemView *view = list->view();
            QTest::keyClick(view, Qt::Key_Home);
            for (int i = 0; i < mode; ++i)
                QTest::keyClick(view, Qt::Key_Down);
            QTest::keyClick(view, Qt::Key_Return);
        }

        QCOMPARE(form->refreshes, QList<int>{px(12)});
        QCOMPARE(list->currentIndex(), mode);
        // The submenu items are not checkable, so the list is the only place the mode shows.
        for (const QAction *item : items)
            QVERIFY(!item->isCheckable() && !item->isChecked());
        QCOMPARE(field("LabeledEditDot")->isEnabled(), mode == kavelo::OrdinaryMode);
        QCOMPARE(field("LabeledEditSpace")->isEnabled(), mode == kavelo::OrdinaryMode);
        Look look;
        look.mode = mode;
        QCOMPARE(banner(), bannerOf(QStringLiteral("Kavelo"), look));
        QVERIFY(copyEnabled());
        QVERIFY(QApplication::activePopupWidget() == nullptr);
    }

    void dotAndSpaceStrings()
    {
        typeText(QStringLiteral("A"));
        // Switching to the ordinary mode is what enables the dot and space fields.
        press(Qt::ControlModifier | Qt::Key_L);
        QLineEdit *dot = field("LabeledEditDot");
        QLineEdit *space = field("LabeledEditSpace");
        typeInto(dot, QStringLiteral("#"));
        typeInto(space, QStringLiteral("."));
        Look look;
        look.mode = kavelo::OrdinaryMode;
        look.dot = QStringLiteral("#");
        look.space = QStringLiteral(".");
        QCOMPARE(banner(), bannerOf(QStringLiteral("A"), look));
        // Makes sure the chosen strings actually appear in the banner, not just that the two calls
        // agree.
        QVERIFY(banner().contains(u'#') && banner().contains(u'.'));

        form->refreshes.clear();
        dot->setFocus();
        // An empty dot string refreshes once and empties the banner with copying off, while both
        // fields stay enabled for a new entry.
        QTest::keyClick(dot, Qt::Key_Backspace);
        QCOMPARE(form->refreshes, QList<int>{px(12)});
        QCOMPARE(banner(), QString());
        QVERIFY(!copyEnabled());
        QVERIFY(dot->isEnabled() && space->isEnabled());

        form->refreshes.clear();
        // Typing a new dot string draws the banner again with it.
        QTest::keyClicks(dot, QStringLiteral("@"));
        QCOMPARE(form->refreshes, QList<int>{px(12)});
        look.dot = QStringLiteral("@");
        QCOMPARE(banner(), bannerOf(QStringLiteral("A"), look));
    }

    // The box and the item stay equal, and the banner follows them.
    void trim_data()
    {
        QTest::addColumn<FormAction>("action");
        QTest::addColumn<bool>("trimmed");
        QTest::addColumn<int>("refreshes");

        // Clicks the centre of the box's indicator as the current style places it, so the click
        // lands on the box itself rather than on its label.
        const auto onBox = [](TFormMain *window, Qt::MouseButton button) {
            auto *box = window->findChild<QCheckBox *>(QStringLiteral("CheckBoxTrim"));
            QStyleOptionButton option;
            option.initFrom(box);
            const QRect indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
            QTest::mouseClick(box, button, {}, indicator.center());
        };
        const FormAction leftClick = [onBox](TFormMain *window) { onBox(window, Qt::LeftButton); };
        const FormAction ctrlT = [](TFormMain *) { press(Qt::ControlModifier | Qt::Key_T); };
        QTest::newRow("left click") << leftClick << false << 1;
        // A right click leaves the box checked but still counts one refresh, as this row expects.
        QTest::newRow("right click toggles nothing")
            << FormAction([onBox](TFormMain *window) { onBox(window, Qt::RightButton); }) << true << 1;
        QTest::newRow("Space") << FormAction([](TFormMain *window) {
            auto *box = window->findChild<QCheckBox *>(QStringLiteral("CheckBoxTrim"));
            box->setFocus();
            QTest::keyClick(box, Qt::Key_Space);
        }) << false << 1;
        QTest::newRow("Ctrl+T") << ctrlT << false << 1;
        // Two toggles bring trimming back on and cost two refreshes.
        QTest::newRow("left click, then Ctrl+T") << FormAction([=](TFormMain *window) {
            leftClick(window);
            ctrlT(window);
        }) << true << 2;
        // Ctrl+T works with focus in the banner box, not only in the input.
        QTest::newRow("Ctrl+T from the banner box") << FormAction([=](TFormMain *window) {
            window->findChild<QWidget *>(QStringLiteral("MemoBanner"))->setFocus();
            ctrlT(window);
        }) << false << 1;
    }
    void trim()
    {
        QFETCH(FormAction, action);
        QFETCH(bool, trimmed);
        QFETCH(int, refreshes);
        typeText(QStringLiteral("A"));
        Look untrimmed;
        untrimmed.trim = false;
        // Guards the test: if "A" drew the same trimmed and untrimmed, the banner check below
        // could not tell them apart.
        QVERIFY(bannerOf(QStringLiteral("A")) != bannerOf(QStringLiteral("A"), untrimmed));

        action(form.get());

        // Only the count is compared, since every refresh here is at 12 points.
        QCOMPARE(form->refreshes.size(), refreshes);
        QCOMPARE(child<QCheckBox>(QStringLiteral("CheckBoxTrim"))->isChecked(), trimmed);
        QCOMPARE(child<QAction>(QStringLiteral("MIMainSettingTrim"))->isChecked(), trimmed);
        Look look;
        look.trim = trimmed;
        QCOMPARE(banner(), bannerOf(QStringLiteral("A"), look));
    }
};

int main(int argc, char *argv[])
{
    // The application is built before the test object, so qApp is a KaveloApplication when init
    // casts it. Widgets can be created only once the application exists.
    KaveloApplication app(argc, argv);
    TestFormMainSettings test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_formmain_settings.moc"
