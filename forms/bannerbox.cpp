/*
 * A read-only, scrollable view of banner text with a caret and a selection that behave as in a
 * text box. The rows member holds the laid-out text and answers every question about positions,
 * rows and x offsets; the widget itself keeps anchor and caret as indices into banner, a preferred
 * x for vertical moves, and two timers, caretBlink and dragScroll, both served by timerEvent. Key
 * presses, clicks and drags all end in setSelectionRange, directly or through moveCaret, and that
 * repaints. paintEvent draws only the rows the exposed area reaches, and a row with selection in
 * it is drawn a second time in highlight colours, clipped to the band.
 */
#include "forms/bannerbox.h"

#include "forms/blockglyphs.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QStyleHints>

#include <algorithm>
#include <cmath>

namespace kavelo {

namespace {

// Blank space around the rows, as a text box leaves it.
constexpr int margin = 4;
// Pixels one step of the horizontal scroll bar moves; autoScroll moves by the same amount on each
// tick.
constexpr int horizontalStep = 20;
// Milliseconds between autoscroll ticks while a drag is held outside the viewport.
constexpr int dragScrollInterval = 50;
// At most this many units of a row are drawn at once; only a row of zero-width
// characters comes near it.
constexpr qsizetype maxDrawnUnits = 4096;
// Rows read left to right, cell after cell, whatever their characters.
constexpr QChar leftToRightOverride(0x202D);

using Key = QKeySequence::StandardKey;
// Each movement has a plain key and a selecting key; keyTarget accepts either, and isSelectionKey
// decides whether the anchor stays where it is.
const Key rightKeys[] = {QKeySequence::MoveToNextChar, QKeySequence::SelectNextChar};
const Key leftKeys[] = {QKeySequence::MoveToPreviousChar, QKeySequence::SelectPreviousChar};
const Key nextWordKeys[] = {QKeySequence::MoveToNextWord, QKeySequence::SelectNextWord};
const Key previousWordKeys[] = {QKeySequence::MoveToPreviousWord, QKeySequence::SelectPreviousWord};
// A line here is one row of the banner, so the block keys act exactly as the line keys do.
const Key lineStartKeys[] = {QKeySequence::MoveToStartOfLine, QKeySequence::SelectStartOfLine,
                             QKeySequence::MoveToStartOfBlock, QKeySequence::SelectStartOfBlock};
const Key lineEndKeys[] = {QKeySequence::MoveToEndOfLine, QKeySequence::SelectEndOfLine, QKeySequence::MoveToEndOfBlock,
                           QKeySequence::SelectEndOfBlock};
const Key textStartKeys[] = {QKeySequence::MoveToStartOfDocument, QKeySequence::SelectStartOfDocument};
const Key textEndKeys[] = {QKeySequence::MoveToEndOfDocument, QKeySequence::SelectEndOfDocument};
const Key downKeys[] = {QKeySequence::MoveToNextLine, QKeySequence::SelectNextLine};
const Key upKeys[] = {QKeySequence::MoveToPreviousLine, QKeySequence::SelectPreviousLine};
const Key pageDownKeys[] = {QKeySequence::MoveToNextPage, QKeySequence::SelectNextPage};
const Key pageUpKeys[] = {QKeySequence::MoveToPreviousPage, QKeySequence::SelectPreviousPage};
// The selecting variant of every movement above; one of these extends the selection instead of
// collapsing it.
const Key selectingKeys[] = {
    QKeySequence::SelectNextChar,      QKeySequence::SelectPreviousChar, QKeySequence::SelectNextWord,
    QKeySequence::SelectPreviousWord,  QKeySequence::SelectStartOfLine,  QKeySequence::SelectEndOfLine,
    QKeySequence::SelectStartOfBlock,  QKeySequence::SelectEndOfBlock,   QKeySequence::SelectStartOfDocument,
    QKeySequence::SelectEndOfDocument, QKeySequence::SelectNextLine,     QKeySequence::SelectPreviousLine,
    QKeySequence::SelectNextPage,      QKeySequence::SelectPreviousPage};

template <std::size_t N>
bool matchesAny(const QKeyEvent *event, const Key (&keys)[N])
{
    return std::any_of(std::begin(keys), std::end(keys), [event](Key key) { return event->matches(key); });
}

bool isSelectionKey(const QKeyEvent *event)
{
    return matchesAny(event, selectingKeys);
}

// The shortcut as Qt's own context menus show it beside an item.
QString shortcutSuffix(Key key)
{
    // Empty when the platform hides shortcuts in context menus, so no tab and key text is
    // appended.
    if (!QGuiApplication::styleHints()->showShortcutsInContextMenus())
        return QString();
    return u'\t' + QKeySequence(key).toString(QKeySequence::NativeText);
}

QAction *addMenuItem(QMenu *menu, const char *text, Key key, const QString &name)
{
    // Translated in the context Qt's own text controls use, so the items take any loaded Qt
    // translations for the same captions.
    QAction *action = menu->addAction(QCoreApplication::translate("QWidgetTextControl", text) + shortcutSuffix(key));
    action->setObjectName(name);
    // The object name doubles as a theme icon name, and the item gets an icon only when the theme
    // has one.
    if (QIcon::hasThemeIcon(name))
        action->setIcon(QIcon::fromTheme(name));
    return action;
}

} // namespace

// rows starts from the widget's font; changeEvent keeps it in step when the font changes later.
BannerBox::BannerBox(QWidget *parent) : QAbstractScrollArea(parent), rows(font())
{
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    horizontalScrollBar()->setSingleStep(horizontalStep);
    // Sized here once for the empty text, then again after every change of text, mode, font or
    // widget size.
    updateScrollBars();
}

void BannerBox::setBannerText(const QString &text)
{
    // Setting the same text again keeps the selection and both scroll positions.
    if (text == banner)
        return;
    banner = text;
    rows.setText(banner);
    // A new text puts the selection, the caret, the preferred x and both scroll bars back at the
    // start.
    anchor = caret = 0;
    preferredX = -1;
    updateScrollBars();
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
    viewport()->update();
}

void BannerBox::setCellMode(const ModeSpec *mode)
{
    // Compared by pointer: passing the same mode object again does nothing.
    if (mode == cellMode())
        return;
    rows.setCellMode(mode);
    // The remembered x was measured in the old cells, so it is dropped.
    preferredX = -1;
    updateScrollBars();
    viewport()->update();
}

int BannerBox::lineCount() const
{
    return rows.lineCount();
}

int BannerBox::selectionLength() const
{
    // Anchor and caret may be in either order; the length is their distance in UTF-16 units of
    // banner.
    return int(std::abs(caret - anchor));
}

QString BannerBox::selectedText() const
{
    const qsizetype start = std::min(anchor, caret);
    return banner.mid(start, std::abs(caret - anchor));
}

void BannerBox::setSelection(int start, int length)
{
    // Both ends are snapped onto cell boundaries by rows, and start + length is summed in
    // qsizetype so it cannot overflow int.
    setSelectionRange(rows.snapped(start), rows.snapped(qsizetype(start) + length));
    restartCaretBlink();
}

void BannerBox::selectAll()
{
    // The anchor goes to 0 and the caret to the end of the text.
    setSelectionRange(0, banner.size());
}

void BannerBox::copy() const
{
    // With nothing selected the clipboard is left as it is.
    if (anchor == caret)
        return;
    auto *mime = new QMimeData;
    mime->setText(selectedText());
    // The clipboard takes ownership of the QMimeData.
    QGuiApplication::clipboard()->setMimeData(mime);
}

// X11 pastes a selection made by the user with the middle button.
void BannerBox::offerPrimarySelection() const
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    // Only where the platform has a selection clipboard, and only when something is selected.
    if (anchor == caret || !clipboard->supportsSelection())
        return;
    auto *mime = new QMimeData;
    mime->setText(selectedText());
    clipboard->setMimeData(mime, QClipboard::Selection);
}

