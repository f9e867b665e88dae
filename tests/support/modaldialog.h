#pragma once

#include <QDialog>

#include <functional>

namespace kavelo::test {

// Works a modal dialog as the user would: the steps run once the dialog is the
// modal window and active, so that keys reach it, while the command that opened
// it waits in its exec(). Call it just before that command. A dialog still open
// after the steps, or open but never modal, is rejected, so that a failing check
// cannot leave the test waiting.
void whenModal(QDialog *dialog, const std::function<void()> &steps);

// The same for the next modal dialog that pick accepts, for one the command makes
// itself.
void whenModal(const std::function<QDialog *(QWidget *modal)> &pick, const std::function<void(QDialog *)> &steps);

// The same for the next modal dialog of class Dialog, such as a message box.
template <class Dialog>
void whenModal(const std::function<void(Dialog *)> &steps)
{
    whenModal([](QWidget *modal) -> QDialog * { return qobject_cast<Dialog *>(modal); },
              [steps](QDialog *dialog) { steps(static_cast<Dialog *>(dialog)); });
}

} // namespace kavelo::test
