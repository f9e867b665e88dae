#pragma once

class QMenu;

namespace kavelo {

// Gives every item of menu whose caption has no access key one of its own: the
// first character of the caption that is a digit or a letter A to Z (compared in
// upper case) and not yet an access key of another item of the menu. The key is
// marked as a stored one is, with "&" before it: "削除(D)" becomes "削除(&D)".
void assignAccessKeys(QMenu *menu);

} // namespace kavelo
