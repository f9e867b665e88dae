#include "forms/clipboardtextoffer.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace kavelo {

ClipboardTextOffer::ClipboardTextOffer(QObject *parent) : QObject(parent)
{
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [this] { offered.reset(); });
}

// Asks only which formats are offered; the text itself is not fetched. The one
// list answers what QMimeData::hasText() would ask in two questions, plain text
// and then URLs, each a wait of its own when the owner does not answer.
bool ClipboardTextOffer::hasText()
{
    if (!offered) {
        const QMimeData *data = QGuiApplication::clipboard()->mimeData();
        const QStringList formats = data ? data->formats() : QStringList();
        offered = formats.contains(QStringLiteral("text/plain")) || formats.contains(QStringLiteral("text/uri-list"));
    }
    return *offered;
}

} // namespace kavelo
