#pragma once

#include <QLineEdit>
#include <QSize>

class QLabel;

namespace kavelo {

// A single-line edit with a caption label bound to it: the label stands 3 pixels
// left of the field (vertically centred) or above it (left-aligned), follows the
// field when it moves and is dimmed while the field is disabled.
class LabeledEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QString labelText READ labelText WRITE setLabelText)
    Q_PROPERTY(LabelPosition labelPosition READ labelPosition WRITE setLabelPosition)
    Q_PROPERTY(QSize labelSize READ labelSize WRITE setLabelSize)
    Q_PROPERTY(bool numbersOnly READ numbersOnly WRITE setNumbersOnly)

public:
    enum LabelPosition { LabelLeft, LabelAbove };
    Q_ENUM(LabelPosition)

    static constexpr int labelSpacing = 3;

    // The label becomes a sibling of the field, so the parent must be given.
    explicit LabeledEdit(QWidget *parent);
    ~LabeledEdit() override;

    QLabel *label() const { return caption; }

    QString labelText() const;
    void setLabelText(const QString &text);
    LabelPosition labelPosition() const { return position; }
    void setLabelPosition(LabelPosition where);
    // The size the layout measured for the caption; an invalid size means the
    // caption's own size in the current font.
    QSize labelSize() const { return storedLabelSize; }
    void setLabelSize(const QSize &size);

    // Digits 0 to 9 only from the keyboard and from input methods, full-width digits
    // taken as theirs; pasting is not restricted.
    bool numbersOnly() const { return digitsOnly; }
    void setNumbersOnly(bool on) { digitsOnly = on; }

protected:
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;

private:
    void placeLabel();

    QLabel *caption = nullptr;
    LabelPosition position = LabelLeft;
    QSize storedLabelSize;
    bool digitsOnly = false;
};

} // namespace kavelo
