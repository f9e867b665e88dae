#include "app/errorreport.h"

#include "app/kaveloapplication.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace kavelo {

namespace {

// A message box's text is read in lines no wider than this; the screen may allow
// less.
constexpr int widestText = 500;

QLabel *iconLabel(QWidget *box)
{
    auto *label = new QLabel(box);
    label->setObjectName(QStringLiteral("LabelIcon"));
    const int side = box->style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, box);
    const QIcon icon = box->style()->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, box);
    label->setPixmap(icon.pixmap(QSize(side, side), box->devicePixelRatio()));
    label->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    return label;
}

// Read-only text on the box's own background, selectable to be copied.
QTextEdit *messageView(const QString &text, QWidget *box)
{
    auto *view = new QTextEdit(box);
    view->setObjectName(QStringLiteral("MemoMessage"));
    view->setReadOnly(true);
    view->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    view->setFrameShape(QFrame::NoFrame);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    QPalette palette = view->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    view->setPalette(palette);
    view->document()->setDocumentMargin(0);
    // The text may quote what the user pasted: never read it as markup.
    view->setPlainText(text);
    return view;
}

} // namespace

QString errorBoxText(const QString &message)
{
    if (!message.isEmpty() && message.back().unicode() > u'.')
        return message + u'.';
    return message;
}

// A fixed size and no buttons in the title bar but the close button, as message
// boxes have.
ErrorBox::ErrorBox(const QString &text, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint),
      message(messageView(text, this))
{
    setWindowTitle(KaveloApplication::title());
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->setObjectName(QStringLiteral("ButtonBox"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto *row = new QHBoxLayout;
    row->addWidget(iconLabel(this), 0, Qt::AlignTop);
    row->addWidget(message);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    fitText();
    buttons->button(QDialogButtonBox::Ok)->setFocus();
}

QString ErrorBox::text() const
{
    return message->toPlainText();
}

// The text as wide as its longest line, up to what the screen allows, and as high
// as its lines, up to half the screen; the rest scrolls.
void ErrorBox::fitText()
{
    const QRect available = (parentWidget() ? parentWidget() : this)->screen()->availableGeometry();
    const QTextDocument *document = message->document();
    message->setLineWrapMode(QTextEdit::FixedPixelWidth);
    message->setLineWrapColumnOrWidth(std::min(widestText, available.width() / 2));
    const int width = int(std::ceil(document->idealWidth()));
    message->setLineWrapColumnOrWidth(width);
    const int height = int(std::ceil(document->size().height()));
    const int highest = available.height() / 2;
    const int scrollBar = height > highest ? message->verticalScrollBar()->sizeHint().width() : 0;
    message->setFixedSize(width + scrollBar, std::min(height, highest));
}

ErrorBox *createErrorBox(const QString &text, QWidget *parent)
{
    return new ErrorBox(text, parent);
}

void showErrorBox(const QString &text)
{
    ErrorBox *box = createErrorBox(text, QApplication::activeWindow());
    box->exec();
    delete box;
}

} // namespace kavelo
