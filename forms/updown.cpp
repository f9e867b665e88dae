#include "forms/updown.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

#include <algorithm>

namespace kavelo {

namespace {

QToolButton *arrowButton(Qt::ArrowType arrow, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

UpDown::UpDown(QWidget *parent)
    : QWidget(parent), upButton(arrowButton(Qt::UpArrow, this)), downButton(arrowButton(Qt::DownArrow, this))
{
    setFocusPolicy(Qt::NoFocus);
    connect(upButton, &QToolButton::clicked, this, [this] { stepBy(1); });
    connect(downButton, &QToolButton::clicked, this, [this] { stepBy(-1); });
}

void UpDown::setMinimum(int value)
{
    min = value;
    max = std::max(max, min);
    pos = clamped(pos);
}

void UpDown::setMaximum(int value)
{
    max = value;
    min = std::min(min, max);
    pos = clamped(pos);
}

int UpDown::clamped(int value) const
{
    return std::clamp(value, min, max);
}

void UpDown::setPosition(int value)
{
    const int next = clamped(value);
    if (next == pos)
        return;
    pos = next;
    if (buddyField)
        buddyField->setText(QString::number(pos));
}

void UpDown::showNumber(int number)
{
    pos = clamped(number);
    if (!buddyField)
        return;
    bool ok = false;
    const int shown = buddyField->text().toInt(&ok, 10);
    if (!ok || shown != number)
        buddyField->setText(QString::number(number));
}

void UpDown::takePositionFromBuddy()
{
    if (!buddyField)
        return;
    bool ok = false;
    const int shown = buddyField->text().toInt(&ok, 10);
    if (ok && shown == clamped(shown))
        pos = shown;
}

void UpDown::stepBy(int steps)
{
    setPosition(pos + steps);
}

// The buddy's number is the position, as it stands: a size typed or pasted there is
// what the arrows step from, and setting the position it already shows leaves the
// text alone, while any other is written.
void UpDown::setBuddy(QLineEdit *field)
{
    if (buddyField) {
        buddyField->removeEventFilter(this);
        disconnect(buddyField, &QLineEdit::textChanged, this, &UpDown::takePositionFromBuddy);
    }
    buddyField = field;
    if (buddyField) {
        buddyField->installEventFilter(this);
        connect(buddyField, &QLineEdit::textChanged, this, &UpDown::takePositionFromBuddy);
        takePositionFromBuddy();
    }
}

bool UpDown::eventFilter(QObject *watched, QEvent *event)
{
    // The type first: while the buddy is being destroyed it still sends events,
    // and reading the pointer to it then would name an object no longer a QLineEdit.
    if (event->type() == QEvent::KeyPress && watched == buddyField) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            stepBy(key == Qt::Key_Up ? 1 : -1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void UpDown::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int upHeight = height() / 2;
    upButton->setGeometry(0, 0, width(), upHeight);
    downButton->setGeometry(0, upHeight, width(), height() - upHeight);
}

} // namespace kavelo