QMenu *BannerBox::createStandardContextMenu()
{
    auto *menu = new QMenu(this);
    QAction *copyItem = addMenuItem(menu, "&Copy", QKeySequence::Copy, QStringLiteral("edit-copy"));
    // Copy is disabled without a selection, Select All without any text.
    copyItem->setEnabled(anchor != caret);
    connect(copyItem, &QAction::triggered, this, &BannerBox::copy);
    menu->addSeparator();
    QAction *selectAllItem = addMenuItem(menu, "Select All", QKeySequence::SelectAll, QStringLiteral("select-all"));
    selectAllItem->setEnabled(!banner.isEmpty());
    connect(selectAllItem, &QAction::triggered, this, &BannerBox::selectAll);
    return menu;
}

void BannerBox::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createStandardContextMenu();
    // popup returns at once, so the menu deletes itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

bool BannerBox::event(QEvent *event)
{
    // The box's own keys win over shortcuts of the window, as in any text box.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Accepting the override for Copy, Select All and every key keyTarget recognises makes Qt
        // deliver it as a key press to keyPressEvent instead of firing a window shortcut.
        if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::SelectAll) || keyTarget(key) >= 0) {
            event->accept();
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

void BannerBox::changeEvent(QEvent *event)
{
    QAbstractScrollArea::changeEvent(event);
    // Only a font change matters here: the rows are measured again and the remembered x is
    // dropped.
    if (event->type() == QEvent::FontChange) {
        rows.setFont(font());
        preferredX = -1;
        updateScrollBars();
        viewport()->update();
    }
}

void BannerBox::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

// Scroll offsets are read from the scroll bars while painting, so scrolling needs nothing but a
// repaint.
void BannerBox::scrollContentsBy(int, int)
{
    viewport()->update();
}

int BannerBox::visibleRows() const
{
    // Rows that fit below the top margin, at least one so that paging always moves; a height of
    // 100 with lines of 16 gives (100-4)/16 = 6.
    return std::max(1, (viewport()->height() - margin) / rows.metrics().lineHeight());
}

void BannerBox::updateScrollBars()
{
    const int pageRows = visibleRows();
    QScrollBar *vertical = verticalScrollBar();
    // Vertical scrolling counts whole rows, and its range lets the last row end the last page: 20
    // rows with 6 visible give 0..14.
    vertical->setRange(0, std::max(0, rows.count() - pageRows));
    vertical->setPageStep(pageRows);

    // One pixel more for the caret after the last character.
    const int contentWidth = int(std::ceil(rows.widestRow())) + 2 * margin + 1;
    QScrollBar *horizontal = horizontalScrollBar();
    // Horizontal scrolling counts pixels; a widest row of 30.2 gives 31 + 8 + 1 = 40 pixels of
    // content.
    horizontal->setRange(0, std::max(0, contentWidth - viewport()->width()));
    horizontal->setPageStep(viewport()->width());
}

QPointF BannerBox::contentPoint(QPointF viewportPoint) const
{
    // Only x takes the scroll offset here; the vertical scroll is added as a row count in
    // positionAt.
    return {viewportPoint.x() + horizontalScrollBar()->value() - margin, viewportPoint.y() - margin};
}

qsizetype BannerBox::positionAt(QPointF viewportPoint) const
{
    const QPointF point = contentPoint(viewportPoint);
    const int line = rows.metrics().lineHeight();
    // floor sends a point above the first row to a negative offset, which the clamp below turns
    // into the top row.
    const int offset = int(std::floor(point.y() / line));
    const int row = std::clamp(verticalScrollBar()->value() + offset, 0, rows.count() - 1);
    return rows.positionAt(row, point.x());
}

void BannerBox::setSelectionRange(qsizetype newAnchor, qsizetype newCaret)
{
    // Unchanged ends skip the repaint.
    if (newAnchor == anchor && newCaret == caret)
        return;
    anchor = newAnchor;
    caret = newCaret;
    viewport()->update();
}

void BannerBox::moveCaret(qsizetype position, bool extend)
{
    // Extending keeps the anchor; otherwise both ends meet at the new position.
    setSelectionRange(extend ? anchor : position, position);
    ensureCaretVisible();
    restartCaretBlink();
}

void BannerBox::ensureCaretVisible()
{
    QScrollBar *vertical = verticalScrollBar();
    const int row = rows.rowOf(caret);
    // Scrolls only as far as it takes to bring the caret's row into view.
    if (row < vertical->value())
        vertical->setValue(row);
    else if (row >= vertical->value() + visibleRows())
        vertical->setValue(row - visibleRows() + 1);

    QScrollBar *horizontal = horizontalScrollBar();
    const qreal x = rows.xOf(caret) + margin;
    // Scrolls so that margin pixels stay free beyond the caret on the side it went past; the + 1
    // counts the caret's own pixel.
    if (x < horizontal->value())
        horizontal->setValue(int(std::floor(x)) - margin);
    else if (x + 1 > horizontal->value() + viewport()->width())
        horizontal->setValue(int(std::ceil(x)) + 1 + margin - viewport()->width());
}

qsizetype BannerBox::verticalTarget(int rowsDown) const
{
    const int from = rows.rowOf(caret);
    const int to = std::clamp(from + rowsDown, 0, rows.count() - 1);
    // At the first or last row the caret stays where it is, even away from the row's start or end.
    if (to == from)
        return caret;
    // preferredX keeps the column across short rows: passing through a short row and back returns
    // to the x the moves started from.
    const qreal x = preferredX >= 0 ? preferredX : rows.xOf(caret);
    return rows.positionAt(to, x);
}

qsizetype BannerBox::keyTarget(const QKeyEvent *event) const
{
    // With a selection, a plain left or right key lands on the selection's edge instead of
    // stepping a cell.
    const bool collapse = anchor != caret && !isSelectionKey(event);
    if (matchesAny(event, rightKeys))
        return collapse ? std::max(anchor, caret) : rows.nextPosition(caret);
    if (matchesAny(event, leftKeys))
        return collapse ? std::min(anchor, caret) : rows.previousPosition(caret);
    if (matchesAny(event, nextWordKeys))
        return rows.nextWordStart(caret);
    if (matchesAny(event, previousWordKeys))
        return rows.previousWordStart(caret);
    if (matchesAny(event, lineStartKeys))
        return rows.rowStart(rows.rowOf(caret));
    if (matchesAny(event, lineEndKeys))
        return rows.rowEnd(rows.rowOf(caret));
    if (matchesAny(event, textStartKeys))
        return 0;
    if (matchesAny(event, textEndKeys))
        return banner.size();
    if (matchesAny(event, downKeys))
        return verticalTarget(1);
    if (matchesAny(event, upKeys))
        return verticalTarget(-1);
    if (matchesAny(event, pageDownKeys))
        return verticalTarget(visibleRows());
    if (matchesAny(event, pageUpKeys))
        return verticalTarget(-visibleRows());
    // -1 marks a key that moves nothing; event and keyPressEvent both rely on that value.
    return -1;
}

void BannerBox::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
        return;
    }
    if (event->matches(QKeySequence::Copy)) {
        copy();
        return;
    }
    const qsizetype target = keyTarget(event);
    if (target < 0) {
        event->ignore();
        return;
    }
    const bool vertical = matchesAny(event, downKeys) || matchesAny(event, upKeys) || matchesAny(event, pageDownKeys)
                          || matchesAny(event, pageUpKeys);
    // The aimed x is taken before the caret moves, so a run of vertical moves keeps the x of the
    // first.
    const qreal aimedX = preferredX >= 0 ? preferredX : rows.xOf(caret);
    // A page move takes the view along with the caret.
    if (matchesAny(event, pageDownKeys))
        verticalScrollBar()->setValue(verticalScrollBar()->value() + visibleRows());
    else if (matchesAny(event, pageUpKeys))
        verticalScrollBar()->setValue(verticalScrollBar()->value() - visibleRows());
    const bool extend = isSelectionKey(event);
    moveCaret(target, extend);
    // Any move that is not vertical forgets the column.
    preferredX = vertical ? aimedX : -1;
    // A keyboard selection reaches the primary selection at every step; a mouse selection reaches
    // it only when the button is released.
    if (extend)
        offerPrimarySelection();
}

