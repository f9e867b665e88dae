#include "bannerbox.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

#include <memory>

namespace {

const QString banner = QStringLiteral(" ,;'\r\n;;  \r\n',  \r\n");

} // namespace

class TestBannerBox : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> window;
    BannerBox *box = nullptr;
    QWidget *other = nullptr;

    void showActive()
    {
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }

    void select(int from, int to)
    {
        QTextCursor cursor = box->textCursor();
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        box->setTextCursor(cursor);
    }

private slots:
    void init()
    {
        window = std::make_unique<QWidget>();
        window->resize(300, 200);
        box = new BannerBox(window.get());
        box->setGeometry(8, 8, 200, 100);
        box->setReadOnly(true);
        box->setLineWrapMode(QPlainTextEdit::NoWrap);
        other = new QWidget(window.get());
        other->setFocusPolicy(Qt::StrongFocus);
        QApplication::clipboard()->clear();
    }

    void cleanup()
    {
        window.reset();
    }

    void keepsBannerText()
    {
        box->setBannerText(banner);
        QCOMPARE(box->bannerText(), banner);
        QCOMPARE(box->document()->blockCount(), 4);
        QCOMPARE(box->document()->firstBlock().text(), QStringLiteral(" ,;'"));
    }

    void lineCount_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("lines");
        QTest::newRow("empty") << QString() << 0;
        QTest::newRow("one row") << "; \r\n" << 1;
        QTest::newRow("three rows") << banner << 3;
        QTest::newRow("a blank row") << "  \r\n" << 1;
        QTest::newRow("no final CR LF") << "a\r\nb" << 2;
        QTest::newRow("an empty row in between") << "a\r\n\r\nb\r\n" << 3;
    }
    void lineCount()
    {
        QFETCH(QString, text);
        QFETCH(int, lines);
        box->setBannerText(text);
        QCOMPARE(box->lineCount(), lines);
    }

    // Assigning the banner it already shows keeps the selection and the scroll
    // position; a new banner replaces both.
    void sameBannerLeavesViewAlone()
    {
        QString wide;
        for (int row = 0; row < 40; ++row)
            wide += QString(200, u';') + QStringLiteral("\r\n");
        box->setBannerText(wide);
        showActive();
        select(5, 30);
        box->horizontalScrollBar()->setValue(50);
        box->verticalScrollBar()->setValue(10);

        box->setBannerText(wide);
        QCOMPARE(box->textCursor().selectionStart(), 5);
        QCOMPARE(box->textCursor().selectionEnd(), 30);
        QCOMPARE(box->horizontalScrollBar()->value(), 50);
        QCOMPARE(box->verticalScrollBar()->value(), 10);

        box->setBannerText(banner);
        QVERIFY(!box->textCursor().hasSelection());
        QCOMPARE(box->verticalScrollBar()->value(), 0);
    }

    void copy_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("copied");
        QTest::newRow("everything, last CR LF included") << 0 << -1 << banner;
        QTest::newRow("inside a row") << 1 << 3 << ",;";
        QTest::newRow("across rows") << 2 << 7 << ";'\r\n;;";
        QTest::newRow("a row and its break") << 5 << 10 << ";;  \r\n";
    }
    void copy()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, copied);
        box->setBannerText(banner);
        showActive();
        box->setFocus();
        if (to < 0)
            box->selectAll();
        else
            select(from, to);
        QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
        const QMimeData *data = QApplication::clipboard()->mimeData();
        QVERIFY(data);
        QCOMPARE(data->formats(), QStringList{QStringLiteral("text/plain")});
        QCOMPARE(data->text(), copied);
    }

    void selectionHiddenWithoutFocus()
    {
        box->setBannerText(QStringLiteral("MMMMMMMMMMMM\r\nMMMMMMMMMMMM\r\n"));
        showActive();
        box->setFocus();
        box->selectAll();
        const QColor highlight = box->palette().color(QPalette::Active, QPalette::Highlight);
        const auto highlighted = [&] {
            const QImage picture = box->viewport()->grab().toImage();
            for (int y = 0; y < picture.height(); ++y) {
                for (int x = 0; x < picture.width(); ++x) {
                    if (picture.pixelColor(x, y).rgb() == highlight.rgb())
                        return true;
                }
            }
            return false;
        };
        QVERIFY(highlighted());
        other->setFocus(Qt::TabFocusReason);
        QVERIFY(box->textCursor().hasSelection());
        QVERIFY(!highlighted());
        box->setFocus(Qt::TabFocusReason);
        QVERIFY(highlighted());
    }
};

QTEST_MAIN(TestBannerBox)
#include "test_bannerbox.moc"
