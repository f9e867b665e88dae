#pragma once

#include "forms/currentfont.h"

#include <QDialog>

#include <memory>
#include <optional>

class QLineEdit;
class QListWidgetItem;

namespace Ui {
class TFontDialog;
}

namespace kavelo {

// The font chooser of the main window. It owns the current font, starts from it
// each time it opens and writes the user's choice into it only on OK.
class TFontDialog : public QDialog {
    Q_OBJECT
public:
    explicit TFontDialog(QWidget *parent = nullptr);
    ~TFontDialog() override;

    const CurrentFont &currentFont() const;
    void setCurrentFont(const CurrentFont &font);
    // The screen's logical pixels per inch, read once when the dialog is made; the
    // one factor between points and pixel heights.
    int screenPpi() const;

    // Shows the dialog modally from the current font. True when the user chose OK and
    // the choice is now the current font; false after Cancel, Escape or closing,
    // which leave the current font as it was.
    bool execute();

    // Takes the choice into the current font, or refuses an unusable face or size
    // with a message and stays open with every control as the user left it.
    void accept() override;

private:
    void fillLists();
    void connectControls();
    void showCurrentFont();

    void faceEdited(const QString &text);
    void faceSelected(const QListWidgetItem *item);
    void sizeEdited(const QString &text);
    void sizeSelected(const QListWidgetItem *item);
    void styleSelected(int row);
    void colourPicked();

    void selectFaceItem(const QString &text);
    void selectSizeItem(const QString &text);
    void refuse(QLineEdit *field, const QString &message);
    QString chosenFace() const;
    std::optional<int> chosenPoints() const;
    int largestPoints() const;
    CurrentFont choice(int pixelHeight) const;
    void updateSample();

    std::unique_ptr<Ui::TFontDialog> ui;
    CurrentFont current;
    const int ppi;
    bool colourChosen = false; // the user picked from the colour list since the dialog opened
    int samplePixelHeight = 16;
};

} // namespace kavelo
