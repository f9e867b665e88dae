#include "formmain.h"

#include "accesskeys.h"
#include "anchorlayout.h"
#include "bannerrequest.h"
#include "error.h"
#include "fontdialog.h"
#include "formabout.h"
#include "formcreateevent.h"
#include "keytogglenotifier.h"
#include "menubarfocus.h"
#include "menushortcutdispatcher.h"
#include "mouseupnotifier.h"
#include "sizetext.h"
#include "workbitmap.h"

#include <QActionGroup>
#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMimeData>
#include <QScopedValueRollback>

namespace {

// The start font: Arial 12 points, no style, in the window-text colour.
constexpr int startPoints = 12;
// The font-name field shows the face at this size, whatever the banner's size.
constexpr int fontNamePoints = 8;
// An edit that fits its font is this much taller than a line of its text: the
// layout's Tahoma fields hold 13-pixel lines in 21 pixels.
constexpr int editFrameHeight = 8;

// Asks only which formats are offered; the text itself is not fetched.
bool clipboardHasText()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasText();
}

} // namespace

TFormMain *FormMain = nullptr;

TFormMain::TFormMain(QWidget *parent) : QMainWindow(parent)
{
    setupUi(this);
    createFontDialog();
    bindSpinner();
    assignAccessKeys(MainMenuMain);
    new kavelo::MenuShortcutDispatcher(MainMenuMain);
    menuBarFocus = new MenuBarFocus(MainMenuMain);
    anchorControls();
    setClientSize(designClientSize);
    groupModeItems();
    bindHandlers();
    ButtonFont->setFocus();
    BitmapText = std::make_unique<kavelo::WorkBitmap>();
}

TFormMain::~TFormMain() = default;

// It holds the layout's stored font, Tahoma 11 pixels, until FormCreate gives the
// current font its start values.
void TFormMain::createFontDialog()
{
    FontDialogMain = new TFontDialog(this);
    FontDialogMain->setObjectName(QStringLiteral("FontDialogMain"));
    CurrentFont stored;
    stored.font.face = QStringLiteral("Tahoma");
    stored.font.pixelHeight = 11;
    FontDialogMain->setCurrentFont(stored);
}

void TFormMain::bindSpinner()
{
    UpDownFontSize->setBuddy(LabeledEditFontSize);
}

// Everything not listed here keeps its place and size when the window is resized.
void TFormMain::anchorControls()
{
    auto *anchors = new AnchorLayout(centralwidget, designClientSize);
    anchors->addAnchored(LabeledEditText, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge);
    anchors->addAnchored(BevelInOut, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge);
    anchors->addAnchored(MemoBanner, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge);
    anchors->addAnchored(ButtonCopyBanner, Qt::BottomEdge);
}

void TFormMain::setClientSize(QSize size)
{
    resize(size.width(), size.height() + MainMenuMain->sizeHint().height());
}

// The mode items are radio items: one checked, the mode the list shows.
void TFormMain::groupModeItems()
{
    auto *modes = new QActionGroup(MIMNainSettingMode);
    for (QAction *item : {MIMainSettingModeCompact, MIMainSettingModeOrdinary, MIMainSettingModeHalfBlock,
                          MIMainSettingModeQuadrant, MIMainSettingModeBraille})
        modes->addAction(item);
}

