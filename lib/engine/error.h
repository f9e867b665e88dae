#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

namespace kavelo {

// The program's one exception type: whatever escapes an event handler as an Exception
// is shown in the standard error box with its message.
class Exception : public std::exception {
public:
    explicit Exception(QString message);
    const QString &message() const noexcept { return text; }
    const char *what() const noexcept override { return utf8.constData(); }

private:
    QString text;
    QByteArray utf8;
};

// The platform could not give us a bitmap (or other resource) of the size asked for.
class OutOfResourcesError : public Exception {
public:
    OutOfResourcesError();
};

} // namespace kavelo
