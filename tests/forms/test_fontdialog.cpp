/*
 * Drives TFontDialog the way a user does: each test sets a CurrentFont, runs the dialog modally,
 * and from inside the modal loop types into fields, clicks list items, ticks boxes and picks
 * colours before leaving by OK, Cancel, Escape or closing the window. Sizes are typed and shown in
 * points but stored as pixel heights at 96 ppi, so 12 points is 16 pixels and 200 points rounds to
 * 267. The helpers in the anonymous namespace find controls by object name, build CurrentFont
 * values and send real mouse and key events. toString lets a failed comparison of two fonts print
 * both of them.
 */
#include "fonts/families.h"
#include "forms/fontdialog.h"
#include "tests/support/modaldialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include <functional>

using namespace kavelo;

// Prints a font as its face, pixel height, style and effect words and colour, such as "Arial 16px
// window text" or "Liberation Serif 267px bold #ff0000". The colour is masked to its low 24 bits
// and padded to six hex digits. qstrdup returns a new[] copy, which is the form QTest's failure
// output takes and frees.
char *toString(const CurrentFont &current)
{
    const kavelo::BannerFont &f = current.font;
    const QString colour = current.windowTextColour
                               ? QStringLiteral("window text")
                               : QStringLiteral("#%1").arg(f.colour & 0xFFFFFF, 6, 16, QLatin1Char('0'));
    return qstrdup(QStringLiteral("%1 %2px%3%4%5%6 %7")
                       .arg(f.face)
                       .arg(f.pixelHeight)
                       .arg(f.bold ? " bold" : "", f.italic ? " italic" : "", f.underline ? " underline" : "",
                            f.strikeOut ? " strike-out" : "", colour)
                       .toUtf8()
                       .constData());
}

namespace {

// The start font of the main window: Arial 12 points at 96 ppi, window-text colour.
CurrentFont arial12()
{
    CurrentFont current;
    current.font.face = QStringLiteral("Arial");
    current.font.pixelHeight = 16;
    current.windowTextColour = true;
    return current;
}

CurrentFont font(const QString &face, int pixelHeight, bool bold, bool italic)
{
    // Only face, height, bold and italic are set here; colour, effects and the window-text flag
    // keep CurrentFont's defaults.
    CurrentFont current;
    current.font.face = face;
    current.font.pixelHeight = pixelHeight;
    current.font.bold = bold;
    current.font.italic = italic;
    return current;
}

CurrentFont withColour(CurrentFont current, QRgb colour)
{
    // Clearing windowTextColour as well makes the font count as having a picked colour rather than
    // following window text.
    current.font.colour = colour;
    current.windowTextColour = false;
    return current;
}

template <typename T>
T *control(const QWidget *dialog, const char *name)
{
    // qFatal stops the whole run when the named child is missing, so a renamed control gives a
    // clear message instead of a null pointer.
    T *found = dialog->findChild<T *>(QString::fromLatin1(name));
    if (!found)
        qFatal("the font dialog has no %s", name);
    return found;
}

// Runs the dialog modally, as the font command does, with the user's steps.
bool runDialog(TFontDialog &dialog, const std::function<void()> &steps)
{
    // The steps are queued before execute(), which does not return until the dialog closes, so the
    // steps themselves must close it.
    kavelo::test::whenModal(&dialog, steps);
    return dialog.execute();
}

void typeInto(QLineEdit *field, const QString &text)
{
    field->setFocus();
    // Ctrl+A then Backspace empties whatever the field held, so the typed text replaces it; with
    // empty text the field is simply left empty.
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

void clickItem(QListWidget *list, const QString &text)
{
    const QList<QListWidgetItem *> items = list->findItems(text, Qt::MatchExactly);
    // qFatal stops the run when no item matches exactly, rather than clicking on nothing.
    if (items.isEmpty())
        qFatal("no item %s in %s", qPrintable(text), qPrintable(list->objectName()));
    // Scrolled into view first, because visualItemRect only gives a clickable point inside the
    // viewport once the item is shown.
    list->scrollToItem(items.first());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(items.first()).center());
}

void pickColour(QComboBox *box, int index)
{
    // The popup must be open so that its view has row rectangles to click; index is a row of the
    // combo's model.
    box->showPopup();
    QAbstractItemView *view = box->view();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(index, 0)).center());
}

