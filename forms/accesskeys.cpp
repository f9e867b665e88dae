#include "accesskeys.h"

#include <QMenu>
#include <QSet>

#include <optional>

namespace kavelo {

namespace {

// The character after the first lone "&", in upper case; "&&" is a literal "&".
std::optional<QChar> accessKey(const QString &caption)
{
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&')
            continue;
        if (caption[i + 1] != u'&')
            return caption[i + 1].toUpper();
        ++i;
    }
    return std::nullopt;
}

bool canBeAccessKey(QChar upper)
{
    return (upper >= u'0' && upper <= u'9') || (upper >= u'A' && upper <= u'Z');
}

} // namespace

void assignAccessKeys(QMenu *menu)
{
    QList<QAction *> keyless;
    QSet<QChar> used;
    for (QAction *action : menu->actions()) {
        if (action->isSeparator())
            continue;
        if (const std::optional<QChar> key = accessKey(action->text()))
            used.insert(*key);
        else
            keyless.append(action);
    }

    for (QAction *action : keyless) {
        const QString caption = action->text();
        for (qsizetype i = 0; i < caption.size(); ++i) {
            const QChar upper = caption[i].toUpper();
            if (canBeAccessKey(upper) && !used.contains(upper)) {
                used.insert(upper);
                action->setText(caption.left(i) + u'&' + caption.mid(i));
                break;
            }
        }
    }
}

} // namespace kavelo
