#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class TFormAbout;
}

namespace kavelo {

// The About box: the program's name, purpose, version and copyright notice. One
// instance lives for the whole run and Help > About shows it modally each time.
// OK, Enter and Space end it with QDialog::Accepted (1); the title bar's close
// button and Alt+F4 with ResultCancel; Escape does nothing.
class TFormAbout : public QDialog {
    Q_OBJECT
public:
    static constexpr int ResultCancel = 2;

    explicit TFormAbout(QWidget *parent = nullptr);
    ~TFormAbout() override;

    void setVisible(bool visible) override;

public slots:
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void applyFonts();
    void sizeLabelsToCaptions();
    QPoint firstPosition() const;

    std::unique_ptr<Ui::TFormAbout> ui;
};

extern TFormAbout *FormAbout;

} // namespace kavelo
