#pragma once

#include <QApplication>

#include <functional>

// The application object: Japanese translations of Qt's own texts, the font
// substitutions, and the error report for whatever escapes an event handler.
class KaveloApplication : public QApplication {
    Q_OBJECT

public:
    // Receives the text exactly as the error box would show it.
    using Reporter = std::function<void(const QString &text)>;

    // The application title: the error box's caption, never a window's.
    static QString title() { return QStringLiteral("Kavelo"); }

    KaveloApplication(int &argc, char **argv);

    // Tests capture reports here instead of facing a modal box.
    void setReporter(Reporter reporter);

    // Reports the exception being handled: a kavelo::Error with its message,
    // anything else with an empty one. Call only from inside a catch block.
    void reportCurrentException() const;

    // Whatever escapes the handling of one event is reported; the program goes on
    // with the next event.
    bool notify(QObject *receiver, QEvent *event) override;

private:
    void loadQtTranslations();

    Reporter reporter;
};
