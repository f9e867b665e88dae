#include "forms/cellmetrics.h"

#include "forms/blockglyphs.h"

#include <QFontMetrics>
#include <QRawFont>

#include <cmath>
#include <limits>

namespace kavelo {

namespace {

constexpr char32_t zeroWidthJoiner = 0x200D;
// A cell holds at most this many units, so that a run of thousands of marks on one
// character cannot make a single cell as costly as a whole row.
constexpr qsizetype maxCellUnits = 32;

QFont withoutKerning(QFont font)
{
    font.setKerning(false);
    return font;
}

bool isSurrogatePair(QStringView text, qsizetype at)
{
    return at + 1 < text.size() && text[at].isHighSurrogate() && text[at + 1].isLowSurrogate();
}

char32_t codePointAt(QStringView text, qsizetype at)
{
    return isSurrogatePair(text, at) ? QChar::surrogateToUcs4(text[at], text[at + 1]) : text[at].unicode();
}

qsizetype unitsOf(char32_t codePoint)
{
    return QChar::requiresSurrogates(codePoint) ? 2 : 1;
}

bool isEmojiModifier(char32_t c)
{
    return c >= 0x1F3FB && c <= 0x1F3FF;
}

// Whether next belongs to the cell that previous ends.
bool joinsPrevious(char32_t previous, char32_t next)
{
    return QChar::isMark(next) || next == zeroWidthJoiner || previous == zeroWidthJoiner || isEmojiModifier(next);
}

bool standsAlone(QChar unit)
{
    const char16_t c = unit.unicode();
    return c < 0x300 || (!unit.isSurrogate() && !QChar::isMark(c) && c != zeroWidthJoiner);
}

bool isDirectionControl(char16_t c)
{
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

bool drawsAsBlank(QChar c)
{
    switch (c.category()) {
    case QChar::Other_Control:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

} // namespace

CellMetrics::CellMetrics(const QFont &font, const ModeSpec *mode)
    : drawingFont(withoutKerning(font)), metrics(drawingFont), lineSpacing(QFontMetrics(drawingFont).lineSpacing()),
      blockCells(mode), pitch(2 * std::max(1, int(std::lround(metrics.horizontalAdvance(u' ') / 2)))),
      unitAdvances(std::size_t(std::numeric_limits<char16_t>::max()) + 1, std::numeric_limits<float>::quiet_NaN())
{}

qsizetype CellMetrics::cellEnd(QStringView row, qsizetype start)
{
    char32_t previous = codePointAt(row, start);
    qsizetype end = start + unitsOf(previous);
    while (end < row.size() && end - start < maxCellUnits) {
        // Below the combining marks nothing joins, unless after a joiner.
        if (row[end].unicode() < 0x300 && previous != zeroWidthJoiner)
            break;
        const char32_t next = codePointAt(row, end);
        if (!joinsPrevious(previous, next))
            break;
        end += unitsOf(next);
        previous = next;
    }
    return end;
}

qreal CellMetrics::advance(QStringView cell) const
{
    if (cell.size() == 1) {
        const float known = unitAdvance(cell.front());
        if (known >= 0)
            return known;
    }
    if (cell.size() == 2 && isSurrogatePair(cell, 0) && blockCells.contains(codePointAt(cell, 0)))
        return pitch;
    return measure(cell);
}

float CellMetrics::unitAdvance(QChar unit) const
{
    float &known = unitAdvances[unit.unicode()];
    if (std::isnan(known)) {
        if (!unit.isSurrogate() && blockCells.contains(unit.unicode()))
            known = float(pitch);
        else if (isBlockGlyph(unit))
            known = blockGlyphAdvance(unit);
        else
            known = standsAlone(unit) ? float(metrics.horizontalAdvance(displayText(QStringView(&unit, 1)))) : -1.0F;
    }
    return known;
}

// A block glyph of ordinary mode's strings is as wide as the box's face has it,
// not a fallback face. A face without it is a Japanese gothic one, where it is two columns wide when its
// width is ambiguous, one otherwise: as wide as U+3000 or as a space.
float CellMetrics::blockGlyphAdvance(QChar unit) const
{
    if (QRawFont::fromFont(drawingFont).supportsCharacter(unit))
        return float(metrics.horizontalAdvance(unit));
    return float(metrics.horizontalAdvance(isWideInJapaneseFaces(unit) ? QChar(0x3000) : QChar(u' ')));
}

qreal CellMetrics::measure(QStringView cell) const
{
    const QString key = cell.toString();
    const auto known = clusterAdvances.constFind(key);
    if (known != clusterAdvances.cend())
        return *known;
    const qreal width = metrics.horizontalAdvance(displayText(cell));
    clusterAdvances.insert(key, width);
    return width;
}

QString CellMetrics::displayText(QStringView text)
{
    QString shown(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (isSurrogatePair(text, i)) {
            shown[i] = c;
            shown[i + 1] = text[i + 1];
            ++i;
        } else if (c.isSurrogate()) {
            shown[i] = QChar::ReplacementCharacter;
        } else if (drawsAsBlank(c)) {
            shown[i] = u' ';
        } else if (isDirectionControl(c.unicode())) {
            shown[i] = QChar(0x200B);
        } else {
            shown[i] = c;
        }
    }
    return shown;
}

} // namespace kavelo
