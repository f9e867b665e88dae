/*
 * Qt Test checks for the About box TFormAbout: its fixed size, window flags, fonts and focus,
 * where each control sits, how the picture blends over its panel, which keys close it with which
 * result, its modality over an owner, and where it appears on its first and later showings. Each
 * test builds its own box, and the ones that need a live window show and activate it first. The
 * modality test queues its steps with whenModal, so they run inside exec() while the box is the
 * modal window.
 */
#include "forms/formabout.h"
#include "tests/support/modaldialog.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QWindow>
#include <QtTest>

using namespace kavelo;

// The About box on the offscreen platform. A plain QWidget stands in for the main
// window that owns it.
class TestFormAbout : public QObject {
    Q_OBJECT
private slots:
    void window();
    void controls_data();
    void controls();
    void labels_data();
    void labels();
    void copyrightOnOneLine();
    void pictureDrawnWithAlphaOverPanel();
    void keys_data();
    void keys();
    void closeButtonGivesCancel();
    void modalOverOwner();
    void firstShowingCentred_data();
    void firstShowingCentred();
    void laterShowingsKeepPlace_data();
    void laterShowingsKeepPlace();
};

namespace {

// Finds a descendant of type T by object name. It only warns when none matches, so the caller's
// own QVERIFY reports the failure; the result is null when no child has that name or the child is
// of another type.
template <typename T>
T *control(const TFormAbout &about, const char *name)
{
    T *widget = about.findChild<T *>(QLatin1String(name));
    if (!widget)
        qWarning("no control %s", name);
    return widget;
}

// A failed QVERIFY here returns from this helper only, so the calling test records the failure but
// goes on to its next step.
void showAndActivate(QWidget &widget)
{
    widget.show();
    QVERIFY(QTest::qWaitForWindowActive(&widget));
}

} // namespace

void TestFormAbout::window()
{
    TFormAbout about;
    QCOMPARE(about.windowTitle(), QStringLiteral("Kavelo について"));
    // Minimum and maximum equal to the size means the box cannot be resized.
    QCOMPARE(about.size(), QSize(345, 202));
    QCOMPARE(about.minimumSize(), QSize(345, 202));
    QCOMPARE(about.maximumSize(), QSize(345, 202));
    const Qt::WindowFlags flags = about.windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(!(flags & Qt::WindowContextHelpButtonHint));
    QCOMPARE(about.font().family(), QStringLiteral("Tahoma"));
    QCOMPARE(about.font().pixelSize(), 11);

    // Only the OK button takes the focus, and it is the default button.
    auto *ok = control<QPushButton>(about, "ButtonOk");
    QVERIFY(ok);
    QCOMPARE(ok->text(), QStringLiteral("OK"));
    QVERIFY(ok->isDefault());
    // findChildren searches every descendant, not only direct children, so the loop below asserts
    // that no widget at any depth takes focus except ok, and that ok does.
    const QList<QWidget *> children = about.findChildren<QWidget *>();
    for (const QWidget *child : children)
        QCOMPARE(child->focusPolicy() != Qt::NoFocus, child == ok);
}

void TestFormAbout::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("rect");

    // Rectangles are relative to the parent widget: ImageAbout at 16,16 inside PanelAbout at 16,16
    // puts the picture at 32,32 in the box, the origin used by pictureDrawnWithAlphaOverPanel.
    QTest::newRow("PanelAbout") << "PanelAbout"
                                << "TFormAbout" << QRect(16, 16, 313, 97);
    QTest::newRow("ImageAbout") << "ImageAbout"
                                << "PanelAbout" << QRect(16, 16, 65, 65);
    QTest::newRow("PanelCopyright") << "PanelCopyright"
                                    << "TFormAbout" << QRect(16, 120, 313, 25);
    QTest::newRow("ButtonOk") << "ButtonOk"
                              << "TFormAbout" << QRect(136, 160, 75, 25);
}

void TestFormAbout::controls()
{
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, rect);

    TFormAbout about;
    const auto *widget = about.findChild<QWidget *>(name);
    QVERIFY(widget);
    QCOMPARE(widget->parentWidget()->objectName(), parent);
    QCOMPARE(widget->geometry(), rect);
}

