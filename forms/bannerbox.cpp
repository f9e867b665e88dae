#include "bannerbox.h"

#include "hiddenselection.h"

#include <QMimeData>
#include <QTextBlock>

BannerBox::BannerBox(QWidget *parent) : QPlainTextEdit(parent)
{
    hideSelectionWhenUnfocused(this);
}

void BannerBox::setBannerText(const QString &text)
{
    if (text == banner)
        return;
    banner = text;
    setPlainText(banner);
}

int BannerBox::lineCount() const
{
    const QTextDocument *doc = document();
    const int blocks = doc->blockCount();
    return doc->lastBlock().length() <= 1 ? blocks - 1 : blocks;
}

QMimeData *BannerBox::createMimeDataFromSelection() const
{
    QString text = textCursor().selectedText();
    text.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    auto *data = new QMimeData;
    data->setText(text);
    return data;
}