void BannerBox::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Shift-click extends from the existing anchor instead of starting a new selection.
    const bool extend = event->modifiers() & Qt::ShiftModifier;
    preferredX = -1;
    dragging = true;
    lastMouse = event->position();
    moveCaret(positionAt(event->position()), extend);
}

void BannerBox::mouseMoveEvent(QMouseEvent *event)
{
    // Only moves after a left press inside the box, with the button still held, drag the
    // selection.
    if (!dragging || !(event->buttons() & Qt::LeftButton))
        return;
    dragTo(event->position());
    // Back inside the viewport the scrolling stops; outside, the timer is started once and further
    // moves leave it running.
    if (viewport()->rect().contains(event->position().toPoint()))
        dragScroll.stop();
    else if (!dragScroll.isActive())
        dragScroll.start(dragScrollInterval, this);
}

void BannerBox::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !dragging)
        return;
    dragging = false;
    dragScroll.stop();
    offerPrimarySelection();
}

void BannerBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // runAround gives the run around the clicked position; dragging is cleared so the moves that
    // follow do not replace that selection.
    const auto [from, to] = rows.runAround(positionAt(event->position()));
    dragging = false;
    setSelectionRange(from, to);
    restartCaretBlink();
    offerPrimarySelection();
}

void BannerBox::dragTo(QPointF viewportPoint)
{
    lastMouse = viewportPoint;
    // The anchor stays where the press put it; only the caret follows the mouse.
    setSelectionRange(anchor, positionAt(viewportPoint));
    restartCaretBlink();
}

