#pragma once

#include <QObject>

namespace kavelo {

// Reports every mouse-button release that a widget receives, any button, once the
// widget has handled it: a check box has toggled by then. Qt has no signal for a
// right-button release, and the box's own signals miss it.
class MouseUpNotifier : public QObject {
    Q_OBJECT

public:
    // Watches the widget and is owned by it.
    explicit MouseUpNotifier(QWidget *watched);

signals:
    void mouseUp();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace kavelo
