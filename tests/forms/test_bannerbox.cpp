/*
 * Tests BannerBox, a read-only box that shows a banner whose rows end in CR LF. The functions
 * cover how text is kept and counted, copying, refused edits, caret and selection by key and
 * mouse, scrolling very wide rows, the size and drawing of block and braille cells, the context
 * menu, and how the selection shows without focus. Expected positions and widths are worked out
 * from bannerFont's own metrics plus a fixed margin, not read from the box's layout. Pictures are
 * grabbed from the viewport, and a pixel counts as ink when its grey is below 128.
 */
#include "compose/modes.h"
#include "forms/bannerbox.h"
#include "forms/fontsubstitutions.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QLibraryInfo>
#include <QMenu>
#include <QMimeData>
#include <QRawFont>
#include <QScrollBar>
#include <QTest>
#include <QTestEventList>
#include <QTranslator>

#include <cmath>
#include <memory>
#include <numeric>

using namespace kavelo;

namespace {

// Each of the three rows has four characters and then CR LF, 18 characters in all. Row 0 covers 0
// to 3 with CR at 4 and LF at 5; row 1 starts at 6 and row 2 at 12.
const QString banner = QStringLiteral(" ,;'\r\n;;  \r\n',  \r\n");

// Rows "ab cd" (positions 0 to 5), "efghij" (7 to 13), "k" (15 to 16) and the
// empty row after the last CR LF (18).
const QString shortRows = QStringLiteral("ab cd\r\nefghij\r\nk\r\n");

// What the box's rows are measured against, independently of it: the margin a
// text box leaves, rows one line apart, cells at their advances without kerning.
constexpr int margin = 4;

// init gives the box this font, and every expected width and position here is taken from its
// metrics. Kerning is turned off so that a run of cells measures as the sum of their advances.
QFont bannerFont()
{
    QFont font(QStringLiteral("ＭＳ ゴシック"));
    font.setPointSize(8);
    font.setKerning(false);
    return font;
}

// A fractional advance. Tests multiply it by a count of cells and round up only at the end, as the
// box's scroll range is checked to do.
qreal advance(const QString &text)
{
    return QFontMetricsF(bannerFont()).horizontalAdvance(text);
}

// Taken to be the box's row pitch; pointAt and the pixel checks step down by it.
int lineHeight()
{
    return QFontMetrics(bannerFont()).lineSpacing();
}

// The leftmost and rightmost columns with ink (anything darker than mid-grey), or
// (-1, -1) for a blank picture.
std::pair<int, int> inkSpan(const QImage &picture)
{
    // Columns are scanned left to right, and each column stops at its first dark pixel. first is
    // set once, and last moves on with every inked column, so gaps between them do not matter.
    int first = -1;
    int last = -1;
    // Converted first so that pixel() and qGray read images of any format the same way.
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    for (int x = 0; x < rgb.width(); ++x) {
        for (int y = 0; y < rgb.height(); ++y) {
            if (qGray(rgb.pixel(x, y)) < 128) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
        }
    }
    return {first, last};
}

// The width of the cells of the box's mode, read from its scroll range over a row
// of 100 blank cells.
int blockPitch(BannerBox *box)
{
    // The current text is saved and set back afterwards, so the caller's picture and caret are not
    // changed.
    const QString text = box->bannerText();
    box->setBannerText(QString(100, QChar(box->cellMode()->blank())) + QStringLiteral("\r\n"));
    // The drawn width is the scroll maximum plus the viewport width, less both margins and one
    // extra pixel. For example, cells of 8 pixels give 800 + 2 * 4 + 1 = 809 for the sum, so width
    // is 800 and the pitch is 8. The integer division drops any remainder.
    const int width = box->horizontalScrollBar()->maximum() + box->viewport()->width() - 2 * margin - 1;
    box->setBannerText(text);
    return width / 100;
}

QString clipboardText()
{
    // mimeData can be null when the clipboard holds nothing; that case reads as an empty string.
    const QMimeData *data = QApplication::clipboard()->mimeData();
    return data ? data->text() : QString();
}

} // namespace

// Each test function gets a fresh window from init, which cleanup deletes together with the box
// and the other widget, since both are its children.
class TestBannerBox : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> window;
    // Owned by window; replaced in every init.
    BannerBox *box = nullptr;
    // A second widget that can take focus, used to take focus away from the box before a picture
    // is grabbed or the selection is checked.
    QWidget *other = nullptr;

    void showActive()
    {
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }

    // The middle of a point in the row, x counted from the row's start, in the
    // viewport's coordinates at the current scroll position.
    QPoint pointAt(int row, qreal x) const
    {
        // Rows start at the margin, one lineHeight apart, shifted by the vertical scroll value
        // counted in rows; x is shifted by the horizontal value in pixels. For example, row 1 with
        // no scrolling and a line height of 11 gives top = 4 + 11 = 15 and y = 15 + 5 = 20.
        const int top = margin + (row - box->verticalScrollBar()->value()) * lineHeight();
        return QPoint(int(std::round(margin + x - box->horizontalScrollBar()->value())), top + lineHeight() / 2);
    }