void click(QAbstractButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

// On the box itself: a check box reaches wider than its caption, and a click beside
// the caption toggles nothing.
void tick(QCheckBox *box)
{
    QStyleOptionButton option;
    option.initFrom(box);
    QTest::mouseClick(box, Qt::LeftButton, {},
                      box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box).center());
}

// Answers the next message box with its OK button and hands back its text.
void answerMessageBox(QString *text)
{
    // The text is captured before OK is clicked, because the box is gone once it has been
    // answered.
    kavelo::test::whenModal<QMessageBox>([text](QMessageBox *box) {
        *text = box->text();
        click(box->button(QMessageBox::Ok));
    });
}

} // namespace

class TestFontDialog : public QObject {
    Q_OBJECT
private slots:
    // Every point-to-pixel figure below assumes 96 ppi, as in 12 × 96 / 72 = 16, so the run fails
    // before any test if the screen reports something else.
    void initTestCase() { QCOMPARE(TFontDialog().screenPpi(), 96); }

    void opensOnCurrentFont_data()
    {
        QTest::addColumn<CurrentFont>("current");
        QTest::addColumn<QString>("face");
        // listedFace is the selected entry of the face list, empty when nothing is selected;
        // colour is the combo's shown text, empty for window text.
        QTest::addColumn<QString>("listedFace");
        QTest::addColumn<QString>("style");
        QTest::addColumn<QString>("size");
        QTest::addColumn<bool>("strikeOut");
        QTest::addColumn<bool>("underline");
        QTest::addColumn<QString>("colour");

        // Arial is an alias rather than an installed family, so the face field shows it while the
        // list selects nothing; 16 pixels shows as 12 points.
        QTest::newRow("alias Arial, 12 points, window text") << arial12() << "Arial"
                                                             << ""
                                                             << "標準"
                                                             << "12" << false << false << "";
        // 267 pixels shows as 200 points: 267 × 72 / 96 is 200.25, rounded to 200.
        CurrentFont serif = withColour(font("Liberation Serif", 267, true, true), qRgb(0xFF, 0, 0));
        serif.font.strikeOut = true;
        serif.font.underline = true;
        QTest::newRow("Liberation Serif, 200 points, bold italic, effects, red") << serif << "Liberation Serif"
                                                                                 << "Liberation Serif"
                                                                                 << "太字 斜体"
                                                                                 << "200" << true << true << "赤";
        // 11 pixels is 8.25 points, shown as 8.
        QTest::newRow("Liberation Mono, 8 points, italic, teal")
            << withColour(font("Liberation Mono", 11, false, true), qRgb(0, 0x80, 0x80)) << "Liberation Mono"
            << "Liberation Mono"
            << "斜体"
            << "8" << false << false << "緑青";
        QTest::newRow("bold, white") << withColour(font("Liberation Sans", 16, true, false), qRgb(0xFF, 0xFF, 0xFF))
                                     << "Liberation Sans"
                                     << "Liberation Sans"
                                     << "太字"
                                     << "12" << false << false << "白";
    }
    void opensOnCurrentFont()
    {
        QFETCH(CurrentFont, current);
        TFontDialog dialog;
        dialog.setCurrentFont(current);
        QString shownFace, shownListedFace, shownStyle, shownSize, shownColour;
        bool shownStrikeOut = false, shownUnderline = false;
        const bool accepted = runDialog(dialog, [&] {
            // The controls are read while the dialog is open, then Cancel closes it, which the
            // QVERIFY below checks as a false return.
            shownFace = control<QLineEdit>(&dialog, "EditFontName")->text();
            const QList<QListWidgetItem *> listed = control<QListWidget>(&dialog, "ListBoxFontName")->selectedItems();
            shownListedFace = listed.isEmpty() ? QString() : listed.first()->text();
            shownStyle = control<QListWidget>(&dialog, "ListBoxFontStyle")->currentItem()->text();
            shownSize = control<QLineEdit>(&dialog, "EditFontSize")->text();
            shownStrikeOut = control<QCheckBox>(&dialog, "CheckBoxStrikeOut")->isChecked();
            shownUnderline = control<QCheckBox>(&dialog, "CheckBoxUnderline")->isChecked();
            shownColour = control<QComboBox>(&dialog, "ComboBoxColour")->currentText();
            click(control<QPushButton>(&dialog, "ButtonCancel"));
        });
        QVERIFY(!accepted);
        QTEST(shownFace, "face");
        QTEST(shownListedFace, "listedFace");
        QTEST(shownStyle, "style");
        QTEST(shownSize, "size");
        QTEST(shownStrikeOut, "strikeOut");
        QTEST(shownUnderline, "underline");
        QTEST(shownColour, "colour");
    }

