#pragma once

#include <QDialog>
#include <QString>

class QTextEdit;
class QWidget;

namespace kavelo {

// The message as the error box shows it: one "." appended when the last UTF-16
// unit is above "." (0x2E), so a letter, a digit or "。" gets one and ".", "!" or
// ")" none; an empty message stays empty.
QString errorBoxText(const QString &message);

// The standard error box: critical icon, the text as plain text, one OK button, the
// application title as its caption. It fits on its screen whatever the text: lines
// wrap at the box's width, inside a word when there is no blank to break at, and a
// text taller than the screen allows scrolls.
class ErrorBox : public QDialog {
    Q_OBJECT

public:
    ErrorBox(const QString &text, QWidget *parent);

    QString text() const;

private:
    void fitText();

    QTextEdit *message = nullptr;
};

// The error box, not yet shown.
ErrorBox *createErrorBox(const QString &text, QWidget *parent);

// Shows the box modally, owned by the active window (none during start-up).
void showErrorBox(const QString &text);

} // namespace kavelo
