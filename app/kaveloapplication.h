#pragma once

#include <QApplication>

#include <exception>
#include <functional>

namespace kavelo {

// The application object: Japanese translations of Qt's own texts, the font
// substitutions, and the error report for whatever escapes an event handler.
class KaveloApplication : public QApplication {
    Q_OBJECT

public:
    // Receives the text exactly as the error box would show it.
    using Reporter = std::function<void(const QString &text)>;

    // The application title: the error box's caption, never a window's.
    static QString title() { return QStringLiteral("Kavelo"); }

    // Also the report of the windows' error guard, until destroyed.
    KaveloApplication(int &argc, char **argv);
    ~KaveloApplication() override;

    // Tests capture reports here instead of facing a modal box.
    void setReporter(Reporter reporter);

    // Reports an exception: an Exception with its message, anything else with
    // an empty one.
    void reportException(std::exception_ptr escaped) const;
    // The same for the exception being handled. Call only from inside a catch block.
    void reportCurrentException() const;

    // The last resort, for what escapes the handling of one event outside the
    // handlers' error guard (Qt's own allocations, for one): it is reported and
    // the program goes on with the next event.
    bool notify(QObject *receiver, QEvent *event) override;

private:
    void loadQtTranslations();

    Reporter reporter;
};

} // namespace kavelo
