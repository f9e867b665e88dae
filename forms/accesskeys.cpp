/*
 * Adds "&" access-key marks to the captions of a menu bar and all its submenus. The recursive
 * helper takes one menu at a time: it first collects the keys already marked there, then gives
 * each unmarked item that is not a separator the first letter or digit of its caption not yet
 * taken, then descends into each submenu. Each menu level keeps its own set of used keys.
 */
#include "forms/accesskeys.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSet>

namespace kavelo {

namespace {

bool isAccessKeyCharacter(QChar upper)
{
    return (upper >= u'A' && upper <= u'Z') || (upper >= u'0' && upper <= u'9');
}

// The key a caption marks with "&", in upper case, or a null QChar.
QChar markedAccessKey(const QString &caption)
{
    // The loop stops one unit short of the end, so a trailing "&" marks nothing; for "Save &&
    // &Quit" the pair is skipped and Q returned.
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption.at(i) != u'&')
            continue;
        if (caption.at(i + 1) != u'&')
            return caption.at(i + 1).toUpper();
        ++i; // "&&" is a literal ampersand
    }
    return {};
}

void assignAccessKeys(const QList<QAction *> &actions)
{
    QSet<QChar> used;
    for (const QAction *action : actions) {
        // Existing marks are gathered before any are assigned, so new keys avoid them whatever the
        // order of the items.
        const QChar key = markedAccessKey(action->text());
        if (!key.isNull())
            used.insert(key);
    }
    for (QAction *action : actions) {
        const QString caption = action->text();
        if (action->isSeparator() || !markedAccessKey(caption).isNull())
            continue;
        for (qsizetype i = 0; i < caption.size(); ++i) {
            const QChar upper = caption.at(i).toUpper();
            if (isAccessKeyCharacter(upper) && !used.contains(upper)) {
                used.insert(upper);
                // The "&" goes in front of the chosen character, so "Open" with O already taken
                // becomes "O&pen"; an item with no free character is left unmarked.
                action->setText(QString(caption).insert(i, u'&'));
                break;
            }
        }
    }
    for (const QAction *action : actions) {
        if (const QMenu *submenu = action->menu())
            assignAccessKeys(submenu->actions());
    }
}

} // namespace

void assignAccessKeys(QMenuBar *bar)
{
    assignAccessKeys(bar->actions());
}

} // namespace kavelo