// While the mouse is held outside the rows, they scroll towards it.
void BannerBox::autoScroll()
{
    const QRect area = viewport()->rect();
    QScrollBar *horizontal = horizontalScrollBar();
    // Each tick scrolls the horizontal bar by one step of pixels and the vertical bar by one row,
    // then the selection follows the held mouse.
    if (lastMouse.x() < area.left())
        horizontal->setValue(horizontal->value() - horizontal->singleStep());
    else if (lastMouse.x() > area.right())
        horizontal->setValue(horizontal->value() + horizontal->singleStep());
    QScrollBar *vertical = verticalScrollBar();
    if (lastMouse.y() < area.top())
        vertical->setValue(vertical->value() - 1);
    else if (lastMouse.y() > area.bottom())
        vertical->setValue(vertical->value() + 1);
    dragTo(lastMouse);
}

void BannerBox::focusInEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusInEvent(event);
    // Cleared on any focus loss except one to a popup, so the selection stays shown while the
    // context menu is open.
    focusedForSelection = true;
    restartCaretBlink();
    viewport()->update();
}

void BannerBox::focusOutEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusOutEvent(event);
    if (event->reason() != Qt::PopupFocusReason)
        focusedForSelection = false;
    caretBlink.stop();
    caretShown = false;
    dragging = false;
    dragScroll.stop();
    viewport()->update();
}