    // The families kavelo-banner takes by name and lists, in its order.
    void listsInstalledFamilies()
    {
        // Only constructed, never run or given a current font: the list is already filled at this
        // point.
        TFontDialog dialog;
        const QListWidget *list = control<QListWidget>(&dialog, "ListBoxFontName");
        QStringList listed;
        for (int row = 0; row < list->count(); ++row)
            listed << list->item(row)->text();
        QCOMPARE(listed, installedFamilies());
    }

    void faceListFollowsTyping_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("listed");
        // A lower-case start selects the first family that begins with it, an exact name wins over
        // longer names beginning with it, and an alias or an empty field selects nothing.
        QTest::newRow("start of a name, lower case") << "liberation se"
                                                     << "Liberation Serif";
        QTest::newRow("whole name before longer ones") << "Liberation Sans"
                                                       << "Liberation Sans";
        QTest::newRow("alias not listed") << "Arial"
                                          << "";
        QTest::newRow("nothing typed") << ""
                                       << "";
    }
    void faceListFollowsTyping()
    {
        QFETCH(QString, typed);
        QFETCH(QString, listed);
        TFontDialog dialog;
        // Starting on a listed family means the list already has a selection, which the typing
        // must then move or clear.
        dialog.setCurrentFont(font("Liberation Mono", 16, false, false));
        QString shownFace, shownListed;
        runDialog(dialog, [&] {
            auto *field = control<QLineEdit>(&dialog, "EditFontName");
            typeInto(field, typed);
            shownFace = field->text();
            const QList<QListWidgetItem *> items = control<QListWidget>(&dialog, "ListBoxFontName")->selectedItems();
            shownListed = items.isEmpty() ? QString() : items.first()->text();
            click(control<QPushButton>(&dialog, "ButtonCancel"));
        });
        // The field keeps exactly what was typed, so selecting in the list does not rewrite the
        // text.
        QCOMPARE(shownFace, typed);
        QCOMPARE(shownListed, listed);
    }

    void okWritesChoice_data()
    {
        QTest::addColumn<CurrentFont>("current");
        QTest::addColumn<QString>("face"); // null: left as it is
        QTest::addColumn<bool>("faceFromList");
        QTest::addColumn<QString>("style"); // null: left as it is
        QTest::addColumn<QString>("size");  // null: left as it is
        QTest::addColumn<bool>("sizeFromList");
        QTest::addColumn<bool>("effects"); // tick strike-out and underline
        QTest::addColumn<CurrentFont>("written");

        // Null strings skip their step, unlike "", which typeInto would type and so empty the
        // field; left untouched, the alias Arial and window text survive OK.
        QTest::newRow("nothing changed keeps the alias")
            << arial12() << QString() << false << QString() << QString() << false << false << arial12();
        // 200 points is 266.67 pixels, written as 267.
        QTest::newRow("typed face, bold, 200 points")
            << arial12() << "Liberation Serif" << false << "太字"
            << "200" << false << false << font("Liberation Serif", 267, true, false);
        // 36 points picked from the size list is exactly 48 pixels.
        QTest::newRow("face and 36 points from the lists, italic")
            << arial12() << "Liberation Mono" << true << "斜体"
            << "36" << true << false << font("Liberation Mono", 48, false, true);
        // 1000 points is 1333.33 pixels, written as 1333, and the face stays Arial.
        QTest::newRow("bold italic, 1000 points") << arial12() << QString() << false << "太字 斜体"
                                                  << "1000" << false << false << font("Arial", 1333, true, true);
        // 1 point is 1.33 pixels, written as 1.
        CurrentFont effects = font("Arial", 1, false, false);
        effects.font.strikeOut = true;
        effects.font.underline = true;
        QTest::newRow("1 point, strike-out and underline")
            << arial12() << QString() << false << QString() << "1" << false << true << effects;
        // The blanks around " 24 " are ignored and 24 points is 32 pixels; picking 標準 clears bold.
        QTest::newRow("back to regular from bold, size with blanks")
            << font("Arial", 16, true, false) << QString() << false << "標準"
            << " 24 " << false << false << font("Arial", 32, false, false);
    }
    void okWritesChoice()
    {
        QFETCH(QString, face);
        QFETCH(bool, faceFromList);
        QFETCH(QString, style);
        QFETCH(QString, size);
        QFETCH(bool, sizeFromList);
        QFETCH(bool, effects);
        QFETCH(CurrentFont, current);
        QFETCH(CurrentFont, written);
        TFontDialog dialog;
        dialog.setCurrentFont(current);
        const bool accepted = runDialog(dialog, [&] {
            // Face, style, size and effects are set in that order, each only when its column asks
            // for it, and then OK accepts.
            if (!face.isNull()) {
                if (faceFromList)
                    clickItem(control<QListWidget>(&dialog, "ListBoxFontName"), face);
                else
                    typeInto(control<QLineEdit>(&dialog, "EditFontName"), face);
            }
            if (!style.isNull())
                clickItem(control<QListWidget>(&dialog, "ListBoxFontStyle"), style);
            if (!size.isNull()) {
                if (sizeFromList)
                    clickItem(control<QListWidget>(&dialog, "ListBoxFontSize"), size);
                else
                    typeInto(control<QLineEdit>(&dialog, "EditFontSize"), size);
            }
            if (effects) {
                tick(control<QCheckBox>(&dialog, "CheckBoxStrikeOut"));
                tick(control<QCheckBox>(&dialog, "CheckBoxUnderline"));
            }
            click(control<QPushButton>(&dialog, "ButtonOk"));
        });
        QVERIFY(accepted);
        QCOMPARE(dialog.currentFont(), written);
    }

    void colourWrittenOnlyWhenPicked_data()
    {
        QTest::addColumn<CurrentFont>("current");
        QTest::addColumn<int>("picked"); // row of the colour list, -1 for none
        QTest::addColumn<CurrentFont>("written");
        const CurrentFont red = withColour(arial12(), qRgb(0xFF, 0, 0));
        // Leaving the combo untouched keeps either the window-text flag or the picked colour;
        // picking a row writes that colour and clears the flag. Rows follow the combo's order: 0
        // black, 6 teal, 9 red, 13 fuchsia, 15 white.
        QTest::newRow("window text kept") << arial12() << -1 << arial12();
        QTest::newRow("red kept") << red << -1 << red;
        QTest::newRow("black replaces window text") << arial12() << 0 << withColour(arial12(), qRgb(0, 0, 0));
        QTest::newRow("teal") << arial12() << 6 << withColour(arial12(), qRgb(0, 0x80, 0x80));
        QTest::newRow("white") << arial12() << 15 << withColour(arial12(), qRgb(0xFF, 0xFF, 0xFF));
        QTest::newRow("fuchsia replaces red") << red << 13 << withColour(arial12(), qRgb(0xFF, 0, 0xFF));
        // Picking red over red writes the same value, so the result equals the starting font.
        QTest::newRow("red picked again") << red << 9 << red;
    }
    void colourWrittenOnlyWhenPicked()
    {
        QFETCH(CurrentFont, current);
        QFETCH(int, picked);
        TFontDialog dialog;
        dialog.setCurrentFont(current);
        const bool accepted = runDialog(dialog, [&] {
            if (picked >= 0)
                pickColour(control<QComboBox>(&dialog, "ComboBoxColour"), picked);
            click(control<QPushButton>(&dialog, "ButtonOk"));
        });
        QVERIFY(accepted);
        QTEST(dialog.currentFont(), "written");
    }

    void leavingChangesNothing_data()
    {
        QTest::addColumn<QString>("how");
        // Cancel, Escape and closing the window are all expected to reject the dialog.
        QTest::newRow("キャンセル") << "cancel";
        QTest::newRow("Escape") << "escape";
        QTest::newRow("close button") << "close";
    }
    void leavingChangesNothing()
    {
        QFETCH(QString, how);
        TFontDialog dialog;
        dialog.setCurrentFont(arial12());
        const bool accepted = runDialog(dialog, [&] {
            // Every kind of control is changed first, so any of them leaking into the current font
            // would fail the comparison below.
            typeInto(control<QLineEdit>(&dialog, "EditFontName"), QStringLiteral("Liberation Serif"));
            clickItem(control<QListWidget>(&dialog, "ListBoxFontStyle"), QStringLiteral("太字 斜体"));
            typeInto(control<QLineEdit>(&dialog, "EditFontSize"), QStringLiteral("48"));
            tick(control<QCheckBox>(&dialog, "CheckBoxUnderline"));
            pickColour(control<QComboBox>(&dialog, "ComboBoxColour"), 9);
            if (how == "cancel")
                click(control<QPushButton>(&dialog, "ButtonCancel"));
            else if (how == "escape")
                QTest::keyClick(control<QLineEdit>(&dialog, "EditFontSize"), Qt::Key_Escape);
            else
                dialog.close();
        });
        QVERIFY(!accepted);
        QCOMPARE(dialog.currentFont(), arial12());

        // The next opening starts from the current font, not from the abandoned choice.
        QString face, size, colour;
        // underline starts true so the check below proves that the box was read as unticked.
        bool underline = true;
        runDialog(dialog, [&] {
            face = control<QLineEdit>(&dialog, "EditFontName")->text();
            size = control<QLineEdit>(&dialog, "EditFontSize")->text();
            underline = control<QCheckBox>(&dialog, "CheckBoxUnderline")->isChecked();
            colour = control<QComboBox>(&dialog, "ComboBoxColour")->currentText();
            click(control<QPushButton>(&dialog, "ButtonOk"));
        });
        QCOMPARE(face, QStringLiteral("Arial"));
        QCOMPARE(size, QStringLiteral("12"));
        QVERIFY(!underline);
        // An empty colour text means the combo is back on window text.
        QCOMPARE(colour, QString());
        QCOMPARE(dialog.currentFont(), arial12());
    }

    void unusableEntryRefused_data()
    {
        QTest::addColumn<QString>("face");
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("field"); // the field refused, which gets the focus
        QTest::addColumn<QString>("message");
        // 22369621 × 96 is 2147483616, just under the int maximum of 2147483647, while 22369622 ×
        // 96 goes past it; 12345678901 does not fit in an int at all.
        const QString sizeMessage = QStringLiteral("サイズには 1 から 22369621 までの整数を入力してください。");
        const QString faceMessage = QStringLiteral("フォント名を入力してください。");
        QTest::newRow("letters for size") << "Liberation Serif"
                                          << "abc"
                                          << "EditFontSize" << sizeMessage;
        QTest::newRow("empty size") << "Liberation Serif"
                                    << ""
                                    << "EditFontSize" << sizeMessage;
        QTest::newRow("zero points") << "Liberation Serif"
                                     << "0"
                                     << "EditFontSize" << sizeMessage;
        QTest::newRow("negative size") << "Liberation Serif"
                                       << "-5"
                                       << "EditFontSize" << sizeMessage;
        QTest::newRow("fraction") << "Liberation Serif"
                                  << "10.5"
                                  << "EditFontSize" << sizeMessage;
        QTest::newRow("pixel height beyond int") << "Liberation Serif"
                                                 << "22369622"
                                                 << "EditFontSize" << sizeMessage;
        QTest::newRow("eleven digits") << "Liberation Serif"
                                       << "12345678901"
                                       << "EditFontSize" << sizeMessage;
        QTest::newRow("empty face") << ""
                                    << "15"
                                    << "EditFontName" << faceMessage;
        // A face made only of spaces counts as empty.
        QTest::newRow("blank face") << "   "
                                    << "15"
                                    << "EditFontName" << faceMessage;
    }
    void unusableEntryRefused()
    {
        QFETCH(QString, face);
        QFETCH(QString, size);
        QFETCH(QString, field);
        TFontDialog dialog;
        dialog.setCurrentFont(arial12());
        QString message, faceKept, sizeKept, styleKept, focus;
        bool stayedOpen = false, underlineKept = false;
        // colourKept starts at -1 so that a missing read cannot pass as row 2.
        int colourKept = -1;
        const bool accepted = runDialog(dialog, [&] {
            auto *faceField = control<QLineEdit>(&dialog, "EditFontName");
            auto *sizeField = control<QLineEdit>(&dialog, "EditFontSize");
            typeInto(faceField, face);
            // Style, underline and colour row 2 are set before the faulty entry, to show that a
            // refusal keeps them too.
            clickItem(control<QListWidget>(&dialog, "ListBoxFontStyle"), QStringLiteral("太字"));
            tick(control<QCheckBox>(&dialog, "CheckBoxUnderline"));
            pickColour(control<QComboBox>(&dialog, "ComboBoxColour"), 2);
            typeInto(sizeField, size);

            // Armed before OK is clicked, because the message box is modal and the click does not
            // return until the box is answered.
            answerMessageBox(&message);
            click(control<QPushButton>(&dialog, "ButtonOk"));
            // Read after the box is answered: the dialog should still be open, with every entry as
            // it was and the focus on the refused field.
            stayedOpen = dialog.isVisible();
            faceKept = faceField->text();
            sizeKept = sizeField->text();
            styleKept = control<QListWidget>(&dialog, "ListBoxFontStyle")->currentItem()->text();
            underlineKept = control<QCheckBox>(&dialog, "CheckBoxUnderline")->isChecked();
            colourKept = control<QComboBox>(&dialog, "ComboBoxColour")->currentIndex();
            focus = dialog.focusWidget() ? dialog.focusWidget()->objectName() : QString();

            // A usable face and size then let OK through: 15 points becomes 20 pixels, and bold,
            // underline and row 2's colour are kept.
            typeInto(faceField, QStringLiteral("Liberation Serif"));
            typeInto(sizeField, QStringLiteral("15"));
            click(control<QPushButton>(&dialog, "ButtonOk"));
        });
        QTEST(message, "message");
        QVERIFY(stayedOpen);
        QCOMPARE(faceKept, face);
        QCOMPARE(sizeKept, size);
        QCOMPARE(styleKept, QStringLiteral("太字"));
        QVERIFY(underlineKept);
        QCOMPARE(colourKept, 2);
        QCOMPARE(focus, field);

        QVERIFY(accepted);
        CurrentFont written = withColour(font("Liberation Serif", 20, true, false), qRgb(0, 0x80, 0));
        written.font.underline = true;
        QCOMPARE(dialog.currentFont(), written);
    }

    void sampleShowsChoice()
    {
        TFontDialog dialog;
        dialog.setCurrentFont(arial12());
        QFont shown;
        QColor text, background;
        runDialog(dialog, [&] {
            typeInto(control<QLineEdit>(&dialog, "EditFontName"), QStringLiteral("Liberation Serif"));
            clickItem(control<QListWidget>(&dialog, "ListBoxFontStyle"), QStringLiteral("太字 斜体"));
            clickItem(control<QListWidget>(&dialog, "ListBoxFontSize"), QStringLiteral("36"));
            tick(control<QCheckBox>(&dialog, "CheckBoxUnderline"));
            pickColour(control<QComboBox>(&dialog, "ComboBoxColour"), 9);
            // Read before Cancel, so the sample shows the choice that has not been confirmed yet.
            const QLabel *sample = control<QLabel>(&dialog, "LabelSample");
            shown = sample->font();
            text = sample->palette().color(QPalette::WindowText);
            background = sample->palette().color(QPalette::Window);
            click(control<QPushButton>(&dialog, "ButtonCancel"));
        });
        QCOMPARE(shown.family(), QStringLiteral("Liberation Serif"));
        // 36 points from the size list is 48 pixels; row 9 gives red text, and the background is
        // expected to be white.
        QCOMPARE(shown.pixelSize(), 48);
        QVERIFY(shown.bold());
        QVERIFY(shown.italic());
        QVERIFY(shown.underline());
        QVERIFY(!shown.strikeOut());
        QCOMPARE(text, QColor(0xFF, 0, 0));
        QCOMPARE(background, QColor(Qt::white));
    }
};

QTEST_MAIN(TestFontDialog)
#include "test_fontdialog.moc"
