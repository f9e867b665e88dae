#pragma once

#include <QString>

class QMessageBox;
class QWidget;

// The message as the error box shows it: one "." appended when the last UTF-16
// unit is above "." (0x2E), so a letter, a digit or "。" gets one and ".", "!" or
// ")" none; an empty message stays empty.
QString errorBoxText(const QString &message);

// The standard error box, not yet shown: critical icon, one OK button, the
// application title as its caption, the text as plain text.
QMessageBox *createErrorBox(const QString &text, QWidget *parent);

// Shows the box modally, owned by the active window (none during start-up).
void showErrorBox(const QString &text);