void TestFormAbout::labels_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<int>("pixelSize");

    QTest::newRow("LabelAbout1") << "LabelAbout1" << QStringLiteral("Kavelo -- テキストバナー作成") << QPoint(96, 20)
                                 << 16;
    QTest::newRow("LabelAbout2") << "LabelAbout2" << QStringLiteral("バージョン 1.1.1") << QPoint(96, 45) << 11;
    QTest::newRow("LabelAbout3") << "LabelAbout3" << QStringLiteral("\u00abText banner in various alphabets\u00bb")
                                 << QPoint(96, 64) << 11;
}

// Labels sit where they were designed and take the size of their caption, so
// that a stand-in font wider than Tahoma cuts nothing off.
void TestFormAbout::labels()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QPoint, pos);
    QFETCH(int, pixelSize);

    TFormAbout about;
    // The helper takes a const char*, so the QString row name is converted to Latin-1; the names
    // are plain ASCII.
    const auto *label = control<QLabel>(about, name.toLatin1().constData());
    QVERIFY(label);
    QCOMPARE(label->parentWidget()->objectName(), QStringLiteral("PanelAbout"));
    QCOMPARE(label->text(), text);
    QCOMPARE(label->font().family(), QStringLiteral("Tahoma"));
    QCOMPARE(label->font().pixelSize(), pixelSize);
    QCOMPARE(label->pos(), pos);
    QVERIFY2(label->width() >= label->fontMetrics().horizontalAdvance(text),
             qPrintable(QStringLiteral("caption %1 px wide in a label %2 px wide")
                            .arg(label->fontMetrics().horizontalAdvance(text))
                            .arg(label->width())));
    // A size equal to sizeHint shows the label was sized to its content rather than given a fixed
    // width.
    QCOMPARE(label->size(), label->sizeHint());
}

void TestFormAbout::copyrightOnOneLine()
{
    TFormAbout about;
    const auto *panel = control<QLabel>(about, "PanelCopyright");
    QVERIFY(panel);
    QVERIFY(!panel->text().isEmpty());
    QVERIFY(!panel->wordWrap());
    QCOMPARE(panel->alignment(), Qt::AlignCenter);
    QCOMPARE(panel->font().family(), QStringLiteral("Tahoma"));
    QCOMPARE(panel->font().pixelSize(), 9);
    // contentsRect excludes the sunken frame, so the unwrapped text must fit inside the frame's
    // inner width to show in full on one line.
    QVERIFY(panel->fontMetrics().horizontalAdvance(panel->text()) <= panel->contentsRect().width());
    QCOMPARE(panel->frameShape(), QFrame::Panel);
    QCOMPARE(panel->frameShadow(), QFrame::Sunken);
}

// The picture is drawn at its own size from the control's top-left corner, and
// where it is transparent the panel shows through.
void TestFormAbout::pictureDrawnWithAlphaOverPanel()
{
    // Converting to ARGB32 gives straight (non-premultiplied) alpha, which the blend below
    // expects.
    const QImage picture = QImage(QStringLiteral(":/forms/about.png")).convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(picture.size(), QSize(64, 64));

    TFormAbout about;
    // grab() renders the box without showing it; RGB32 drops alpha, so each pixel holds the final
    // composited colour.
    const QImage shot = about.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QPoint origin(32, 32);                                  // ImageAbout's corner in the box
    // 32 + 70 = 102 on both axes: beyond the 65-pixel image control (32..96) but inside
    // PanelAbout, which spans 16..112 vertically.
    const QColor face = shot.pixelColor(origin + QPoint(70, 70)); // panel face, right of the picture
    int transparent = 0;
    int opaque = 0;
    // The control is 65 x 65 and the picture 64 x 64, so the last row and column fall outside the
    // picture, count as transparent and must show the panel face.
    for (int y = 0; y < 65; ++y) {
        for (int x = 0; x < 65; ++x) {
            const QColor source = picture.rect().contains(x, y) ? picture.pixelColor(x, y) : QColor(Qt::transparent);
            const qreal alpha = source.alphaF();
            transparent += alpha == 0;
            opaque += alpha == 1;
            // Source-over blend with straight alpha, e.g. alpha 0.5, top 200, bottom 100 gives
            // 150.
            const auto blend = [alpha](int top, int bottom) { return top * alpha + bottom * (1 - alpha); };
            const QColor expected =
                QColor::fromRgbF(blend(source.red(), face.red()) / 255, blend(source.green(), face.green()) / 255,
                                 blend(source.blue(), face.blue()) / 255);
            const QColor seen = shot.pixelColor(origin + QPoint(x, y));
            // The largest per-channel difference; a tolerance of 2 absorbs rounding in the
            // renderer's blending.
            const int difference = qMax(qAbs(seen.red() - expected.red()), qMax(qAbs(seen.green() - expected.green()),
                                                                                qAbs(seen.blue() - expected.blue())));
            QVERIFY2(
                difference <= 2,
                qPrintable(
                    QStringLiteral("pixel %1,%2: %3, expected %4").arg(x).arg(y).arg(seen.name(), expected.name())));
        }
    }
    // The picture has both, or the comparison above proves little.
    QVERIFY(transparent > 0);
    QVERIFY(opaque > 0);
}

