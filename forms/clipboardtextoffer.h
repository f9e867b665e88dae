#pragma once

#include <QObject>

#include <optional>

namespace kavelo {

// Whether the clipboard offers text, asked of its owner once per change of the
// clipboard's contents and remembered until the next. On X the owner is another
// program that has to answer; one that never does (a stopped program) then costs
// one wait, not one at every Edit shortcut and every opening of the Edit menu.
class ClipboardTextOffer : public QObject {
    Q_OBJECT

public:
    explicit ClipboardTextOffer(QObject *parent);

    bool hasText();

private:
    std::optional<bool> offered;
};

} // namespace kavelo