private slots:
    void initTestCase()
    {
        // Qt's own Japanese strings are loaded so that the standard context menu's captions can be
        // compared with Japanese text. If qtbase_ja is missing from the translations path, the
        // whole case fails here.
        installFontSubstitutions();
        auto *translator = new QTranslator(this);
        QVERIFY(translator->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
        QCoreApplication::installTranslator(translator);
    }

    void init()
    {
        window = std::make_unique<QWidget>();
        window->resize(300, 200);
        box = new BannerBox(window.get());
        box->setGeometry(8, 8, 200, 100);
        box->setFont(bannerFont());
        other = new QWidget(window.get());
        other->setFocusPolicy(Qt::StrongFocus);
        // Cleared so that a copy made in one function is never read back in the next.
        QApplication::clipboard()->clear();
    }

    void cleanup() { window.reset(); }

    void keepsBannerText()
    {
        // The text comes back exactly as it was set, CR LF included, and select all covers all 18
        // characters.
        box->setBannerText(banner);
        QCOMPARE(box->bannerText(), banner);
        box->selectAll();
        QCOMPARE(box->selectedText(), banner);
        QCOMPARE(box->selectionLength(), banner.size());
    }

    void lineCount_data()
    {
        // Only CR LF ends a row. A last row without it still counts, empty text has no rows, and a
        // lone CR or LF is just a character in the row.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("lines");
        QTest::newRow("empty") << QString() << 0;
        QTest::newRow("one row") << "; \r\n" << 1;
        QTest::newRow("three rows") << banner << 3;
        QTest::newRow("a blank row") << "  \r\n" << 1;
        QTest::newRow("CR LF alone") << "\r\n" << 1;
        QTest::newRow("no final CR LF") << "a\r\nb" << 2;
        QTest::newRow("an empty row in between") << "a\r\n\r\nb\r\n" << 3;
        QTest::newRow("lone CR and LF break nothing") << "a\rb\nc\r\n" << 1;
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
        // Forty rows of 200 give both scroll bars a range. A selection from 5 with length 25
        // leaves the caret at 30.
        QString wide;
        for (int row = 0; row < 40; ++row)
            wide += QString(200, u';') + QStringLiteral("\r\n");
        box->setBannerText(wide);
        showActive();
        box->setSelection(5, 25);
        box->horizontalScrollBar()->setValue(50);
        box->verticalScrollBar()->setValue(10);

        box->setBannerText(wide);
        QCOMPARE(box->cursorPosition(), 30);
        QCOMPARE(box->selectionLength(), 25);
        QCOMPARE(box->horizontalScrollBar()->value(), 50);
        QCOMPARE(box->verticalScrollBar()->value(), 10);

        box->setBannerText(banner);
        QCOMPARE(box->selectionLength(), 0);
        QCOMPARE(box->horizontalScrollBar()->value(), 0);
        QCOMPARE(box->verticalScrollBar()->value(), 0);
    }

    void copy_data()
    {
        // from and to are positions in banner, and a to below zero means select all. Selecting 1
        // to 5 ends between CR and LF, so only the CR lies inside it, and the copy drops that half
        // break. 2 to 8 takes the end of row 0, its whole break and ;; from row 1.
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("copied");
        QTest::newRow("everything, last CR LF included") << 0 << -1 << banner;
        QTest::newRow("inside a row") << 1 << 3 << ",;";
        QTest::newRow("across rows") << 2 << 8 << ";'\r\n;;";
        QTest::newRow("a row and its break") << 6 << 12 << ";;  \r\n";
        QTest::newRow("selected backwards") << 3 << 1 << ",;";
        QTest::newRow("between CR and LF is before the break") << 1 << 5 << ",;'";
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
            box->setSelection(from, to - from);
        QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
        const QMimeData *data = QApplication::clipboard()->mimeData();
        QVERIFY(data);
        // Only plain text is put on the clipboard, with no other formats.
        QCOMPARE(data->formats(), QStringList{QStringLiteral("text/plain")});
        QCOMPARE(data->text(), copied);
    }

    void copyWithoutSelectionLeavesClipboard()
    {
        box->setBannerText(banner);
        // The clipboard is filled first, so the check below shows that neither Ctrl+C nor copy()
        // with nothing selected writes to it.
        QApplication::clipboard()->setText(QStringLiteral("before"));
        showActive();
        box->setFocus();
        QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
        box->copy();
        QCOMPARE(clipboardText(), QStringLiteral("before"));
    }

    void readOnly_data()
    {
        // Plain typing, the deleting keys, and the shortcuts for paste, cut, undo and delete word.
        QTest::addColumn<QTestEventList>("keys");
        QTestEventList typing;
        typing.addKeyClicks(QStringLiteral("x ;"));
        QTest::newRow("typing") << typing;
        QTestEventList deleting;
        deleting.addKeyClick(Qt::Key_Backspace);
        deleting.addKeyClick(Qt::Key_Delete);
        deleting.addKeyClick(Qt::Key_Return);
        QTest::newRow("Backspace, Delete, Return") << deleting;
        QTestEventList editing;
        editing.addKeyClick(Qt::Key_V, Qt::ControlModifier);
        editing.addKeyClick(Qt::Key_X, Qt::ControlModifier);
        editing.addKeyClick(Qt::Key_Z, Qt::ControlModifier);
        editing.addKeyClick(Qt::Key_Delete, Qt::ControlModifier);
        QTest::newRow("paste, cut, undo, delete") << editing;
    }
    void readOnly()
    {
        QFETCH(QTestEventList, keys);
        box->setBannerText(banner);
        // A selection and something to paste are set up, so a cut or paste that worked would
        // change the text or the clipboard.
        QApplication::clipboard()->setText(QStringLiteral("pasted"));
        showActive();
        box->setFocus();
        box->setSelection(1, 3);
        keys.simulate(box);
        QCOMPARE(box->bannerText(), banner);
        QCOMPARE(clipboardText(), QStringLiteral("pasted"));
    }

    void keyboard_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("start");
        QTest::addColumn<QTestEventList>("keys");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("selected");
        // row turns a list of key combinations into an event list. start is the caret with nothing
        // selected; caret and selected are what must hold after the keys.
        const auto row = [](const char *name, const QString &text, int start,
                            std::initializer_list<QKeyCombination> keys, int caret,
                            const QString &selected = QString()) {
            QTestEventList events;
            for (const QKeyCombination key : keys)
                events.addKeyClick(key.key(), key.keyboardModifiers());
            QTest::newRow(name) << text << start << events << caret << selected;
        };
        // Kept as KeyboardModifiers so that shift | Qt::Key_Right forms a QKeyCombination.
        const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
        const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
        row("Right", shortRows, 0, {Qt::Key_Right}, 1);
        row("Right over a line break", shortRows, 5, {Qt::Key_Right}, 7);
        row("Left over a line break", shortRows, 7, {Qt::Key_Left}, 5);
        row("Left at the start stays", shortRows, 0, {Qt::Key_Left}, 0);
        row("Right at the end stays", shortRows, 18, {Qt::Key_Right}, 18);
        // From 4 the first Shift+Right takes d and the second takes CR LF as one step, reaching 7.
        row("Shift+Right takes CR LF whole", shortRows, 4, {shift | Qt::Key_Right, shift | Qt::Key_Right}, 7,
            QStringLiteral("d\r\n"));
        row("Right ends a selection at its end", shortRows, 1,
            {shift | Qt::Key_Right, shift | Qt::Key_Right, Qt::Key_Right}, 3);
        row("Left ends a selection at its start", shortRows, 1,
            {shift | Qt::Key_Right, shift | Qt::Key_Right, Qt::Key_Left}, 1);
        // Column 4 of row 0 is 4; the same column of row 1, which starts at 7, is 11. Row 2 holds
        // only k, so column 4 clamps to its end at 16. Up from there goes back to column 4 of row
        // 1, 11, because the column left behind is remembered.
        row("Down keeps the column", shortRows, 4, {Qt::Key_Down}, 11);
        row("Down to a shorter row ends at its end", shortRows, 11, {Qt::Key_Down}, 16);
        row("Up returns to the column it left", shortRows, 4, {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up}, 11);
        row("Up in the first row stays", shortRows, 2, {Qt::Key_Up}, 2);
        row("Down to the empty last row", shortRows, 15, {Qt::Key_Down}, 18);
        // From column 1 of row 0, Shift+Down reaches column 1 of row 1, which is 8.
        row("Shift+Down selects to the same column", shortRows, 1, {shift | Qt::Key_Down}, 8,
            QStringLiteral("b cd\r\ne"));
        row("Home", shortRows, 10, {Qt::Key_Home}, 7);
        row("End", shortRows, 8, {Qt::Key_End}, 13);
        row("Shift+End", shortRows, 8, {shift | Qt::Key_End}, 13, QStringLiteral("fghij"));
        row("Ctrl+Home", shortRows, 10, {ctrl | Qt::Key_Home}, 0);
        row("Ctrl+End", shortRows, 2, {ctrl | Qt::Key_End}, 18);
        row("Shift+Ctrl+End", shortRows, 12, {shift | ctrl | Qt::Key_End}, 18, QStringLiteral("j\r\nk\r\n"));
        // From 0, Ctrl+Right passes ab and the blank to reach 3. From 3, after the last word cd,
        // it stops at the row's end, 5, and from there it goes on to the next row's start, 7.
        row("Ctrl+Right to the next word", shortRows, 0, {ctrl | Qt::Key_Right}, 3);
        row("Ctrl+Right from a last word to the row's end", shortRows, 3, {ctrl | Qt::Key_Right}, 5);
        row("Ctrl+Right at a row's end to the next row", shortRows, 5, {ctrl | Qt::Key_Right}, 7);
        row("Ctrl+Left to the word's start", shortRows, 4, {ctrl | Qt::Key_Left}, 3);
        row("Ctrl+Left over a blank", shortRows, 3, {ctrl | Qt::Key_Left}, 0);
        row("Ctrl+A", shortRows, 2, {ctrl | Qt::Key_A}, 18, shortRows);
        // U+3000 counts as a blank, so Ctrl+Right goes over ◎◎ and the blank to 3.
        row("full-width blanks part words", QStringLiteral("◎◎\u3000◎\r\n"), 0, {ctrl | Qt::Key_Right}, 3);

        // Steps follow whole cells, not UTF-16 units. The emoji is two units, so Right goes from 1
        // to 3. e with a combining accent takes 0 to 2, and x ZWJ y takes 0 to 3. A lone high
        // surrogate and a tab are each a cell of one unit.
        const QString emoji = QStringLiteral("a\U0001F600b");
        row("a surrogate pair is one cell", emoji, 1, {Qt::Key_Right}, 3);
        row("Left does not split a pair", emoji, 3, {Qt::Key_Left}, 1);
        row("a mark stays with its letter", QStringLiteral("e\u0301x"), 0, {Qt::Key_Right}, 2);
        row("a joiner joins its neighbours", QStringLiteral("x\u200Dy!"), 0, {Qt::Key_Right}, 3);
        row("a broken surrogate is a cell", QString(QChar(0xD800)) + u'x', 0, {Qt::Key_Right}, 1);
        row("a tab is a cell", QStringLiteral("a\tb"), 1, {Qt::Key_Right}, 2);
    }
    void keyboard()
    {
        QFETCH(QString, text);
        QFETCH(int, start);
        QFETCH(QTestEventList, keys);
        QFETCH(int, caret);
        QFETCH(QString, selected);
        box->setBannerText(text);
        showActive();
        box->setFocus();
        box->setSelection(start, 0);
        keys.simulate(box);
        QCOMPARE(box->cursorPosition(), caret);
        QCOMPARE(box->selectedText(), selected);
    }

    void pageKeysMoveCaretAndView()
    {
        QString text;
        // Forty rows of rNN plus CR LF, five units each, so a caret moved by n rows moves 5 * n
        // units.
        for (int row = 0; row < 40; ++row)
            text += QStringLiteral("r%1\r\n").arg(row, 2, 10, QChar(u'0'));
        box->setBannerText(text);
        showActive();
        box->setFocus();
        // After PageDown the caret has gone down one page of rows and the view has scrolled by the
        // same page. Shift+PageDown then selects one more page, and two PageUps bring both the
        // caret and the view back to the top.
        const int page = box->verticalScrollBar()->pageStep();
        QVERIFY(page > 1);
        QTest::keyClick(box, Qt::Key_PageDown);
        QCOMPARE(box->cursorPosition(), page * 5);
        QCOMPARE(box->verticalScrollBar()->value(), page);
        QTest::keyClick(box, Qt::Key_PageDown, Qt::ShiftModifier);
        QCOMPARE(box->selectionLength(), page * 5);
        QTest::keyClick(box, Qt::Key_PageUp);
        QTest::keyClick(box, Qt::Key_PageUp);
        QCOMPARE(box->cursorPosition(), 0);
        QCOMPARE(box->verticalScrollBar()->value(), 0);
    }

    void mouseClickPlacesCaret_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<qreal>("cells");
        QTest::addColumn<int>("caret");
        // A click at 3.3 cells lies nearer the left edge of cell 3, giving 32 + 3. At 3.7 it lies
        // nearer the next edge, giving 36. Past the end of row 0 it gives the row's end, 30. Below
        // the rows it gives the empty last row, 3 * 32 = 96.
        const int rowLength = 32; // 30 characters and CR LF
        QTest::newRow("left part of a cell") << 1 << 3.3 << rowLength + 3;
        QTest::newRow("right part of a cell") << 1 << 3.7 << rowLength + 4;
        QTest::newRow("past the row's end") << 0 << 40.0 << 30;
        QTest::newRow("below the last row") << 5 << 2.0 << 3 * rowLength;
    }
    void mouseClickPlacesCaret()
    {
        QFETCH(int, row);
        QFETCH(qreal, cells);
        QFETCH(int, caret);
        box->setBannerText((QString(30, u';') + QStringLiteral("\r\n")).repeated(3));
        showActive();
        QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, pointAt(row, cells * advance(QStringLiteral(";"))));
        // A click gives the box focus and leaves only a caret, with nothing selected.
        QVERIFY(box->hasFocus());
        QCOMPARE(box->cursorPosition(), caret);
        QCOMPARE(box->selectionLength(), 0);
    }

    void mouseSelects_data()
    {
        QTest::addColumn<QString>("gesture");
        QTest::addColumn<QString>("selected");
        QTest::newRow("drag across a line break") << "drag"
                                                  << "efghij\r\nk";
        QTest::newRow("Shift+click extends") << "shift-click"
                                             << "efg";
        QTest::newRow("double-click takes a word") << "double-click"
                                                   << "cd";
        QTest::newRow("double-click on a blank takes the blanks") << "double-click blank"
                                                                  << " ";
    }
    void mouseSelects()
    {
        QFETCH(QString, gesture);
        QFETCH(QString, selected);
        box->setBannerText(shortRows);
        showActive();
        // Positions are counted in advances of ;, so the letters of shortRows are taken to be as
        // wide as it is in this face.
        const qreal cell = advance(QStringLiteral(";"));
        QWidget *view = box->viewport();
        if (gesture == u"drag") {
            // The press at 0.2 of a cell in row 1 lands at 7. The release at 0.9 of a cell in row
            // 2 lands after k, at 16, so the drag selects efghij, the break and k.
            QTest::mousePress(view, Qt::LeftButton, {}, pointAt(1, 0.2 * cell));
            QTest::mouseMove(view, pointAt(2, 0.9 * cell));
            QTest::mouseRelease(view, Qt::LeftButton, {}, pointAt(2, 0.9 * cell));
        } else if (gesture == u"shift-click") {
            QTest::mouseClick(view, Qt::LeftButton, {}, pointAt(1, 0.2 * cell));
            // The click at 2.8 cells rounds to 10, and Shift extends the selection from 7 to it:
            // efg.
            QTest::mouseClick(view, Qt::LeftButton, Qt::ShiftModifier, pointAt(1, 2.8 * cell));
        } else if (gesture == u"double-click") {
            // 3.5 cells into row 0 falls in cd. 2.4 cells falls on the blank between the words,
            // and a double-click there selects only that blank.
            QTest::mouseDClick(view, Qt::LeftButton, {}, pointAt(0, 3.5 * cell));
        } else {
            QTest::mouseDClick(view, Qt::LeftButton, {}, pointAt(0, 2.4 * cell));
        }
        QCOMPARE(box->selectedText(), selected);
    }

    // Dragging past the edge keeps scrolling the banner and extending the selection.
    void dragPastEdgeScrolls()
    {
        // A single row of 2000 cells. The mouse is held 20 pixels beyond the right edge until the
        // view has scrolled past 100 pixels by itself.
        box->setBannerText(QString(2000, u';') + QStringLiteral("\r\n"));
        showActive();
        QWidget *view = box->viewport();
        QTest::mousePress(view, Qt::LeftButton, {}, pointAt(0, 0));
        const QPoint outside(view->width() + 20, pointAt(0, 0).y());
        QTest::mouseMove(view, outside);
        QVERIFY(QTest::qWaitFor([&] { return box->horizontalScrollBar()->value() > 100; }));
        QTest::mouseRelease(view, Qt::LeftButton, {}, outside);
        // The selection must hold more cells than one viewport shows, and only ; characters.
        QVERIFY(box->selectionLength() > view->width() / advance(QStringLiteral(";")));
        QCOMPARE(box->selectedText(), QString(box->selectionLength(), u';'));
    }

    // However wide, a row stays on one line and its far end can be scrolled to,
    // drawn in its place and clicked.
    void wideRows_data()
    {
        QTest::addColumn<QString>("fill");
        QTest::addColumn<QString>("last");
        QTest::addColumn<int>("cells");
        QTest::newRow("compact, 100,000 characters") << " "
                                                     << ";" << 100'000;
        QTest::newRow("ordinary, 100,000 full-width characters") << "\u3000"
                                                                 << "\u25CE" << 100'000;
        QTest::newRow("half and full widths mixed") << " \u3000"
                                                    << "\u25CE" << 30'000;
    }
    void wideRows()
    {
        QFETCH(QString, fill);
        QFETCH(QString, last);
        QFETCH(int, cells);
        // fill repeated cells times and then one different last character, as three equal rows.
        const QString row = fill.repeated(cells) + last;
        box->setBannerText((row + QStringLiteral("\r\n")).repeated(3));
        QCOMPARE(box->lineCount(), 3);
        showActive();
        other->setFocus();
        QScrollBar *horizontal = box->horizontalScrollBar();
        const qreal rowWidth = advance(fill) * cells + advance(last);
        // The scroll range plus the viewport width must equal the row's width rounded up, plus
        // both margins, plus one. With cells of 5 pixels, for example, 100,001 cells give 500005
        // and a sum of 500014.
        QCOMPARE(horizontal->maximum() + box->viewport()->width(), int(std::ceil(rowWidth)) + 2 * margin + 1);

        horizontal->setValue(horizontal->maximum());
        // The fill characters are blanks, so once the view is scrolled fully right the only ink
        // should be the last character, within a pixel of its own cell. This shows it is drawn in
        // its place even at large offsets.
        const qreal lastX = advance(fill) * cells;
        const auto [first, right] = inkSpan(box->viewport()->grab().toImage());
        QVERIFY2(first >= pointAt(0, lastX).x() - 1, qPrintable(QString::number(first)));
        QVERIFY2(right <= pointAt(0, rowWidth).x() + 1, qPrintable(QString::number(right)));

        // A click a quarter of the way into the last character of row 1 puts the caret just before
        // it: row 0 and its CR LF, then the row without last. Shift+Right must then select exactly
        // last.
        QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, pointAt(1, lastX + advance(last) / 4));
        QCOMPARE(box->cursorPosition(), row.size() + 2 + row.size() - last.size());
        QTest::keyClick(box, Qt::Key_Right, Qt::ShiftModifier);
        QCOMPARE(box->selectedText(), last);
    }

    // Rows are pictures, read cell by cell from the left: a run of right-to-left
    // letters is not turned round.
    void rightToLeftCharactersStayInPlace()
    {
        const QString alef = QStringLiteral("\u05D0");
        const QString blank = QStringLiteral("\u3000");
        // Letter, blank, letter, letter, then blanks. If the right-to-left run were reordered, the
        // two adjacent letters would be drawn first and the gap would move.
        box->setBannerText(alef + blank + alef + alef + blank.repeated(6) + QStringLiteral("\r\n"));
        showActive();
        other->setFocus();
        const QImage picture = box->viewport()->grab().toImage();
        const int letter = int(advance(alef));
        const int gap = int(advance(blank));
        const auto inkIn = [&](int from, int to) {
            // One pixel is trimmed from each side of the gap so that a letter's anti-aliased edge
            // is not counted.
            return inkSpan(picture.copy(margin + from, 0, to - from, picture.height())).first >= 0;
        };
        QVERIFY(inkIn(0, letter));
        QVERIFY(!inkIn(letter + 1, letter + gap - 1));
        QVERIFY(inkIn(letter + gap, 2 * letter + gap));
    }

    // In a mode of blocks or braille, the mode's characters, blank cell and those
    // beyond the BMP included, take one cell each: whole pixels, even, within a
    // pixel of a space's width, so that rows line up and can be clicked.
    void modeCellsTakeOneCellEach_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("cells");
        // Each string holds characters of its mode, the mode's blank among them. Some lie beyond
        // U+FFFF and take two UTF-16 units.
        QTest::newRow("half blocks") << int(HalfBlockMode) << u" ▀▄█"_qs;
        QTest::newRow("quadrants") << int(QuadrantMode) << u" ▘▝▀▖▌▞▛▗▚▐▜▄▙▟█"_qs;
        QTest::newRow("braille") << int(BrailleMode) << u"\u2800⠁⡇⣿⢸⠉"_qs;
        QTest::newRow("sextants") << int(SextantMode) << u" 🬀🬂▌🬨█🬎"_qs;
        QTest::newRow("octants") << int(OctantMode) << u" \U0001CD00▂\U0001CEA8🮂█\U0001CDE5"_qs;
    }
    void modeCellsTakeOneCellEach()
    {
        QFETCH(int, mode);
        QFETCH(QString, cells);
        box->setCellMode(&bannerModes[mode]);
        const QString row = cells.repeated(40);
        box->setBannerText(row + QStringLiteral("\r\n") + row + QStringLiteral("\r\n"));
        showActive();
        const QList<uint> characters = row.toUcs4();
        QScrollBar *horizontal = box->horizontalScrollBar();
        // The row is 40 repetitions, so its width must split evenly into that many code points.
        // For example, 4 characters times 40 is 160 cells, and a width of 960 gives a cell of 6.
        // The cell must also be even and within a pixel of a space's advance.
        const int width = horizontal->maximum() + box->viewport()->width() - 2 * margin - 1;
        QCOMPARE(width % characters.size(), 0);
        const int cell = width / int(characters.size());
        QCOMPARE(cell % 2, 0);
        QVERIFY2(std::abs(cell - advance(QStringLiteral(" "))) <= 1, qPrintable(QString::number(cell)));
        // The columns tried are 1, the third column of the second repetition, and 17. Each click
        // at a quarter of a cell must put the caret at that column's start in row 1. units counts
        // the UTF-16 units before it, two for each character above U+FFFF.
        for (const int column : {1, int(cells.toUcs4().size()) + 2, 17}) {
            QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, pointAt(1, (column + 0.25) * cell));
            const qsizetype units = std::accumulate(characters.begin(), characters.begin() + column, qsizetype(0),
                                                    [](qsizetype sum, uint c) { return sum + (c > 0xFFFF ? 2 : 1); });
            QCOMPARE(box->cursorPosition(), row.size() + 2 + units);
        }
    }

    // Each of a mode's characters inks exactly its pixels of the cell, the full
    // line high and the cell wide.
    void modeCellsDrawTheirPixels_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("character");
        // Each string is one row of the character's pixel grid, with # inked and . blank. The grid
        // is 1 by 2 for half blocks, 2 by 2 for quadrants, 2 by 3 for sextants and 2 by 4 for
        // octants.
        QTest::addColumn<QStringList>("pixels");
        QTest::newRow("upper half") << int(HalfBlockMode) << u"▀"_qs << QStringList{"#", "."};
        QTest::newRow("quadrants 1 and 4") << int(QuadrantMode) << u"▚"_qs << QStringList{"#.", ".#"};
        QTest::newRow("right half, as a quadrant") << int(QuadrantMode) << u"▐"_qs << QStringList{".#", ".#"};
        QTest::newRow("sextant 1246") << int(SextantMode) << u"🬨"_qs << QStringList{"##", ".#", ".#"};
        QTest::newRow("left half, as a sextant") << int(SextantMode) << u"▌"_qs << QStringList{"#.", "#.", "#."};
        QTest::newRow("octant 1246") << int(OctantMode) << u"\U0001CD22"_qs << QStringList{"##", ".#", ".#", ".."};
        QTest::newRow("middle left quarter, as octants 35")
            << int(OctantMode) << u"\U0001FBE6"_qs << QStringList{"..", "#.", "#.", ".."};
        QTest::newRow("lower quarter, as octants 78")
            << int(OctantMode) << u"▂"_qs << QStringList{"..", "..", "..", "##"};
    }
    void modeCellsDrawTheirPixels()
    {
        QFETCH(int, mode);
        QFETCH(QString, character);
        QFETCH(QStringList, pixels);
        box->setCellMode(&bannerModes[mode]);
        box->setBannerText(character.repeated(3) + QStringLiteral("\r\n"));
        showActive();
        other->setFocus();
        const QImage picture = box->viewport()->grab().toImage();
        // The middle of each grid pixel is sampled in the second of the three cells, so that the
        // edges of the neighbouring cells play no part. With a cell of 8 and a line height of 12,
        // quadrant pixel (1, 0) is sampled at x = 4 + 8 + 1.5 * 4 = 18 and y = 4 + 3 = 7.
        const int cell = blockPitch(box);
        const qsizetype columns = pixels.front().size();
        const qsizetype rows = pixels.size();
        for (qsizetype r = 0; r < rows; ++r) {
            for (qsizetype c = 0; c < columns; ++c) {
                const QPoint at(int(margin + cell + (c + 0.5) * cell / columns),
                                int(margin + (r + 0.5) * lineHeight() / rows));
                QVERIFY2((qGray(picture.pixel(at)) < 128) == (pixels[r][c] == u'#'),
                         qPrintable(QStringLiteral("pixel %1, %2").arg(c).arg(r)));
            }
        }
    }

    // Full cells of every block mode join into one area without seams, across
    // cells and lines.
    void fullCellsJoin_data()
    {
        // Only the block modes are listed, by each mode's own name; braille dots leave gaps and
        // are checked on their own below.
        QTest::addColumn<int>("mode");
        for (const BannerMode mode : {HalfBlockMode, QuadrantMode, SextantMode, OctantMode})
            QTest::addRow("%s", bannerModes[mode].name.data()) << int(mode);
    }
    void fullCellsJoin()
    {
        QFETCH(int, mode);
        box->setCellMode(&bannerModes[mode]);
        box->setBannerText(u"███\r\n███\r\n"_qs);
        showActive();
        other->setFocus();
        const QImage picture = box->viewport()->grab().toImage();
        const int cell = blockPitch(box);
        // Every pixel over three cells and two lines must be dark, so no seam runs between cells
        // or rows. The pixel just right of the third cell must be light, so the ink stops at the
        // cells.
        for (int y = margin; y < margin + 2 * lineHeight(); ++y)
            for (int x = margin; x < margin + 3 * cell; ++x)
                QVERIFY2(qGray(picture.pixel(x, y)) < 128, qPrintable(QStringLiteral("%1, %2").arg(x).arg(y)));
        QVERIFY(qGray(picture.pixel(margin + 3 * cell, margin + 1)) >= 128);
    }

    // Braille dots stand at equal steps along a row, from cell to cell as within
    // one, and down a cell; a blank cell has none.
    void brailleDotsAtEqualSteps()
    {
        box->setCellMode(&bannerModes[BrailleMode]);
        box->setBannerText(u"⣿⣿⣿⣿⣿⣿⣿⣿⣿⣿\u2800⣿\r\n"_qs);
        showActive();
        other->setFocus();
        const QImage picture = box->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // Returns the positions where a dark run begins, along pixel row at if across is set, or
        // down pixel column at otherwise.
        const auto runStarts = [&](bool across, int at, int from, int to) {
            QList<int> starts;
            bool inked = false;
            for (int i = from; i < to; ++i) {
                const bool dark = qGray(across ? picture.pixel(i, at) : picture.pixel(at, i)) < 128;
                if (dark && !inked)
                    starts << i;
                inked = dark;
            }
            return starts;
        };
        int firstRow = margin;
        // Steps down from the top margin to the first pixel row with ink in the first 10 pixels,
        // which is the top row of dots.
        while (firstRow < margin + lineHeight() && runStarts(true, firstRow, margin, margin + 10).isEmpty())
            ++firstRow;
        const int cell = blockPitch(box);
        const QList<int> across = runStarts(true, firstRow, margin, margin + 10 * cell);
        // Ten full cells of two dot columns each give 20 dot starts, all half a cell apart, even
        // across the border between cells. The blank braille cell that follows gives none, and the
        // first dot column has four dots at equal steps down the line.
        QCOMPARE(across.size(), 20);
        for (qsizetype i = 1; i < across.size(); ++i)
            QCOMPARE(across[i] - across[i - 1], cell / 2);
        QCOMPARE(runStarts(true, firstRow, margin + 10 * cell, margin + 11 * cell).size(), 0);
        const QList<int> down = runStarts(false, across.front(), margin, margin + lineHeight());
        QCOMPARE(down.size(), 4);
        QCOMPARE(down[2] - down[1], down[1] - down[0]);
        QCOMPARE(down[3] - down[2], down[1] - down[0]);
    }

    // In ordinary mode a block glyph from the dot or space string is as wide as
    // the box's font makes it; a Japanese gothic face without it makes it two
    // columns when its width is ambiguous (█), one otherwise (▐, braille).
    void ordinaryBlockGlyphsAtTheFontsWidth_data()
    {
        QTest::addColumn<QString>("cells");
        QTest::addColumn<QString>("asWideAs");
        // asWideAs is the character whose advance each cell should match. Full and upper half
        // blocks are ambiguous in width, so they match U+3000; the others match a space. In the
        // mixed row each character is paired with the one it should match.
        QTest::newRow("full block") << u"█"_qs << u"\u3000"_qs;
        QTest::newRow("upper half block") << u"▀"_qs << u"\u3000"_qs;
        QTest::newRow("right half block") << u"▐"_qs << u" "_qs;
        QTest::newRow("quadrant") << u"▘"_qs << u" "_qs;
        QTest::newRow("braille") << u"⣿"_qs << u" "_qs;
        QTest::newRow("among compact characters") << u" ,█';▘"_qs << u" ,\u3000'; "_qs;
    }
    void ordinaryBlockGlyphsAtTheFontsWidth()
    {
        QFETCH(QString, cells);
        QFETCH(QString, asWideAs);
        const QRawFont face = QRawFont::fromFont(bannerFont());
        // The check applies only when these glyphs come from another face. If the box's face has
        // any of them at U+2580 or above, its own widths decide and the case is skipped.
        for (const QChar c : cells)
            if (c.unicode() >= 0x2580 && face.supportsCharacter(c))
                QSKIP("The box's face has the block glyphs itself");
        box->setCellMode(&bannerModes[OrdinaryMode]);
        box->setBannerText(cells.repeated(40) + QStringLiteral("\r\n"));
        QScrollBar *horizontal = box->horizontalScrollBar();
        // The same width rule as in wideRows: forty times the expected advance rounded up, plus
        // both margins and one.
        QCOMPARE(horizontal->maximum() + box->viewport()->width(),
                 int(std::ceil(advance(asWideAs) * 40)) + 2 * margin + 1);
    }

    // Ordinary mode with █ for ink and U+3000 for blank: the columns of the letters
    // line up as in a Japanese monospace editor, each block filling its cell.
    void ordinaryBlocksLineUpWithFullWidthSpaces()
    {
        box->setCellMode(&bannerModes[OrdinaryMode]);
        box->setBannerText(u"█\u3000█\r\n███\r\n"_qs);
        showActive();
        other->setFocus();
        const QImage picture = box->viewport()->grab().toImage();
        const qreal column = advance(u"\u3000"_qs);
        // Each line is cropped one pixel inside its top and bottom so that ink from the other line
        // cannot enter its span.
        const auto rowSpan = [&](int row) {
            return inkSpan(picture.copy(0, margin + row * lineHeight() + 1, picture.width(), lineHeight() - 2));
        };
        // Both rows must start at the margin and end within a pixel of three full-width columns.
        // The middle of each column is then checked: row 0 is inked, blank, inked, and row 1 is
        // inked in the middle column too.
        QCOMPARE(rowSpan(0), rowSpan(1));
        QCOMPARE(rowSpan(1).first, margin);
        QVERIFY2(std::abs(rowSpan(1).second + 1 - (margin + 3 * column)) <= 1,
                 qPrintable(QString::number(rowSpan(1).second)));
        const auto inked = [&](qreal x, int row) {
            return qGray(picture.pixel(int(margin + x), margin + row * lineHeight() + lineHeight() / 2)) < 128;
        };
        QVERIFY(inked(0.5 * column, 0) && !inked(1.5 * column, 0) && inked(2.5 * column, 0));
        QVERIFY(inked(1.5 * column, 1));
    }

    void contextMenuItems_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("selected");
        QTest::addColumn<bool>("copyEnabled");
        QTest::addColumn<bool>("selectAllEnabled");
        // selected is a length from position 1. Copy is enabled only when something is selected,
        // and select all only when there is text.
        QTest::newRow("part selected") << banner << 3 << true << true;
        QTest::newRow("nothing selected") << banner << 0 << false << true;
        QTest::newRow("empty box") << QString() << 0 << false << false;
    }
    void contextMenuItems()
    {
        QFETCH(QString, text);
        QFETCH(int, selected);
        QFETCH(bool, copyEnabled);
        QFETCH(bool, selectAllEnabled);
        box->setBannerText(text);
        box->setSelection(1, selected);
        // The menu comes back to the caller and is held here until the end of the function. It
        // must hold exactly three items: copy, a separator and select all, with the Japanese
        // captions loaded in initTestCase.
        std::unique_ptr<QMenu> menu(box->createStandardContextMenu());
        const QList<QAction *> items = menu->actions();
        QCOMPARE(items.size(), 3);
        QVERIFY(items[0]->text().startsWith(QStringLiteral("コピー(&C)")));
        QCOMPARE(items[0]->isEnabled(), copyEnabled);
        QVERIFY(items[1]->isSeparator());
        QVERIFY(items[2]->text().startsWith(QStringLiteral("すべてを選択")));
        QCOMPARE(items[2]->isEnabled(), selectAllEnabled);
    }

    void contextMenuActs()
    {
        box->setBannerText(banner);
        showActive();
        box->setFocus();
        box->setSelection(1, 2);
        // A mouse context-menu event sent to the viewport opens the menu as the active popup. Its
        // actions are then found by object name among its direct children.
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(20, 10), box->viewport()->mapToGlobal(QPoint(20, 10)));
        QApplication::sendEvent(box->viewport(), &click);
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        menu->findChild<QAction *>(QStringLiteral("edit-copy"), Qt::FindDirectChildrenOnly)->trigger();
        // The selection from 1 with length 2 covers ,; in row 0.
        QCOMPARE(clipboardText(), QStringLiteral(",;"));
        menu->findChild<QAction *>(QStringLiteral("select-all"), Qt::FindDirectChildrenOnly)->trigger();
        QCOMPARE(box->selectedText(), banner);
        menu->close();
    }

    void selectionHiddenWithoutFocus()
    {
        // Two rows of twelve M, so select all covers 24 characters plus two CR LF, 28 in all.
        box->setBannerText(QStringLiteral("MMMMMMMMMMMM\r\nMMMMMMMMMMMM\r\n"));
        showActive();
        // Taking focus by Tab selects nothing by itself; the check just below shows that.
        box->setFocus(Qt::TabFocusReason);
        QCOMPARE(box->selectionLength(), 0);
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
        // When focus leaves, the selection stays but is drawn without the highlight colour, and
        // the colour comes back when the box gets focus again.
        other->setFocus(Qt::TabFocusReason);
        QCOMPARE(box->selectionLength(), 24 + 4);
        QVERIFY(!highlighted());
        box->setFocus(Qt::TabFocusReason);
        QVERIFY(highlighted());
    }
};

QTEST_MAIN(TestBannerBox)
#include "test_bannerbox.moc"
