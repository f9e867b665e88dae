#pragma once

class QWidget;

namespace kavelo {

// An edit shows its selection only while it has the focus: the colours for an
// unfocused or inactive edit draw selected text like the rest.
void hideSelectionWhenUnfocused(QWidget *edit);

} // namespace kavelo
