/*
 * Implements the font chooser: it fills the face, size and colour lists, keeps each edit field and
 * its list in step, and redraws a sample label on every change. Each opening reloads the controls
 * from current through showCurrentFont. choice() reads the controls back into a CurrentFont, which
 * updateSample previews and accept stores only once the face and size pass their checks. Points
 * and pixel heights convert through the ppi read at construction. The colour stays the window-text
 * colour unless the user picks from the colour list, as colourChosen records.
 */
#include "forms/fontdialog.h"
#include "ui_fontdialog.h"

#include "fonts/families.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QSignalBlocker>

#include <algorithm>
#include <limits>

namespace kavelo {

namespace {

// The name is the combo's caption; rgb is stored as the item's data, so findData(font.colour) and
// currentData() map between the two.
struct NamedColour {
    const char16_t *name;
    QRgb rgb;
};

// The colour list: the sixteen colours of the standard palette.
const NamedColour standardColours[] = {
    {u"黒", qRgb(0x00, 0x00, 0x00)},       {u"マルーン", qRgb(0x80, 0x00, 0x00)}, {u"緑", qRgb(0x00, 0x80, 0x00)},
    {u"オリーブ", qRgb(0x80, 0x80, 0x00)}, {u"濃紺", qRgb(0x00, 0x00, 0x80)},     {u"紫", qRgb(0x80, 0x00, 0x80)},
    {u"緑青", qRgb(0x00, 0x80, 0x80)},     {u"灰色", qRgb(0x80, 0x80, 0x80)},     {u"銀色", qRgb(0xC0, 0xC0, 0xC0)},
    {u"赤", qRgb(0xFF, 0x00, 0x00)},       {u"黄緑", qRgb(0x00, 0xFF, 0x00)},     {u"黄", qRgb(0xFF, 0xFF, 0x00)},
    {u"青", qRgb(0x00, 0x00, 0xFF)},       {u"赤紫", qRgb(0xFF, 0x00, 0xFF)},     {u"水色", qRgb(0x00, 0xFF, 0xFF)},
    {u"白", qRgb(0xFF, 0xFF, 0xFF)},
};

// Rows of the style list: 標準, 太字, 斜体, 太字 斜体.
constexpr int boldRowBit = 1;
constexpr int italicRowBit = 2;

// The row is the sum of the style bits: bold and italic gives 1 | 2 = 3, the fourth row, 太字 斜体.
int styleRow(bool bold, bool italic)
{
    return (bold ? boldRowBit : 0) | (italic ? italicRowBit : 0);
}

// Larger sample text would only show a larger fragment of one glyph in the sample
// box, at a drawing cost that grows with the size.
constexpr int largestSamplePixelHeight = 256;

// Rounded to whole pixels per inch, the form every conversion in the dialog takes.
int readScreenPpi()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // With every display gone there is no screen to ask; 96 is the standard resolution.
    return screen ? qRound(screen->logicalDotsPerInchY()) : 96;
}

// A 16 by 12 pixmap in the colour with a grey border; the rectangle is shrunk by one pixel because
// a one-pixel pen draws a rectangle one pixel wider and taller than it is.
QIcon swatch(QRgb rgb)
{
    QPixmap pixmap(16, 12);
    pixmap.fill(QColor::fromRgb(rgb));
    QPainter painter(&pixmap);
    painter.setPen(Qt::gray);
    painter.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
    return QIcon(pixmap);
}

// Moves a list to an item, or to none, without running its handlers: a list that
// follows its edit field must not write back into the field.
void followField(QListWidget *list, QListWidgetItem *item)
{
    // Without the blocker, itemSelectionChanged would run faceSelected or sizeSelected and write
    // the item's text back into the field.
    const QSignalBlocker blocker(list);
    // Cleared first so that with no match no old item stays selected.
    list->clearSelection();
    list->setCurrentItem(item);
    if (item)
        list->scrollToItem(item, QAbstractItemView::PositionAtTop);
}

QListWidgetItem *firstOf(const QList<QListWidgetItem *> &items)
{
    return items.isEmpty() ? nullptr : items.first();
}

} // namespace

TFontDialog::TFontDialog(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::TFontDialog>()), ppi(readScreenPpi())
{
    // The lists must be filled before showCurrentFont looks up the face and size items in them.
    ui->setupUi(this);
    fillLists();
    connectControls();
    showCurrentFont();
}

