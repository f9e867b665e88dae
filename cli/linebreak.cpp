#include "linebreak.h"

#include <QList>
#include <QTextBoundaryFinder>

namespace kavelo {

namespace {

bool isBreakSpace(QChar c) { return c == u' ' || c == u'\u3000'; }

// Where each word after from ends; the last word's end is the text's end, so that
// trailing spaces stay with it.
QList<qsizetype> wordEnds(const QString &text, qsizetype from)
{
    QList<qsizetype> ends;
    for (qsizetype at = from; at < text.size(); ++at) {
        if (!isBreakSpace(text.at(at)) && (at + 1 == text.size() || isBreakSpace(text.at(at + 1))))
            ends << at + 1;
    }
    if (ends.isEmpty())
        ends << text.size();
    else
        ends.last() = text.size();
    return ends;
}

// The longest run of whole grapheme clusters from `from` up to `end` that fits,
// one cluster at least.
qsizetype graphemeBreak(const QString &text, qsizetype from, qsizetype end,
                        const std::function<bool(const QString &)> &fits)
{
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, text);
    clusters.setPosition(from);
    qsizetype taken = clusters.toNextBoundary();
    for (qsizetype next = clusters.toNextBoundary(); next != -1 && next <= end; next = clusters.toNextBoundary()) {
        if (!fits(text.mid(from, next - from)))
            break;
        taken = next;
    }
    return taken;
}

} // namespace

QStringList breakToFit(const QString &text, const std::function<bool(const QString &)> &fits)
{
    QStringList pieces;
    qsizetype from = 0;
    while (from < text.size()) {
        const QString rest = text.mid(from);
        if (fits(rest)) {
            pieces << rest;
            break;
        }
        const QList<qsizetype> ends = wordEnds(text, from);
        qsizetype end = -1;
        for (qsizetype candidate : ends) {
            if (!fits(text.mid(from, candidate - from)))
                break;
            end = candidate;
        }
        if (end < 0)
            end = graphemeBreak(text, from, ends.first(), fits);
        pieces << text.mid(from, end - from);
        from = end;
        while (from < text.size() && isBreakSpace(text.at(from)))
            ++from;
    }
    if (pieces.isEmpty())
        pieces << text;
    return pieces;
}

} // namespace kavelo
