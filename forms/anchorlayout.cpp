/*
 * Lays out child widgets by their anchors against a fixed design size. addAnchored records each
 * widget's geometry at that moment as its design rectangle, and setGeometry maps every recorded
 * rectangle onto the new area one axis at a time through placeSpan, then sets the widget's
 * geometry directly. The layout owns the QLayoutItems it holds and deletes them when destroyed;
 * takeAt removes an item from the list and returns it.
 */
#include "forms/anchorlayout.h"

#include <QWidget>

namespace kavelo {

namespace {

struct Span {
    int start;
    int length;
};

// a / b to the nearest integer, halves away from zero; b > 0.
qint64 roundedDivision(qint64 a, qint64 b)
{
    // Doubling both sides keeps the half in integers: a=5, b=2 gives (10+2)/4 = 3, and a=-5 gives
    // -3.
    return a >= 0 ? (2 * a + b) / (2 * b) : -((-2 * a + b) / (2 * b));
}

// One axis: near is the left or top edge, far the right or bottom edge.
Span placeSpan(Span design, int designTotal, int total, bool nearAnchored, bool farAnchored)
{
    // growth is negative when the area is smaller than the design size.
    const int growth = total - designTotal;
    // With both edges anchored the start stays put and the length takes all the growth: a span 10
    // long 100 in a design of 200 laid out in 300 becomes 10 long 200.
    if (nearAnchored && farAnchored)
        return {design.start, design.length + growth};
    if (nearAnchored)
        return design;
    if (farAnchored)
        return {design.start + growth, design.length};
    // With neither edge anchored the centre is scaled by total/designTotal in 64 bits, so
    // centre*total cannot overflow int; designTotal must be positive. Example: start 40, length
    // 20, design 100, total 200: centre 50 becomes 100, so the start is 90.
    const int half = design.length / 2;
    const qint64 centre = design.start + half;
    return {int(roundedDivision(centre * total, designTotal)) - half, design.length};
}

} // namespace

AnchorLayout::AnchorLayout(QWidget *parent, QSize designSize) : QLayout(parent), design(designSize)
{
    // Zero margins make rect map one to one onto design coordinates.
    setContentsMargins(0, 0, 0, 0);
}

AnchorLayout::~AnchorLayout()
{
    for (const Anchored &anchored : items)
        delete anchored.item;
}

void AnchorLayout::addAnchored(QWidget *widget, Qt::Edges anchors)
{
    addChildWidget(widget);
    // The widget must already sit at its design place and size when it is added.
    items.append({new QWidgetItem(widget), widget->geometry(), anchors});
    invalidate();
}

void AnchorLayout::addItem(QLayoutItem *item)
{
    const QRect geometry = item->geometry();
    // Items added through Qt's generic calls are anchored left and top, which keeps both their
    // design place and their size.
    items.append({item, geometry, Qt::LeftEdge | Qt::TopEdge});
}

int AnchorLayout::count() const
{
    return int(items.size());
}

QLayoutItem *AnchorLayout::itemAt(int index) const
{
    return index >= 0 && index < items.size() ? items.at(index).item : nullptr;
}

QLayoutItem *AnchorLayout::takeAt(int index)
{
    return index >= 0 && index < items.size() ? items.takeAt(index).item : nullptr;
}

QSize AnchorLayout::sizeHint() const
{
    // The size hint is the design size itself, not one derived from the children.
    return design;
}

void AnchorLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    for (const Anchored &anchored : items) {
        const Qt::Edges edges = anchored.anchors;
        const Span x = placeSpan({anchored.design.x(), anchored.design.width()}, design.width(), rect.width(),
                                 edges & Qt::LeftEdge, edges & Qt::RightEdge);
        const Span y = placeSpan({anchored.design.y(), anchored.design.height()}, design.height(), rect.height(),
                                 edges & Qt::TopEdge, edges & Qt::BottomEdge);
        // The widget itself, not the item: an item would bend the rectangle to
        // size hints and style margins.
        if (QWidget *widget = anchored.item->widget())
            widget->setGeometry(rect.x() + x.start, rect.y() + y.start, x.length, y.length);
        else
            anchored.item->setGeometry(QRect(rect.x() + x.start, rect.y() + y.start, x.length, y.length));
    }
}

} // namespace kavelo
