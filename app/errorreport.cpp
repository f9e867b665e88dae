#include "errorreport.h"

#include "kaveloapplication.h"

#include <QApplication>
#include <QMessageBox>

QString errorBoxText(const QString &message)
{
    if (!message.isEmpty() && message.back().unicode() > u'.')
        return message + u'.';
    return message;
}

QMessageBox *createErrorBox(const QString &text, QWidget *parent)
{
    auto *box = new QMessageBox(QMessageBox::Critical, KaveloApplication::title(), text,
                                QMessageBox::Ok, parent);
    // The text may quote what the user pasted: never read it as markup.
    box->setTextFormat(Qt::PlainText);
    return box;
}

void showErrorBox(const QString &text)
{
    QMessageBox *box = createErrorBox(text, QApplication::activeWindow());
    box->exec();
    delete box;
}
