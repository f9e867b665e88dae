/*
 * Tests the error box that reports bad input. errorBoxText decides whether a full stop is added to
 * a message, and createErrorBox builds the dialog, whose parts the tests find by their child
 * object names through part. The rows cover the full-stop rule, the box's title, icon, single OK
 * button and parent, the keys that close it, and whether texts of any length fit on the screen and
 * stay readable. main creates one KaveloApplication before any box, and QTest runs each slot once
 * per row of its data function.
 */
#include "app/errorreport.h"
#include "app/kaveloapplication.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>

#include <memory>

using namespace kavelo;

namespace {

// The report of a size text pasted into the size field that is no integer.
QString sizeTextReport(const QString &pasted)
{
    // The pasted text is wrapped in doubled single quotes and the message ends in a letter, so
    // errorBoxText adds a full stop: "abc" gives the same string as the size-text row of
    // periodRule_data.
    return errorBoxText(QStringLiteral("''") + pasted + QStringLiteral("'' は整数ではありません"));
}

template <class T>
T *part(const QWidget *box, const char *name)
{
    // findChild searches all descendants by object name, so a renamed or missing child ends the
    // whole run through qFatal instead of handing the caller a null pointer.
    T *found = box->findChild<T *>(QString::fromLatin1(name));
    if (!found)
        qFatal("no %s", name);
    return found;
}

} // namespace

