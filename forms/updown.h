#pragma once

#include <QPointer>
#include <QWidget>

class QLineEdit;
class QToolButton;

namespace kavelo {

// An up-down spinner bound to an edit field (its buddy). It owns a position within
// minimum and maximum and writes every new position into the buddy as plain
// digits; a number within the bounds typed into the buddy becomes its position.
// Up and Down in the buddy step it; it never wraps around at the ends.
class UpDown : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int minimum READ minimum WRITE setMinimum)
    Q_PROPERTY(int maximum READ maximum WRITE setMaximum)
    Q_PROPERTY(int position READ position WRITE setPosition)

public:
    explicit UpDown(QWidget *parent = nullptr);

    int minimum() const { return min; }
    void setMinimum(int value);
    int maximum() const { return max; }
    void setMaximum(int value);

    int position() const { return pos; }
    // Clamped into minimum..maximum; a changed position is written into the buddy.
    void setPosition(int value);
    void stepBy(int steps);
    // The buddy shows the number even beyond the bounds, where the position rests at
    // the nearer bound; a buddy that already reads that number is left alone.
    void showNumber(int number);

    QLineEdit *buddy() const { return buddyField; }
    void setBuddy(QLineEdit *field);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    int clamped(int value) const;
    void takePositionFromBuddy();

    QToolButton *upButton = nullptr;
    QToolButton *downButton = nullptr;
    QPointer<QLineEdit> buddyField;
    int min = 0;
    int max = 100;
    int pos = 0;
};

} // namespace kavelo