void BannerBox::restartCaretBlink()
{
    if (!hasFocus())
        return;
    caretShown = true;
    const int flashTime = QGuiApplication::styleHints()->cursorFlashTime();
    // cursorFlashTime is a whole on-off cycle, so the timer toggles every half of it; a value
    // below 2 leaves the caret lit without blinking.
    if (flashTime >= 2)
        caretBlink.start(flashTime / 2, this);
    else
        caretBlink.stop();
    // Only the caret's rectangle is repainted.
    viewport()->update(caretRect());
}

void BannerBox::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == caretBlink.timerId()) {
        caretShown = !caretShown;
        viewport()->update(caretRect());
    } else if (event->timerId() == dragScroll.timerId()) {
        autoScroll();
    } else {
        QAbstractScrollArea::timerEvent(event);
    }
}

QRect BannerBox::caretRect() const
{
    const int line = rows.metrics().lineHeight();
    // A caret row above the first visible row gives a negative top, which lies off the viewport.
    const int top = margin + (rows.rowOf(caret) - verticalScrollBar()->value()) * line;
    const int x = int(std::round(rows.xOf(caret))) + margin - horizontalScrollBar()->value();
    // One pixel wide and a full line high.
    return QRect(x, top, 1, line);
}

void BannerBox::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    painter.setFont(rows.metrics().font());
    const int line = rows.metrics().lineHeight();
    const int first = verticalScrollBar()->value();
    const QRect area = event->rect();
    const bool showSelection = focusedForSelection && anchor != caret;
    // Starts at the first row the exposed area reaches: an area top of 40 with lines of 16 skips
    // (40-4)/16 = 2 rows; rows below the area's bottom are not drawn.
    for (int row = first + std::max(0, (area.top() - margin) / line); row < rows.count(); ++row) {
        const int top = margin + (row - first) * line;
        if (top > area.bottom())
            break;
        paintRow(painter, row, top, showSelection);
    }
    // Drawn last, so the caret stays on top of any selection band.
    if (caretShown)
        painter.fillRect(caretRect(), palette().color(QPalette::Text));
}

