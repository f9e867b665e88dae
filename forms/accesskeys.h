#pragma once

class QMenuBar;

namespace kavelo {

// Gives every item whose caption has no access key the first digit or letter A to
// Z of its caption (compared in upper case) that no other item of the same menu
// uses, marking it with "&". Every menu and submenu of the bar is done.
void assignAccessKeys(QMenuBar *bar);

} // namespace kavelo
