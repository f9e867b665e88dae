#pragma once

#include <QLayout>
#include <QList>
#include <QRect>

namespace kavelo {

// Places controls by their anchors relative to the size the layout was designed
// at. An edge that is anchored keeps its distance to the same edge of the parent;
// along an axis with neither edge anchored, the control's centre keeps its
// proportional place. Controls not added keep their place and size.
class AnchorLayout : public QLayout {
    Q_OBJECT

public:
    AnchorLayout(QWidget *parent, QSize designSize);
    ~AnchorLayout() override;

    // The control's current geometry is taken as its design geometry.
    void addAnchored(QWidget *widget, Qt::Edges anchors);

    void addItem(QLayoutItem *item) override;
    int count() const override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    QSize sizeHint() const override;
    void setGeometry(const QRect &rect) override;

private:
    struct Anchored {
        QLayoutItem *item;
        QRect design;
        Qt::Edges anchors;
    };

    QSize design;
    QList<Anchored> items;
};

} // namespace kavelo
