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

// The selection as it goes to the clipboard: CR LF between lines.
static QString selectedBannerText(const QTextCursor &cursor)
{
    QString text = cursor.selectedText();
    text.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    return text;
}

int BannerBox::selectionLength() const
{
    return int(selectedBannerText(textCursor()).size());
}

QMimeData *BannerBox::createMimeDataFromSelection() const
{
    const QString text = selectedBannerText(textCursor());
    auto *data = new QMimeData;
    data->setText(text);
    return data;
}