TFontDialog::~TFontDialog() = default;

const CurrentFont &TFontDialog::currentFont() const
{
    return current;
}

void TFontDialog::setCurrentFont(const CurrentFont &font)
{
    current = font;
}

int TFontDialog::screenPpi() const
{
    return ppi;
}

bool TFontDialog::execute()
{
    // Reloading resets every control and colourChosen, so what a cancelled opening changed does
    // not carry over.
    showCurrentFont();
    return exec() == Accepted;
}

void TFontDialog::accept()
{
    if (chosenFace().isEmpty()) {
        refuse(ui->EditFontName, QStringLiteral("フォント名を入力してください。"));
        return;
    }
    const std::optional<int> points = chosenPoints();
    if (!points) {
        refuse(ui->EditFontSize,
               QStringLiteral("サイズには 1 から %1 までの整数を入力してください。").arg(largestPoints()));
        return;
    }
    // The dialog stores pixel heights; the entered points are converted at the screen's ppi.
    current = choice(pointsToPixelHeight(*points, ppi));
    QDialog::accept();
}

void TFontDialog::fillLists()
{
    // The families kavelo-banner lists and takes by name.
    ui->ListBoxFontName->addItems(installedFamilies());

    for (int points : QFontDatabase::standardSizes())
        ui->ListBoxFontSize->addItem(QString::number(points));

    for (const NamedColour &colour : standardColours)
        ui->ComboBoxColour->addItem(swatch(colour.rgb), QString::fromUtf16(colour.name), colour.rgb);
}

void TFontDialog::connectControls()
{
    // textEdited comes only from typing, not from setText, so faceSelected writing the field does
    // not run faceEdited again.
    connect(ui->EditFontName, &QLineEdit::textEdited, this, &TFontDialog::faceEdited);
    connect(ui->ListBoxFontName, &QListWidget::itemSelectionChanged, this,
            [this] { faceSelected(firstOf(ui->ListBoxFontName->selectedItems())); });
    // currentRowChanged also fires for setCurrentRow in showCurrentFont, which keeps the style
    // field in step.
    connect(ui->ListBoxFontStyle, &QListWidget::currentRowChanged, this, &TFontDialog::styleSelected);
    connect(ui->EditFontSize, &QLineEdit::textEdited, this, &TFontDialog::sizeEdited);
    connect(ui->ListBoxFontSize, &QListWidget::itemSelectionChanged, this,
            [this] { sizeSelected(firstOf(ui->ListBoxFontSize->selectedItems())); });
    connect(ui->CheckBoxStrikeOut, &QCheckBox::toggled, this, &TFontDialog::updateSample);
    connect(ui->CheckBoxUnderline, &QCheckBox::toggled, this, &TFontDialog::updateSample);
    // activated comes only from the user's choice, so only a pick marks the colour as chosen.
    connect(ui->ComboBoxColour, &QComboBox::activated, this, &TFontDialog::colourPicked);
    connect(ui->ButtonOk, &QPushButton::clicked, this, &TFontDialog::accept);
    connect(ui->ButtonCancel, &QPushButton::clicked, this, &TFontDialog::reject);
}

void TFontDialog::showCurrentFont()
{
    const BannerFont &font = current.font;
    // The face as it is named, even an alias that the list of installed families lacks.
    ui->EditFontName->setText(font.face);
    selectFaceItem(font.face);
    ui->ListBoxFontStyle->setCurrentRow(styleRow(font.bold, font.italic));
    // The size field shows points, converted back from the stored pixel height.
    const QString size = QString::number(pixelHeightToPoints(font.pixelHeight, ppi));
    ui->EditFontSize->setText(size);
    selectSizeItem(size);
    ui->CheckBoxStrikeOut->setChecked(font.strikeOut);
    ui->CheckBoxUnderline->setChecked(font.underline);
    // Index -1 leaves the combo blank for the window-text colour; findData also gives -1 for a
    // colour not in the list.
    ui->ComboBoxColour->setCurrentIndex(current.windowTextColour ? -1 : ui->ComboBoxColour->findData(font.colour));
    // Until the user picks again, OK keeps the window-text colour or the colour already held.
    colourChosen = false;
    ui->EditFontName->setFocus();
    ui->EditFontName->selectAll();
    updateSample();
}