void TFormMain::bindHandlers()
{
    connect(ButtonFont, &QPushButton::clicked, this, &TFormMain::ButtonFontClick);
    connect(LabeledEditFontSize, &QLineEdit::textChanged, this, &TFormMain::LabeledEditFontSizeChange);
    connect(LabeledEditText, &QLineEdit::textChanged, this, &TFormMain::LabeledEditTextChange);
    // activated: the user's choice only, never a selection set by the program.
    connect(ComboBoxMode, &QComboBox::activated, this, &TFormMain::ComboBoxModeChange);
    connect(LabeledEditDot, &QLineEdit::textChanged, this, &TFormMain::LabeledEditDotChange);
    connect(LabeledEditSpace, &QLineEdit::textChanged, this, &TFormMain::LabeledEditSpaceChange);
    connect(ButtonCopyBanner, &QPushButton::clicked, this, &TFormMain::ButtonCopyBannerClick);
    connect(new MouseUpNotifier(CheckBoxTrim), &MouseUpNotifier::mouseUp,
            this, &TFormMain::CheckBoxTrimMouseUp);
    // Space toggles the box with no mouse event; the same steps keep the trim item
    // and the banner in step with it.
    connect(new KeyToggleNotifier(CheckBoxTrim), &KeyToggleNotifier::toggledByKey,
            this, &TFormMain::CheckBoxTrimMouseUp);

    // triggered, not toggled: a check mark set by the program runs no handler.
    connect(MIMainFileExit, &QAction::triggered, this, &TFormMain::MIMainFileExitClick);
    connect(MIMainEdit, &QMenu::aboutToShow, this, &TFormMain::MIMainEditClick);
    connect(MIMainEditCut, &QAction::triggered, this, &TFormMain::MIMainEditCutClick);
    connect(MIMainEditCopy, &QAction::triggered, this, &TFormMain::MIMainEditCopyClick);
    connect(MIMainEditPaste, &QAction::triggered, this, &TFormMain::MIMainEditPasteClick);
    connect(MIMainEditDelete, &QAction::triggered, this, &TFormMain::MIMainEditDeleteClick);
    connect(MIMainEditSelAll, &QAction::triggered, this, &TFormMain::MIMainEditSelAllClick);
    connect(MIMainEditCopyBanner, &QAction::triggered, this, &TFormMain::MIMainEditCopyBannerClick);
    connect(MIMainSettingFont, &QAction::triggered, this, &TFormMain::MIMainSettingFontClick);
    connect(MIMainSettingModeCompact, &QAction::triggered, this, &TFormMain::MIMainSettingModeCompactClick);
    connect(MIMainSettingModeOrdinary, &QAction::triggered, this, &TFormMain::MIMainSettingModeOrdinaryClick);
    connect(MIMainSettingModeHalfBlock, &QAction::triggered, this, &TFormMain::MIMainSettingModeHalfBlockClick);
    connect(MIMainSettingModeQuadrant, &QAction::triggered, this, &TFormMain::MIMainSettingModeQuadrantClick);
    connect(MIMainSettingModeBraille, &QAction::triggered, this, &TFormMain::MIMainSettingModeBrailleClick);
    connect(MIMainSettingTrim, &QAction::triggered, this, &TFormMain::MIMainSettingTrimClick);
    connect(MIMainHelpAbout, &QAction::triggered, this, &TFormMain::MIMainHelpAboutClick);
}

bool TFormMain::event(QEvent *event)
{
    if (event->type() == formCreateEventType()) {
        FormCreate();
        return true;
    }
    return QMainWindow::event(event);
}

void TFormMain::setDotSpaceEnabled(bool enabled)
{
    LabeledEditDot->setEnabled(enabled);
    LabeledEditSpace->setEnabled(enabled);
}

void TFormMain::setBannerText(const QString &text)
{
    MemoBanner->setBannerText(text);
}

int TFormMain::bannerLineCount() const
{
    return MemoBanner->lineCount();
}

void TFormMain::setCopyEnabled(bool enabled)
{
    ButtonCopyBanner->setEnabled(enabled);
}

void TFormMain::FormCreate()
{
    InitFont();
    ShowFont();
}

void TFormMain::InitFont()
{
    CurrentFont start;
    start.windowTextColour = true;
    start.font.face = QStringLiteral("Arial");
    start.font.pixelHeight = kavelo::pointsToPixelHeight(startPoints, FontDialogMain->screenPpi());
    FontDialogMain->setCurrentFont(start);
}