void TestFormAbout::keys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("closes");

    // Return, keypad Enter and Space each accept the box through the focused default button;
    // Escape leaves it open and emits nothing.
    QTest::newRow("Return") << int(Qt::Key_Return) << true;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << true;
    QTest::newRow("Space") << int(Qt::Key_Space) << true;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << false;
}

void TestFormAbout::keys()
{
    QFETCH(int, key);
    QFETCH(bool, closes);

    TFormAbout about;
    // The spy is attached before the box is shown so that no finished emission is missed.
    QSignalSpy finished(&about, &QDialog::finished);
    showAndActivate(about);
    // Space presses whichever button has focus, so it closes the box only because OK holds the
    // focus.
    QCOMPARE(about.focusWidget(), control<QPushButton>(about, "ButtonOk"));

    // The key goes to the QWindow, so it travels the same delivery path as a real key press to the
    // focus widget.
    QTest::keyClick(about.windowHandle(), Qt::Key(key));
    QCOMPARE(about.isVisible(), !closes);
    if (closes) {
        QCOMPARE(finished.count(), 1);
        // first() is the argument list of the first emission; its first argument is the result
        // code.
        QCOMPARE(finished.first().first().toInt(), int(QDialog::Accepted));
    } else {
        QCOMPARE(finished.count(), 0);
    }
}

// The title bar's close button and Alt+F4 reach the box as a close request from
// the window system; the box is hidden, not destroyed.
void TestFormAbout::closeButtonGivesCancel()
{
    // Built on the heap and watched through a QPointer: if closing deleted the box, the pointer
    // would turn null and the check below would fail instead of crashing.
    QPointer<TFormAbout> about = new TFormAbout;
    QSignalSpy finished(about.data(), &QDialog::finished);
    showAndActivate(*about);

    // QWindow::close() returns true once the window has accepted the close request.
    QVERIFY(about->windowHandle()->close());
    QVERIFY(about);
    QVERIFY(!about->isVisible());
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first().first().toInt(), TFormAbout::ResultCancel);
    // The box has no parent, so the test deletes it itself.
    delete about;
}

// While the box runs modally, the owner takes no input; afterwards it does again.
void TestFormAbout::modalOverOwner()
{
    QWidget owner;
    owner.setGeometry(100, 100, 530, 400);
    auto *probe = new QPushButton(QStringLiteral("probe"), &owner);
    probe->setGeometry(10, 10, 100, 30);
    showAndActivate(owner);
    QSignalSpy clicks(probe, &QPushButton::clicked);
    // Declared after owner, so about is destroyed first and owner's destructor does not delete it
    // a second time.
    TFormAbout about(&owner);
    auto *ok = control<QPushButton>(about, "ButtonOk");
    QVERIFY(ok);

    // The steps run only once the box is the modal window; one that never gets
    // there is rejected instead of accepted.
    int clicksWhileOpen = -1;
    // The click on the probe happens while exec() runs, so a zero count shows that the owner's
    // input was blocked; clicking OK then ends exec() with Accepted.
    kavelo::test::whenModal(&about, [&] {
        QTest::mouseClick(owner.windowHandle(), Qt::LeftButton, {}, probe->geometry().center());
        clicksWhileOpen = clicks.count();
        ok->click();
    });
    QCOMPARE(about.exec(), int(QDialog::Accepted));
    QCOMPARE(clicksWhileOpen, 0);

    // The same click after exec() has returned must reach the probe.
    QTest::mouseClick(owner.windowHandle(), Qt::LeftButton, {}, probe->geometry().center());
    QCOMPARE(clicks.count(), 1);
}