class TestErrorReport : public QObject {
    Q_OBJECT

private slots:
    // A full stop is added after letters, digits, a slash, an ideographic full stop and an emoji.
    // A message ending in a full stop, exclamation mark, closing parenthesis, blank or hyphen is
    // left as it is, and an empty message stays empty.
    void periodRule_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("ends in a letter") << "abc"
                                          << "abc.";
        QTest::newRow("ends in a digit") << "12"
                                         << "12.";
        QTest::newRow("ends in a full stop") << "abc."
                                             << "abc.";
        QTest::newRow("ends in an exclamation mark") << "abc!"
                                                     << "abc!";
        QTest::newRow("ends in a closing parenthesis") << "abc)"
                                                       << "abc)";
        QTest::newRow("ends in a blank") << "abc "
                                         << "abc ";
        QTest::newRow("ends in a hyphen, 0x2D") << "abc-"
                                                << "abc-";
        QTest::newRow("ends in a slash, 0x2F") << "a/"
                                               << "a/.";
        QTest::newRow("ends in an ideographic full stop") << "終わり。"
                                                          << "終わり。.";
        QTest::newRow("size text that is no integer") << "''abc'' は整数ではありません"
                                                      << "''abc'' は整数ではありません.";
        // The emoji takes two UTF-16 code units in a QString, and a full stop must still follow
        // the pair.
        QTest::newRow("ends in a surrogate pair") << "a\U0001F600"
                                                  << "a\U0001F600.";
        QTest::newRow("a lone full stop") << "."
                                          << ".";
        QTest::newRow("empty stays empty") << ""
                                           << "";
    }
    void periodRule()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(errorBoxText(message), shown);
    }

    void errorBox()
    {
        QWidget owner;
        // box is declared after owner, so it is destroyed first and leaves its parent before owner
        // deletes its children; in the other order it would be deleted twice.
        const std::unique_ptr<ErrorBox> box(createErrorBox(QStringLiteral("<b>abc</b> は整数ではありません."), &owner));
        QCOMPARE(box->windowTitle(), QStringLiteral("Kavelo"));
        // The expected icon is the style's critical message-box icon at the style's icon size and
        // the box's device pixel ratio, so the two images can match pixel for pixel.
        const int side = box->style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, box.get());
        const QImage critical = box->style()
                                    ->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, box.get())
                                    .pixmap(QSize(side, side), box->devicePixelRatio())
                                    .toImage();
        QVERIFY(!critical.isNull());
        QCOMPARE(part<QLabel>(box.get(), "LabelIcon")->pixmap().toImage(), critical);
        const auto *buttons = part<QDialogButtonBox>(box.get(), "ButtonBox");
        QCOMPARE(buttons->standardButtons(), QDialogButtonBox::StandardButtons(QDialogButtonBox::Ok));
        QCOMPARE(buttons->buttons().size(), 1);
        // Markup is shown as the characters it is made of.
        QCOMPARE(box->text(), QStringLiteral("<b>abc</b> は整数ではありません."));
        QCOMPARE(box->parentWidget(), &owner);
    }

    void okCloses_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Space on the focused button") << int(Qt::Key_Space);
        QTest::newRow("Escape") << int(Qt::Key_Escape);
    }
    void okCloses()
    {
        QFETCH(int, key);
        const std::unique_ptr<ErrorBox> box(createErrorBox(sizeTextReport(QStringLiteral("abc")), nullptr));
        box->show();
        box->activateWindow();
        // keyClick goes to the focus widget, which is only set once the box is the active window;
        // without this wait the key could reach no widget.
        QVERIFY(QTest::qWaitForWindowActive(box.get()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QVERIFY(!box->isVisible());
    }

    // However long the text, the box fits on the screen and every character of it can
    // be read: no line is wider than the text's place, and what is taller scrolls.
    void fitsOnScreen_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("oneLine");
        QTest::newRow("a short size text") << sizeTextReport(QStringLiteral("abc")) << true;
        QTest::newRow("300 letters pasted, no blank") << sizeTextReport(QStringLiteral("x").repeated(300)) << false;
        // 16,667 copies of a six-letter word make 100,002 letters with no blank between them, yet
        // no line may be wider than the text's place.
        QTest::newRow("100,000 letters pasted, no blank")
            << sizeTextReport(QStringLiteral("Kavelo").repeated(16'667)) << false;
        QTest::newRow("words pasted") << sizeTextReport(QStringLiteral("twelve points ").repeated(200)) << false;
        QTest::newRow("full-width digits pasted") << sizeTextReport(QStringLiteral("１２").repeated(500)) << false;
        QTest::newRow("empty") << QString() << true;
    }
    void fitsOnScreen()
    {
        QFETCH(QString, text);
        QFETCH(bool, oneLine);
        const std::unique_ptr<ErrorBox> box(createErrorBox(text, nullptr));
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));

        QCOMPARE(box->text(), text);
        const QRect screen = box->screen()->availableGeometry();
        // frameGeometry includes the window frame, so the whole decorated box must fit in the
        // screen's available area; on failure the box's size is printed.
        QVERIFY2(screen.contains(box->frameGeometry()),
                 qPrintable(QStringLiteral("%1x%2").arg(box->width()).arg(box->height())));
        const auto *ok = part<QDialogButtonBox>(box.get(), "ButtonBox")->buttons().constFirst();
        QVERIFY(ok->isVisible());
        QVERIFY(box->rect().contains(QRect(ok->mapTo(box.get(), QPoint(0, 0)), ok->size())));

        auto *view = part<QTextEdit>(box.get(), "MemoMessage");
        const QWidget *place = view->viewport();
        QVERIFY(box->rect().contains(QRect(place->mapTo(box.get(), QPoint(0, 0)), place->size())));
        // None of these texts holds a line break, so the first block's layout holds all of their
        // lines.
        const QTextLayout *lines = view->document()->firstBlock().layout();
        QCOMPARE(lines->lineCount() <= 1, oneLine);
        for (int i = 0; i < lines->lineCount(); ++i)
            QVERIFY2(lines->lineAt(i).naturalTextWidth() <= place->width(), qPrintable(QString::number(i)));
        // The last line scrolled into view lies wholly inside the text's place.
        QScrollBar *scrollBar = view->verticalScrollBar();
        // After scrolling to the end, the last line's rectangle is moved from layout to viewport
        // coordinates: shifted by the layout's position, then up by the scroll value. For empty
        // text the containment check is skipped.
        scrollBar->setValue(scrollBar->maximum());
        const QRectF last = lines->lineAt(lines->lineCount() - 1)
                                .naturalTextRect()
                                .translated(lines->position())
                                .translated(0, -scrollBar->value());
        QVERIFY(text.isEmpty() || QRectF(place->rect()).contains(last));
        // The scroll bar shows only when there is something to scroll, and a single line never
        // needs it.
        QCOMPARE(scrollBar->isVisible(), scrollBar->maximum() > 0);
        if (oneLine)
            QCOMPARE(scrollBar->maximum(), 0);
    }
};

int main(int argc, char *argv[])
{
    // The application object is created before the test object and any widget, because widgets
    // need one.
    KaveloApplication app(argc, argv);
    TestErrorReport test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_errorreport.moc"
