#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace kavelo {

// Breaks text into as few pieces as fit, each tried whole: the text as it is when
// it fits, else between words, where the run of spaces at a break is dropped, and
// a word that alone does not fit between grapheme clusters. A piece of one
// grapheme cluster is taken even when it does not fit: nothing smaller can be drawn.
QStringList breakToFit(const QString &text, const std::function<bool(const QString &)> &fits);

} // namespace kavelo