// The face name written in its own face and style, small and in the normal text
// colour (the field's palette is never changed), and its size in the spinner, which
// writes it into the size field when it differs from the number shown there.
void TFormMain::ShowFont()
{
    const kavelo::BannerFont &current = FontDialogMain->currentFont().font;
    LabeledEditFontName->setText(current.face);
    QFont shown = current.toQFont();
    shown.setPointSize(fontNamePoints);
    LabeledEditFontName->setFont(shown);
    LabeledEditFontName->resize(LabeledEditFontName->width(),
                                QFontMetrics(shown).height() + editFrameHeight);
    // A size above the spinner's maximum shows as the maximum; the font keeps it.
    UpDownFontSize->setPosition(kavelo::pixelHeightToPoints(current.pixelHeight, FontDialogMain->screenPpi()));
}

void TFormMain::ButtonFontClick()
{
    if (!FontDialogMain->execute())
        return;
    {
        // The spinner's write-back must not replace the chosen size with the
        // field's clamped number, nor refresh before the font is shown.
        const QScopedValueRollback<bool> updating(FontUpdating, true);
        ShowFont();
    }
    UpdateBanner();
}

void TFormMain::MIMainSettingFontClick()
{
    ButtonFontClick();
}

// Clamping rewrites the field, which runs this handler again; that nested run takes
// the bound and refreshes before this one goes on, so a clamped size refreshes twice.
void TFormMain::LabeledEditFontSizeChange()
{
    if (FontUpdating)
        return;
    if (!LabeledEditFontSize->text().isEmpty()) {
        const int points = sizeFieldNumber();
        if (points > UpDownFontSize->maximum())
            LabeledEditFontSize->setText(QString::number(UpDownFontSize->maximum()));
        else if (points < UpDownFontSize->minimum())
            LabeledEditFontSize->setText(QString::number(UpDownFontSize->minimum()));
        setFontPoints(sizeFieldNumber());
    }
    UpdateBanner();
}

// The size field's number; a text that is none stops the handler before it has
// changed anything, and the shell reports it.
int TFormMain::sizeFieldNumber() const
{
    const QString text = LabeledEditFontSize->text();
    const std::optional<qint32> number = kavelo::convertSizeText(text);
    if (!number)
        throw kavelo::Error(QStringLiteral("''") + text + QStringLiteral("'' は整数ではありません"));
    return *number;
}

void TFormMain::setFontPoints(int points)
{
    CurrentFont current = FontDialogMain->currentFont();
    current.font.pixelHeight = kavelo::pointsToPixelHeight(points, FontDialogMain->screenPpi());
    FontDialogMain->setCurrentFont(current);
}

void TFormMain::LabeledEditTextChange()
{
    UpdateBanner();
}

void TFormMain::ComboBoxModeChange()
{
    checkModeItem();
    UpdateBanner();
}

void TFormMain::LabeledEditDotChange()
{
    UpdateBanner();
}

void TFormMain::LabeledEditSpaceChange()
{
    UpdateBanner();
}

void TFormMain::MIMainSettingModeCompactClick()
{
    selectMode(kavelo::CompactMode);
}

void TFormMain::MIMainSettingModeOrdinaryClick()
{
    selectMode(kavelo::OrdinaryMode);
}

void TFormMain::MIMainSettingModeHalfBlockClick()
{
    selectMode(kavelo::HalfBlockMode);
}

void TFormMain::MIMainSettingModeQuadrantClick()
{
    selectMode(kavelo::QuadrantMode);
}

void TFormMain::MIMainSettingModeBrailleClick()
{
    selectMode(kavelo::BrailleMode);
}

// Selecting from the program raises no change of the list, so the refresh is ours,
// also when the mode was already selected.
void TFormMain::selectMode(int index)
{
    ComboBoxMode->setCurrentIndex(index);
    checkModeItem();
    UpdateBanner();
}

// The submenu's items stand in the list's order; a check mark set by the program
// runs no handler.
void TFormMain::checkModeItem()
{
    const QList<QAction *> items = MIMNainSettingMode->actions();
    const int index = ComboBoxMode->currentIndex();
    if (index >= 0 && index < items.size())
        items.at(index)->setChecked(true);
}

