#pragma once

#include <QObject>

class QAbstractButton;

namespace kavelo {

// Reports a check box toggled from the keyboard, once the box has toggled. Space
// toggles on its release with no mouse event, so a MouseUpNotifier never sees it.
class KeyToggleNotifier : public QObject {
    Q_OBJECT

public:
    // Watches the button and is owned by it.
    explicit KeyToggleNotifier(QAbstractButton *watched);

signals:
    void toggledByKey();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace kavelo
