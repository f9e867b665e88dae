#include "forms/labelededit.h"

#include "forms/hiddenselection.h"

#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>

#include <limits>

namespace kavelo {

namespace {

// A character the keyboard would type: Ctrl and Alt combinations are commands
// (Ctrl+V must still paste) and control characters edit rather than type.
bool isTypedCharacter(const QKeyEvent &event)
{
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = event.text();
    return !text.isEmpty() && text.front().isPrint();
}

// The digits the text was meant to give: a full-width digit, as an input method in
// kana mode commits it, is its ASCII digit; every other character is dropped.
QString digitsOf(const QString &text)
{
    QString digits;
    for (QChar c : text) {
        if (c >= u'0' && c <= u'9')
            digits += c;
        else if (c >= u'\uFF10' && c <= u'\uFF19')
            digits += QChar(u'0' + (c.unicode() - u'\uFF10'));
    }
    return digits;
}

} // namespace

LabeledEdit::LabeledEdit(QWidget *parent) : QLineEdit(parent), caption(new QLabel(parent))
{
    caption->setBuddy(this);
    hideSelectionWhenUnfocused(this);
    // No length limit: a long paste keeps every character, where QLineEdit would
    // cut it at 32767.
    setMaxLength(std::numeric_limits<int>::max());
}

LabeledEdit::~LabeledEdit()
{
    delete caption;
}

QString LabeledEdit::labelText() const
{
    return caption->text();
}

void LabeledEdit::setLabelText(const QString &text)
{
    caption->setText(text);
    placeLabel();
}

void LabeledEdit::setLabelPosition(LabelPosition where)
{
    position = where;
    placeLabel();
}

void LabeledEdit::setLabelSize(const QSize &size)
{
    storedLabelSize = size;
    placeLabel();
}

void LabeledEdit::placeLabel()
{
    const QSize size = storedLabelSize.isValid() ? storedLabelSize : caption->sizeHint();
    const QRect field = geometry();
    const QPoint topLeft = position == LabelLeft ? QPoint(field.left() - size.width() - labelSpacing,
                                                          field.top() + (field.height() - size.height()) / 2)
                                                 : QPoint(field.left(), field.top() - size.height() - labelSpacing);
    caption->setGeometry(QRect(topLeft, size));
}

void LabeledEdit::moveEvent(QMoveEvent *event)
{
    QLineEdit::moveEvent(event);
    placeLabel();
}

void LabeledEdit::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    placeLabel();
}

void LabeledEdit::changeEvent(QEvent *event)
{
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        caption->setEnabled(isEnabled());
}

void LabeledEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    // Whole text selected whenever the focus arrives other than by a click; a menu
    // closing hands the focus back without having taken it.
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::MouseFocusReason && reason != Qt::PopupFocusReason)
        selectAll();
}

void LabeledEdit::keyPressEvent(QKeyEvent *event)
{
    if (digitsOnly && isTypedCharacter(*event)) {
        const QString digits = digitsOf(event->text());
        if (digits != event->text()) {
            if (!digits.isEmpty())
                insert(digits);
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

// Text an input method commits goes in by the same rule as typed keys. Its preedit
// text is only shown while it is composed and never becomes part of the text.
void LabeledEdit::inputMethodEvent(QInputMethodEvent *event)
{
    const QString digits = digitsOf(event->commitString());
    if (!digitsOnly || digits == event->commitString()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent filtered(event->preeditString(), event->attributes());
    filtered.setCommitString(digits, event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(&filtered);
    event->setAccepted(filtered.isAccepted());
}

} // namespace kavelo