void TestFormAbout::firstShowingCentred_data()
{
    QTest::addColumn<QPoint>("ownerFrame");
    QTest::addColumn<QSize>("ownerSize");
    QTest::addColumn<QPoint>("expected");

    // Both windows get the same frame, so the frame drops out of the centring:
    // left = 100 + (530 - 345) / 2, top = 80 + (430 - 202) / 2.
    QTest::newRow("centred") << QPoint(100, 80) << QSize(530, 430) << QPoint(192, 194);
    // (200 - 345) / 2 and (100 - 202) / 2 truncate towards zero: -72 and -51.
    QTest::newRow("owner smaller than box") << QPoint(300, 300) << QSize(200, 100) << QPoint(228, 249);
    // -400 + (530 - 345) / 2 = -308, clamped to 0; top stays 80 + 114 = 194.
    QTest::newRow("clamped left") << QPoint(-400, 80) << QSize(530, 430) << QPoint(0, 194);
    // The top, -300 + 114 = -186, is clamped to 0 as well.
    QTest::newRow("clamped left and top") << QPoint(-400, -300) << QSize(530, 430) << QPoint(0, 0);
}

void TestFormAbout::firstShowingCentred()
{
    QFETCH(QPoint, ownerFrame);
    QFETCH(QSize, ownerSize);
    QFETCH(QPoint, expected);
    // Clamping to 0 means clamping to the screen edge only when the virtual desktop starts at the
    // origin, so that is checked first.
    QCOMPARE(QGuiApplication::primaryScreen()->virtualGeometry().topLeft(), QPoint(0, 0));

    QWidget owner;
    owner.resize(ownerSize);
    owner.move(ownerFrame);
    showAndActivate(owner);
    // Confirms that move() placed the owner's frame exactly, so the expected centring arithmetic
    // starts from a known corner.
    QCOMPARE(owner.frameGeometry().topLeft(), ownerFrame);

    TFormAbout about(&owner);
    showAndActivate(about);
    QCOMPARE(about.frameGeometry().topLeft(), expected);
}

void TestFormAbout::laterShowingsKeepPlace_data()
{
    QTest::addColumn<bool>("movedByUser");
    QTest::addColumn<QPoint>("expected");

    // 192,194 is the centred position of the 530 x 430 owner at 100,80 from
    // firstShowingCentred_data.
    QTest::newRow("left where it opened") << false << QPoint(192, 194);
    QTest::newRow("moved by the user") << true << QPoint(40, 30);
}

void TestFormAbout::laterShowingsKeepPlace()
{
    QFETCH(bool, movedByUser);
    QFETCH(QPoint, expected);

    QWidget owner;
    owner.resize(530, 430);
    owner.move(100, 80);
    showAndActivate(owner);
    TFormAbout about(&owner);

    showAndActivate(about);
    QCOMPARE(about.pos(), QPoint(192, 194));
    if (movedByUser) {
        // Moving through the QWindow stands in for a user drag; the widget's pos() updates
        // asynchronously, hence QTRY_COMPARE.
        about.windowHandle()->setFramePosition(expected);
        QTRY_COMPARE(about.pos(), expected);
    }
    QTest::keyClick(about.windowHandle(), Qt::Key_Return);
    QVERIFY(!about.isVisible());

    // Moving the owner would give a different centre, so an unchanged position shows that the box
    // is not re-centred once it has been shown.
    owner.move(250, 150);
    showAndActivate(about);
    QCOMPARE(about.pos(), expected);
}

// QTEST_MAIN creates the QApplication and runs every private slot; the .moc include is needed
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestFormAbout)
#include "test_formabout.moc"
