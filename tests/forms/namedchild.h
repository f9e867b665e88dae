#pragma once

#include <QObject>
#include <QString>

// The control of that object name under root; a missing one ends the test run at
// once, since every check after it would only report the same absence.
template <class T = QObject>
T *namedChild(const QObject *root, const QString &name)
{
    T *found = root->findChild<T *>(name);
    if (!found)
        qFatal("no %s", qPrintable(name));
    return found;
}