void TFontDialog::faceEdited(const QString &text)
{
    // The list jumps to a match while the field keeps exactly what was typed.
    selectFaceItem(text.trimmed());
    updateSample();
}

void TFontDialog::faceSelected(const QListWidgetItem *item)
{
    if (!item)
        return;
    ui->EditFontName->setText(item->text());
    updateSample();
}

void TFontDialog::sizeEdited(const QString &text)
{
    selectSizeItem(text.trimmed());
    updateSample();
}

void TFontDialog::sizeSelected(const QListWidgetItem *item)
{
    if (!item)
        return;
    ui->EditFontSize->setText(item->text());
    updateSample();
}

void TFontDialog::styleSelected(int row)
{
    // A row with no item, such as -1, leaves the style field as it was.
    if (const QListWidgetItem *item = ui->ListBoxFontStyle->item(row))
        ui->EditFontStyle->setText(item->text());
    updateSample();
}

void TFontDialog::colourPicked()
{
    colourChosen = true;
    updateSample();
}

void TFontDialog::selectFaceItem(const QString &text)
{
    // An empty prefix would match every face, so it selects none; MatchStartsWith without
    // MatchCaseSensitive ignores case.
    QListWidgetItem *match =
        text.isEmpty() ? nullptr : firstOf(ui->ListBoxFontName->findItems(text, Qt::MatchStartsWith));
    followField(ui->ListBoxFontName, match);
}

void TFontDialog::selectSizeItem(const QString &text)
{
    // Exact match only: typing 1 does not jump to 10.
    followField(ui->ListBoxFontSize, firstOf(ui->ListBoxFontSize->findItems(text, Qt::MatchExactly)));
}

void TFontDialog::refuse(QLineEdit *field, const QString &message)
{
    QMessageBox::warning(this, windowTitle(), message);
    // Focus and selection go to the field so the user can type over the refused value.
    field->setFocus();
    field->selectAll();
}

QString TFontDialog::chosenFace() const
{
    return ui->EditFontName->text().trimmed();
}

std::optional<int> TFontDialog::chosenPoints() const
{
    const QString text = ui->EditFontSize->text().trimmed();
    // Only ASCII digits count, so signs, inner spaces and full-width digits are refused before
    // conversion.
    const bool digitsOnly =
        !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    bool converted = false;
    // toInt clears converted on overflow, so a digit string too long for an int is refused too; 0
    // fails the lower bound.
    const int points = digitsOnly ? text.toInt(&converted) : 0;
    if (!converted || points < 1 || points > largestPoints())
        return std::nullopt;
    return points;
}

int TFontDialog::largestPoints() const
{
    // No limit of its own: only that points x ppi, and so the pixel height, fit in an int.
    return std::numeric_limits<int>::max() / ppi;
}

CurrentFont TFontDialog::choice(int pixelHeight) const
{
    // Starting from current keeps whatever the controls do not set.
    CurrentFont chosen = current;
    BannerFont &font = chosen.font;
    font.face = chosenFace();
    font.pixelHeight = pixelHeight;
    const int style = ui->ListBoxFontStyle->currentRow();
    font.bold = (style & boldRowBit) != 0;
    font.italic = (style & italicRowBit) != 0;
    font.underline = ui->CheckBoxUnderline->isChecked();
    font.strikeOut = ui->CheckBoxStrikeOut->isChecked();
    // Without a pick the colour and windowTextColour stay as current holds them.
    if (colourChosen) {
        font.colour = ui->ComboBoxColour->currentData().toUInt();
        chosen.windowTextColour = false;
    }
    return chosen;
}

void TFontDialog::updateSample()
{
    if (const std::optional<int> points = chosenPoints())
        samplePixelHeight = std::min(pointsToPixelHeight(*points, ppi), largestSamplePixelHeight);
    // resolved() turns the window-text colour into RGB so the label shows the colour the banner
    // would be drawn in.
    const BannerFont sample = choice(samplePixelHeight).resolved();
    ui->LabelSample->setFont(sample.toQFont());
    QPalette palette = ui->LabelSample->palette();
    palette.setColor(QPalette::Window, Qt::white); // as the banner is drawn on white
    palette.setColor(QPalette::WindowText, QColor::fromRgb(sample.colour));
    ui->LabelSample->setPalette(palette);
}

} // namespace kavelo
