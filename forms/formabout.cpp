#include "forms/formabout.h"
#include "ui_formabout.h"

#include <QKeyEvent>
#include <QScreen>

namespace kavelo {

TFormAbout *FormAbout = nullptr;

namespace {

QFont tahoma(int pixels)
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(pixels);
    return font;
}

} // namespace

TFormAbout::TFormAbout(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::TFormAbout>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    applyFonts();
    sizeLabelsToCaptions();
}

TFormAbout::~TFormAbout() = default;

// Designer stores font sizes in points only; the box is laid out in pixels.
void TFormAbout::applyFonts()
{
    setFont(tahoma(11));
    ui->LabelAbout1->setFont(tahoma(16));
    ui->PanelCopyright->setFont(tahoma(9));
}

// The labels take the size of their captions in whatever font stands in for
// Tahoma, so that none is cut off.
void TFormAbout::sizeLabelsToCaptions()
{
    for (QLabel *label : {ui->LabelAbout1, ui->LabelAbout2, ui->LabelAbout3})
        label->resize(label->sizeHint());
}

// Qt would centre the box again on every showing. It is centred only the first
// time; the explicit move marks the position as chosen, so later showings keep
// wherever the box was left.
void TFormAbout::setVisible(bool visible)
{
    if (visible && !testAttribute(Qt::WA_Moved))
        move(firstPosition());
    QDialog::setVisible(visible);
}

// Centred on the main window's frame, but never left of or above the desktop.
// The box's own frame is unknown before it is first mapped; the main window's
// stands in for it, as both are decorated alike.
QPoint TFormAbout::firstPosition() const
{
    const QWidget *owner = parentWidget() ? parentWidget()->window() : nullptr;
    const QScreen *desktop = owner ? owner->screen() : screen();
    const QRect area = owner ? owner->frameGeometry() : desktop->availableGeometry();
    const QSize frame = owner ? owner->frameGeometry().size() - owner->size() : QSize(0, 0);
    const QSize outer = size() + frame;
    const QRect bounds = desktop->virtualGeometry();
    return {qMax(bounds.left(), area.left() + (area.width() - outer.width()) / 2),
            qMax(bounds.top(), area.top() + (area.height() - outer.height()) / 2)};
}

// The close button and Alt+F4 arrive here through closeEvent().
void TFormAbout::reject()
{
    done(ResultCancel);
}

// No button of the box cancels it, so Escape leaves it open.
void TFormAbout::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace kavelo