// Qt has already inverted the check mark of a checkable item when it triggers.
void TFormMain::MIMainSettingTrimClick()
{
    CheckBoxTrim->setChecked(MIMainSettingTrim->isChecked());
    UpdateBanner();
}

// Any button's release: a left click has toggled the box by now, other buttons
// change nothing and still refresh.
void TFormMain::CheckBoxTrimMouseUp()
{
    MIMainSettingTrim->setChecked(CheckBoxTrim->isChecked());
    UpdateBanner();
}

// The one refresh path: every change of a banner input ends here.
void TFormMain::UpdateBanner()
{
    kavelo::UpdateBanner(bannerRequest(), *BitmapText, *this);
}

kavelo::BannerRequest TFormMain::bannerRequest() const
{
    kavelo::BannerRequest request;
    request.text = LabeledEditText->text();
    request.font = FontDialogMain->currentFont().resolved();
    request.sizeText = LabeledEditFontSize->text();
    request.modeIndex = ComboBoxMode->currentIndex();
    request.dot = LabeledEditDot->text();
    request.space = LabeledEditSpace->text();
    request.trim = CheckBoxTrim->isChecked();
    return request;
}

// Each rule tests the focus first and looks at the control only when it has it.
void TFormMain::MIMainEditClick()
{
    const bool inText = menuBarFocus->hasFocus(LabeledEditText);
    const bool inBanner = menuBarFocus->hasFocus(MemoBanner);
    const bool textSelected = inText && LabeledEditText->hasSelectedText();
    const bool bannerSelected = inBanner && MemoBanner->selectionLength() != 0;
    MIMainEditCut->setEnabled(textSelected);
    MIMainEditCopy->setEnabled(textSelected || bannerSelected);
    MIMainEditPaste->setEnabled(inText && clipboardHasText());
    MIMainEditDelete->setEnabled(textSelected);
    MIMainEditSelAll->setEnabled((inText && !LabeledEditText->text().isEmpty())
                                 || (inBanner && MemoBanner->lineCount() != 0));
    MIMainEditCopyBanner->setEnabled(MemoBanner->lineCount() != 0);
}

// The commands act on the control that has the focus when they run, and only
// through its own operations: the field's text change then refreshes the banner.
void TFormMain::MIMainEditCutClick()
{
    if (menuBarFocus->hasFocus(LabeledEditText))
        LabeledEditText->cut();
}

void TFormMain::MIMainEditCopyClick()
{
    if (menuBarFocus->hasFocus(LabeledEditText))
        LabeledEditText->copy();
    else if (menuBarFocus->hasFocus(MemoBanner))
        MemoBanner->copy();
}

void TFormMain::MIMainEditPasteClick()
{
    if (menuBarFocus->hasFocus(LabeledEditText))
        LabeledEditText->paste();
}

// The selection only: without one, del() would take the character after the caret.
void TFormMain::MIMainEditDeleteClick()
{
    if (menuBarFocus->hasFocus(LabeledEditText) && LabeledEditText->hasSelectedText())
        LabeledEditText->del();
}

void TFormMain::MIMainEditSelAllClick()
{
    if (menuBarFocus->hasFocus(LabeledEditText))
        LabeledEditText->selectAll();
    else if (menuBarFocus->hasFocus(MemoBanner))
        MemoBanner->selectAll();
}

void TFormMain::MIMainEditCopyBannerClick()
{
    CopyBanner();
}

void TFormMain::ButtonCopyBannerClick()
{
    CopyBanner();
}

// Whatever part was selected, the whole banner goes, and stays selected.
void TFormMain::CopyBanner()
{
    MemoBanner->selectAll();
    MemoBanner->copy();
}

void TFormMain::MIMainFileExitClick()
{
    close();
}

void TFormMain::MIMainHelpAboutClick()
{
    FormAbout->exec();
}