// Only the cells between the viewport's edges are drawn, at their place in the row.
void BannerBox::paintRow(QPainter &painter, int row, int top, bool showSelection) const
{
    // left is the content x at the viewport's left edge.
    const qreal left = horizontalScrollBar()->value() - margin;
    // cellAt gives the cell at left and its x, which may lie left of the edge, so a partly hidden
    // cell is still drawn whole.
    const auto [from, fromX] = rows.cellAt(row, left);
    // The span is capped at maxDrawnUnits past its start, then snapped back onto a cell boundary.
    const qsizetype to =
        rows.snapped(std::min(rows.boundaryFrom(row, left + viewport()->width()), from + maxDrawnUnits));
    // An empty span still goes on when a selection is shown, for a selected line break after it.
    if (to <= from && !showSelection)
        return;
    painter.setPen(palette().color(QPalette::Text));
    drawCells(painter, from, to, fromX - left, top);
    if (!showSelection)
        return;

    const qsizetype selectionStart = std::min(anchor, caret);
    const qsizetype selectionEnd = std::max(anchor, caret);
    const qsizetype rowEnd = rows.rowEnd(row);
    const qsizetype start = std::max(selectionStart, rows.rowStart(row));
    const qsizetype end = std::min(selectionEnd, rowEnd);
    // A selected line break shows as a blank's width after the row.
    const bool breakSelected = row + 1 < rows.count() && selectionStart <= rowEnd && selectionEnd > rowEnd;
    if (start >= end && !breakSelected)
        return;
    const qreal startX = rows.xOf(start);
    // A selected break adds the advance of one space after the row's end.
    const qreal endX = rows.xOf(end) + (breakSelected ? rows.metrics().advance(u" ") : 0);
    // Cut to the viewport, so the band never paints past its edges.
    const QRectF band =
        QRectF(startX - left, top, endX - startX, rows.metrics().lineHeight()).intersected(QRectF(viewport()->rect()));
    painter.fillRect(band, palette().color(QPalette::Highlight));
    // The same cells are drawn again in the highlighted text colour, clipped to the band, so a
    // selection edge can split a glyph cleanly.
    painter.save();
    painter.setClipRect(band);
    painter.setPen(palette().color(QPalette::HighlightedText));
    drawCells(painter, from, to, fromX - left, top);
    painter.restore();
}

// The cells from..to of one row in the pen's colour, the first at x: runs of text
// through the font, block glyphs each into its own cell, and the cells of a mode
// of blocks or braille on whole pixels.
void BannerBox::drawCells(QPainter &painter, qsizetype from, qsizetype to, qreal x, int top) const
{
    const QStringView cells = QStringView(banner).sliced(from, to - from);
    const CellMetrics &metrics = rows.metrics();
    const BlockCells &blocks = metrics.blocks();
    const qreal baseline = top + metrics.ascent();
    const auto drawRun = [&](qsizetype start, qsizetype end, qreal runX) {
        if (end > start)
            painter.drawText(QPointF(runX, baseline),
                             leftToRightOverride + CellMetrics::displayText(cells.sliced(start, end - start)));
    };
    // Without mode block cells or block glyphs in the span, the whole span is drawn as one run of
    // text.
    if (blocks.isEmpty() && std::none_of(cells.begin(), cells.end(), isBlockGlyph)) {
        drawRun(0, cells.size(), x);
        return;
    }
    qsizetype runStart = 0;
    qreal runX = x;
    for (qsizetype at = 0; at < cells.size();) {
        // cellEnd gives where the cell starting at at ends; a cell may span several UTF-16 units.
        const qsizetype end = CellMetrics::cellEnd(cells, at);
        const QStringView cell = cells.sliced(at, end - at);
        const qreal advance = metrics.advance(cell);
        const char32_t character = cell.size() > 1 && cell[0].isHighSurrogate() && cell[1].isLowSurrogate()
                                       ? QChar::surrogateToUcs4(cell[0], cell[1])
                                       : cell[0].unicode();
        // A mode cell is exactly one code point that blocks lists; a cell with a combining mark
        // after it is drawn as text.
        const bool modeCell = cell.size() == QChar::requiresSurrogates(character) + 1 && blocks.contains(character);
        if (modeCell || (end == at + 1 && isBlockGlyph(cells[at]))) {
            drawRun(runStart, at, runX);
            if (modeCell)
                blocks.draw(painter, character,
                            QRect(int(std::lround(x)), top, metrics.blockPitch(), metrics.lineHeight()));
            else
                drawBlockGlyph(painter, cells[at], QRectF(x, top, advance, metrics.lineHeight()));
            // Text after a drawn cell starts a new run at the following x.
            runStart = end;
            runX = x + advance;
        }
        x += advance;
        at = end;
    }
    // Draws whatever run of text is left after the last drawn cell.
    drawRun(runStart, cells.size(), runX);
}

} // namespace kavelo
