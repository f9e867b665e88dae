#pragma once

#include "forms/bannerrows.h"

#include <QAbstractScrollArea>
#include <QBasicTimer>

class QMenu;

namespace kavelo {

// The read-only box that shows the banner: one row per line, never wrapped, both
// scroll bars, a caret and a selection worked by mouse and keyboard, copy, select
// all and the standard context menu. Only the visible part of each row is drawn,
// so a repaint costs the same for a banner of a hundred or a hundred thousand
// characters a row.
//
// The banner text, CR LF and all, is kept as given: what is copied is exactly the
// selected part of it, and assigning the same banner again leaves the selection
// and the scroll position alone.
class BannerBox : public QAbstractScrollArea {
    Q_OBJECT
    Q_PROPERTY(QString bannerText READ bannerText WRITE setBannerText)

public:
    explicit BannerBox(QWidget *parent = nullptr);

    const QString &bannerText() const { return banner; }
    void setBannerText(const QString &text);
    // The mode the banner is made in: a mode of blocks or braille has its cells
    // drawn by the box, on whole pixels. No mode is plain text.
    const ModeSpec *cellMode() const { return rows.metrics().blocks().mode(); }
    void setCellMode(const ModeSpec *mode);
    // Lines as a text box counts them: a last empty line after the final CR LF is
    // not one, so an empty box has none.
    int lineCount() const;
    // UTF-16 units selected, line breaks counting as CR LF; 0 when nothing is.
    int selectionLength() const;
    QString selectedText() const;
    int cursorPosition() const { return int(caret); }
    // Anchor at start, caret at start + length, both moved to the nearest caret
    // positions at or before them.
    void setSelection(int start, int length);

    // Copy and select all, with the Qt translations' wording.
    QMenu *createStandardContextMenu();

public slots:
    void selectAll();
    // Plain text only, line breaks as CR LF; nothing happens without a selection.
    void copy() const;

protected:
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

private:
    // Where a key takes the caret, or -1 for a key that does not move it.
    qsizetype keyTarget(const QKeyEvent *event) const;
    int visibleRows() const;
    qsizetype verticalTarget(int rows) const;

    void moveCaret(qsizetype position, bool extend);
    void setSelectionRange(qsizetype newAnchor, qsizetype newCaret);
    void ensureCaretVisible();
    void updateScrollBars();
    void offerPrimarySelection() const;

    QPointF contentPoint(QPointF viewportPoint) const;
    qsizetype positionAt(QPointF viewportPoint) const;
    void dragTo(QPointF viewportPoint);
    void autoScroll();

    void paintRow(QPainter &painter, int row, int top, bool showSelection) const;
    void drawCells(QPainter &painter, qsizetype from, qsizetype to, qreal x, int top) const;
    QRect caretRect() const;
    void restartCaretBlink();

    QString banner;
    BannerRows rows;
    qsizetype anchor = 0;
    qsizetype caret = 0;
    // The x that up, down and page moves aim for, kept across rows of other lengths.
    qreal preferredX = -1;
    bool caretShown = false;
    // The selection stays visible while a context menu has the focus.
    bool focusedForSelection = false;
    bool dragging = false;
    QPointF lastMouse;
    QBasicTimer caretBlink;
    QBasicTimer dragScroll;
};

} // namespace kavelo
