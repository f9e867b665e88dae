#include "formmain.h"

#include "accesskeys.h"
#include "anchorlayout.h"
#include "formabout.h"
#include "formcreateevent.h"
#include "menubarfocus.h"
#include "menushortcutdispatcher.h"
#include "mouseupnotifier.h"

#include <QClipboard>
#include <QFontDialog>
#include <QGuiApplication>
#include <QMimeData>

TFormMain *FormMain = nullptr;

namespace {

// Asks only which formats are offered; the text itself is not fetched.
bool clipboardHasText()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasText();
}

} // namespace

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
    bindHandlers();
    ButtonFont->setFocus();
}

// Qt's chooser stands in until the font dialog of our own replaces it; it holds the
// layout's stored font until FormCreate gives the current font its start values.
void TFormMain::createFontDialog()
{
    QFont stored(QStringLiteral("Tahoma"));
    stored.setPointSize(8);
    FontDialogMain = new QFontDialog(stored, this);
    FontDialogMain->setObjectName(QStringLiteral("FontDialogMain"));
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

// Settings and refresh: their bodies come with the live banner.
void TFormMain::FormCreate() {}
void TFormMain::ButtonFontClick() {}
void TFormMain::LabeledEditFontSizeChange() {}
void TFormMain::LabeledEditTextChange() {}
void TFormMain::ComboBoxModeChange() {}
void TFormMain::LabeledEditDotChange() {}
void TFormMain::LabeledEditSpaceChange() {}
void TFormMain::MIMainSettingFontClick() {}
void TFormMain::MIMainSettingModeCompactClick() {}
void TFormMain::MIMainSettingModeOrdinaryClick() {}
void TFormMain::MIMainSettingTrimClick() {}
void TFormMain::CheckBoxTrimMouseUp() {}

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
