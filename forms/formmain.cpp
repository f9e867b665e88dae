#include "forms/formmain.h"

#include "colour/colouredlines.h"
#include "compose/modes.h"
#include "draw/fontcontext.h"
#include "draw/workbitmap.h"
#include "encode/htmlexport.h"
#include "engine/bannerrequest.h"
#include "engine/error.h"
#include "engine/sizetext.h"
#include "forms/accesskeys.h"
#include "forms/anchorlayout.h"
#include "forms/clipboardtextoffer.h"
#include "forms/fontdialog.h"
#include "forms/formabout.h"
#include "forms/formcreateevent.h"
#include "forms/keytogglenotifier.h"
#include "forms/menubarfocus.h"
#include "forms/menushortcutdispatcher.h"
#include "forms/mouseupnotifier.h"
#include "layout/cellwidths.h"

#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMimeData>
#include <QScopedValueRollback>

namespace kavelo {

namespace {

// The start font: Arial 12 points, no style, in the window-text colour.
constexpr int startPoints = 12;
// The font-name field shows the face at this size, whatever the banner's size.
constexpr int fontNamePoints = 8;
// An edit that fits its font is this much taller than a line of its text: the
// layout's Tahoma fields hold 13-pixel lines in 21 pixels.
constexpr int editFrameHeight = 8;

} // namespace

TFormMain *FormMain = nullptr;

TFormMain::TFormMain(QWidget *parent) : QMainWindow(parent)
{
    setupUi(this);
    createFontDialog();
    bindSpinner();
    assignAccessKeys(MainMenuMain);
    new MenuShortcutDispatcher(MainMenuMain);
    menuBarFocus = new MenuBarFocus(MainMenuMain);
    clipboardText = new ClipboardTextOffer(this);
    anchorControls();
    setClientSize(designClientSize);
    bindHandlers();
    ButtonFont->setFocus();
    BitmapText = std::make_unique<WorkBitmap>();
    Fonts = std::make_unique<FontContext>();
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

// Each through the error guard: a handler's error is reported here, at the window,
// and never unwinds through the signal code of Qt that called it.
void TFormMain::bindHandlers()
{
    bind<&TFormMain::ButtonFontClick>(ButtonFont, &QPushButton::clicked);
    bind<&TFormMain::LabeledEditFontSizeChange>(LabeledEditFontSize, &QLineEdit::textChanged);
    bind<&TFormMain::LabeledEditTextChange>(LabeledEditText, &QLineEdit::textChanged);
    // activated: the user's choice only, never a selection set by the program.
    bind<&TFormMain::ComboBoxModeChange>(ComboBoxMode, &QComboBox::activated);
    bind<&TFormMain::LabeledEditDotChange>(LabeledEditDot, &QLineEdit::textChanged);
    bind<&TFormMain::LabeledEditSpaceChange>(LabeledEditSpace, &QLineEdit::textChanged);
    bind<&TFormMain::ButtonCopyBannerClick>(ButtonCopyBanner, &QPushButton::clicked);
    bind<&TFormMain::CheckBoxTrimMouseUp>(new MouseUpNotifier(CheckBoxTrim), &MouseUpNotifier::mouseUp);
    // Space toggles the box with no mouse event; the same steps keep the trim item
    // and the banner in step with it.
    bind<&TFormMain::CheckBoxTrimMouseUp>(new KeyToggleNotifier(CheckBoxTrim), &KeyToggleNotifier::toggledByKey);

    // triggered, not toggled: a check mark set by the program runs no handler.
    bind<&TFormMain::MIMainFileExitClick>(MIMainFileExit, &QAction::triggered);
    bind<&TFormMain::MIMainEditClick>(MIMainEdit, &QMenu::aboutToShow);
    bind<&TFormMain::MIMainEditCutClick>(MIMainEditCut, &QAction::triggered);
    bind<&TFormMain::MIMainEditCopyClick>(MIMainEditCopy, &QAction::triggered);
    bind<&TFormMain::MIMainEditPasteClick>(MIMainEditPaste, &QAction::triggered);
    bind<&TFormMain::MIMainEditDeleteClick>(MIMainEditDelete, &QAction::triggered);
    bind<&TFormMain::MIMainEditSelAllClick>(MIMainEditSelAll, &QAction::triggered);
    bind<&TFormMain::MIMainEditCopyBannerClick>(MIMainEditCopyBanner, &QAction::triggered);
    bind<&TFormMain::MIMainEditCopyBannerHtmlClick>(MIMainEditCopyBannerHtml, &QAction::triggered);
    bind<&TFormMain::MIMainSettingFontClick>(MIMainSettingFont, &QAction::triggered);
    for (QAction *mode : MIMNainSettingMode->actions())
        bind<&TFormMain::MIMainSettingModeClick>(mode, &QAction::triggered);
    bind<&TFormMain::MIMainSettingTrimClick>(MIMainSettingTrim, &QAction::triggered);
    bind<&TFormMain::MIMainHelpAboutClick>(MIMainHelpAbout, &QAction::triggered);
}

bool TFormMain::event(QEvent *event)
{
    if (event->type() == formCreateEventType()) {
        guarded<&TFormMain::FormCreate>();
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
    // The box draws the cells of a mode of blocks or braille itself.
    MemoBanner->setCellMode(modeAt(ComboBoxMode->currentIndex()));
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
    start.font.pixelHeight = pointsToPixelHeight(startPoints, FontDialogMain->screenPpi());
    FontDialogMain->setCurrentFont(start);
}

// The face name written in its own face and style, small and in the normal text
// colour (the field's palette is never changed), and its size in the size field,
// written there when it differs from the number shown.
void TFormMain::ShowFont()
{
    const BannerFont &current = FontDialogMain->currentFont().font;
    LabeledEditFontName->setText(current.face);
    QFont shown = current.toQFont();
    shown.setPointSize(fontNamePoints);
    LabeledEditFontName->setFont(shown);
    LabeledEditFontName->resize(LabeledEditFontName->width(), QFontMetrics(shown).height() + editFrameHeight);
    // The field shows the size that is drawn, also one above the spinner's maximum,
    // where the spinner rests.
    UpDownFontSize->showNumber(pixelHeightToPoints(current.pixelHeight, FontDialogMain->screenPpi()));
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
        // A nested run that failed ends this one too, with its one report.
        rethrowNestedError();
        setFontPoints(sizeFieldNumber());
    }
    UpdateBanner();
}

// The size field's number; a text that is none stops the handler before it has
// changed anything, and the error guard reports it.
int TFormMain::sizeFieldNumber() const
{
    const QString text = LabeledEditFontSize->text();
    const std::optional<qint32> number = convertSizeText(text);
    if (!number)
        throw Exception(QStringLiteral("''") + text + QStringLiteral("'' は整数ではありません"));
    return *number;
}

void TFormMain::setFontPoints(int points)
{
    CurrentFont current = FontDialogMain->currentFont();
    current.font.pixelHeight = pointsToPixelHeight(points, FontDialogMain->screenPpi());
    FontDialogMain->setCurrentFont(current);
}

void TFormMain::LabeledEditTextChange()
{
    UpdateBanner();
}

void TFormMain::ComboBoxModeChange()
{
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

// The mode submenu's items are in the order of the mode list. Selecting from the
// program raises no change of the list, so the refresh is ours, also when the
// mode was already selected.
void TFormMain::MIMainSettingModeClick()
{
    ComboBoxMode->setCurrentIndex(MIMNainSettingMode->actions().indexOf(sender()));
    UpdateBanner();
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
    kavelo::UpdateBanner(bannerRequest(), *BitmapText, *Fonts, *this);
}

BannerRequest TFormMain::bannerRequest() const
{
    BannerRequest request;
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
    MIMainEditPaste->setEnabled(inText && clipboardText->hasText());
    MIMainEditDelete->setEnabled(textSelected);
    MIMainEditSelAll->setEnabled((inText && !LabeledEditText->text().isEmpty())
                                 || (inBanner && MemoBanner->lineCount() != 0));
    MIMainEditCopyBanner->setEnabled(MemoBanner->lineCount() != 0);
    MIMainEditCopyBannerHtml->setEnabled(MIMainEditCopyBanner->isEnabled());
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

void TFormMain::MIMainEditCopyBannerHtmlClick()
{
    CopyBannerHtml();
}

// Whatever part was selected, the whole banner goes, and stays selected.
void TFormMain::CopyBanner()
{
    MemoBanner->selectAll();
    MemoBanner->copy();
}

// The whole banner as CopyBanner copies it, and beside it as HTML: a <pre> in a
// monospace font stack and the banner font's colour, each cell as wide as the
// widest, so that a rich-text editor or a mail program keeps its columns.
void TFormMain::CopyBannerHtml()
{
    MemoBanner->selectAll();
    const BannerRequest request = bannerRequest();
    const ModeSpec &mode = *modeAt(request.modeIndex);
    HtmlOptions html;
    html.colour = request.font.colour;
    html.cellColumns = givenCells(mode, request.dot, request.space).columns;
    auto *mime = new QMimeData;
    mime->setText(MemoBanner->selectedText());
    mime->setHtml(encodeHtml(composedCells(MemoBanner->bannerText(), mode, request.dot, request.space), html));
    QGuiApplication::clipboard()->setMimeData(mime);
}

void TFormMain::MIMainFileExitClick()
{
    close();
}

void TFormMain::MIMainHelpAboutClick()
{
    FormAbout->exec();
}

} // namespace kavelo
