/*
 * Copies the inactive base and text brushes onto the inactive highlight roles, so an unfocused
 * edit draws its selection as plain text.
 */
#include "forms/hiddenselection.h"

#include <QPalette>
#include <QWidget>

namespace kavelo {

void hideSelectionWhenUnfocused(QWidget *edit)
{
    QPalette palette = edit->palette();
    palette.setBrush(QPalette::Inactive, QPalette::Highlight, palette.brush(QPalette::Inactive, QPalette::Base));
    palette.setBrush(QPalette::Inactive, QPalette::HighlightedText, palette.brush(QPalette::Inactive, QPalette::Text));
    edit->setPalette(palette);
}

} // namespace kavelo
