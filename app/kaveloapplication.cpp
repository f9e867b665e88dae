#include "app/kaveloapplication.h"

#include "app/errorreport.h"
#include "engine/error.h"
#include "forms/fontsubstitutions.h"
#include "forms/handlerguard.h"

#include <QLibraryInfo>
#include <QTranslator>

#include <new>

namespace kavelo {

KaveloApplication::KaveloApplication(int &argc, char **argv) : QApplication(argc, argv), reporter(showErrorBox)
{
    installFontSubstitutions();
    loadQtTranslations();
    setErrorReport([this](std::exception_ptr error) { reportException(error); });
}

KaveloApplication::~KaveloApplication()
{
    setErrorReport(nullptr);
}

// The standard context menus and dialog buttons speak Japanese like the rest.
// Without the translations installed they stay in English.
void KaveloApplication::loadQtTranslations()
{
    auto *translator = new QTranslator(this);
    if (translator->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(translator);
}

void KaveloApplication::setReporter(Reporter replacement)
{
    reporter = std::move(replacement);
}

void KaveloApplication::reportCurrentException() const
{
    reportException(std::current_exception());
}

void KaveloApplication::reportException(std::exception_ptr escaped) const
{
    QString message;
    try {
        std::rethrow_exception(escaped);
    } catch (const Exception &error) {
        message = error.message();
    } catch (const std::bad_alloc &) {
        // A huge banner can exhaust memory while it is built; say so rather than
        // show an empty box.
        message = QStringLiteral("メモリが足りません");
    } catch (...) {
    }
    reporter(errorBoxText(message));
}

bool KaveloApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        reportCurrentException();
        // The report was the event's handling: it goes no further.
        return true;
    }
}

} // namespace kavelo
