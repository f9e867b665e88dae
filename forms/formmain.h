#pragma once

#include "forms/handlerguard.h"
#include "forms/refresh.h"
#include "ui_formmain.h"

#include <QMainWindow>

#include <memory>

// Its tests live outside the namespace.
class TestFormMain;
class TestFormMainHostile;

namespace kavelo {

class ClipboardTextOffer;
class FontContext;
class MenuBarFocus;
class TFontDialog;
class WorkBitmap;
struct BannerRequest;

// The main window: font and size at the top, the input text, the banner mode, dot
// and space strings and the trim option in the middle, the banner box below.
class TFormMain : public QMainWindow, public BannerOutputs, private Ui::TFormMain {
    Q_OBJECT

public:
    // The client area the layout is designed for, below the menu bar.
    static constexpr QSize designClientSize{530, 387};

    explicit TFormMain(QWidget *parent = nullptr);
    ~TFormMain() override;

    // What a refresh writes into the controls.
    void setDotSpaceEnabled(bool enabled) override;
    void setBannerText(const QString &text) override;
    int bannerLineCount() const override;
    void setCopyEnabled(bool enabled) override;

protected:
    bool event(QEvent *event) override;

private slots:
    void FormCreate();
    void ButtonFontClick();
    void LabeledEditFontSizeChange();
    void LabeledEditTextChange();
    void ComboBoxModeChange();
    void LabeledEditDotChange();
    void LabeledEditSpaceChange();
    void ButtonCopyBannerClick();
    void MIMainFileExitClick();
    void MIMainEditCopyBannerClick();
    void MIMainEditCopyBannerHtmlClick();
    void MIMainSettingFontClick();
    void MIMainSettingModeClick();
    void MIMainHelpAboutClick();
    void MIMainEditClick();
    void MIMainEditCutClick();
    void MIMainEditCopyClick();
    void MIMainEditPasteClick();
    void MIMainEditDeleteClick();
    void MIMainEditSelAllClick();
    void MIMainSettingTrimClick();
    void CheckBoxTrimMouseUp();

private:
    void createFontDialog();
    void bindSpinner();
    void anchorControls();
    void setClientSize(QSize size);
    void bindHandlers();

    // Every handler runs through guarded(), at the window's error boundary; bind()
    // connects it that way.
    template <void (TFormMain::*handler)()>
    void guarded()
    {
        runGuardedHandler([this] { (this->*handler)(); });
    }
    template <void (TFormMain::*handler)(), class Sender, class Signal>
    void bind(Sender *sender, Signal signal)
    {
        connect(sender, signal, this, &TFormMain::guarded<handler>);
    }

    void CopyBanner();
    void CopyBannerHtml();

    void InitFont();
    void ShowFont();
    void UpdateBanner();
    BannerRequest bannerRequest() const;
    int sizeFieldNumber() const;
    void setFontPoints(int points);

    TFontDialog *FontDialogMain = nullptr;
    MenuBarFocus *menuBarFocus = nullptr;
    ClipboardTextOffer *clipboardText = nullptr;
    // Made in the constructor, before any handler can ask for a banner; as a member
    // it is freed before the base class destroys the controls.
    std::unique_ptr<WorkBitmap> BitmapText;
    std::unique_ptr<FontContext> Fonts;
    // True while a chosen font is being shown in the controls: the size field then
    // changes without the size handler taking its number.
    bool FontUpdating = false;

    // Its tests check each binding by naming the handler.
    friend class ::TestFormMain;
    // Its tests limit the work bitmap to make a drawing fail as a refused
    // allocation would.
    friend class ::TestFormMainHostile;
};

extern TFormMain *FormMain;

} // namespace kavelo
