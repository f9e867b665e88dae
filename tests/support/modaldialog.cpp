/*
 * Each overload posts a zero-delay timer that fires inside the opening command's exec() loop. It
 * waits there for the wanted dialog to become the modal widget, then hands it to work, which
 * activates it, runs the steps and rejects it if it is still shown.
 */
#include "tests/support/modaldialog.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace kavelo::test {

namespace {

// Brings the modal dialog to the front for the steps, then closes what they left open.
void work(QDialog *dialog, const std::function<void()> &steps)
{
    // Steps that delete the dialog null this pointer, so the reject below is skipped.
    QPointer<QDialog> alive(dialog);
    dialog->activateWindow();
    if (QTest::qWaitForWindowActive(dialog))
        steps();
    if (alive && alive->isVisible())
        alive->reject();
}

} // namespace

void whenModal(QDialog *dialog, const std::function<void()> &steps)
{
    QTimer::singleShot(0, dialog, [dialog, steps] {
        if (QTest::qWaitFor([dialog] { return QApplication::activeModalWidget() == dialog; }))
            work(dialog, steps);
        else if (dialog->isVisible())
            dialog->reject();
    });
}

void whenModal(const std::function<QDialog *(QWidget *modal)> &pick, const std::function<void(QDialog *)> &steps)
{
    QTimer::singleShot(0, qApp, [pick, steps] {
        QDialog *dialog = nullptr;
        // If pick accepts nothing before qWaitFor times out, no steps run and nothing is rejected.
        if (QTest::qWaitFor([&] { return (dialog = pick(QApplication::activeModalWidget())) != nullptr; }))
            work(dialog, [dialog, &steps] { steps(dialog); });
    });
}

} // namespace kavelo::test
