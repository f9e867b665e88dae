/*
 * Qt Test checks for the main window TFormMain, held by a FormFixture that init() builds afresh
 * and cleanup() destroys around every test function and data row. Font substitutions are installed
 * once before any form exists, so requested families such as Tahoma resolve to installed fonts.
 * The data functions expand small tables into rows: control rectangles at three client sizes,
 * label captions and places, initial property values, menu entries, and handler bindings. Other
 * tests check the mode lists against the engine's bannerModes table, glyph coverage of every
 * visible string, the tab chain with controls enabled or not, and the output interface
 * BannerOutputs the form implements.
 */
#include "compose/modes.h"
#include "forms/bannerbox.h"
#include "forms/fontsubstitutions.h"
#include "forms/formabout.h"
#include "forms/formcreateevent.h"
#include "forms/formmain.h"
#include "forms/labelededit.h"
#include "forms/mouseupnotifier.h"
#include "tests/forms/formfixture.h"
#include "tests/support/modaldialog.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTest>
#include <QTextLayout>

#include <algorithm>
#include <functional>
#include <limits>

using namespace kavelo;

namespace {

// The client area's design size; at startup the central widget has exactly this size below the
// menu bar.
const QSize designSize(530, 387);

// Every control's rectangle in the layout, before any resize.
const QList<std::pair<const char *, QRect>> designRects = {
    {"ButtonFont", QRect(8, 16, 89, 25)},
    {"LabeledEditFontName", QRect(152, 18, 193, 21)},
    {"LabeledEditFontSize", QRect(384, 18, 42, 21)},
    {"UpDownFontSize", QRect(426, 18, 17, 21)},
    {"LabeledEditText", QRect(8, 73, 514, 21)},
    {"ComboBoxMode", QRect(8, 136, 105, 21)},
    {"LabeledEditDot", QRect(128, 136, 137, 19)},
    {"LabeledEditSpace", QRect(271, 136, 137, 19)},
    {"CheckBoxTrim", QRect(128, 171, 149, 17)},
    {"MemoBanner", QRect(8, 192, 513, 145)},
    {"ButtonCopyBanner", QRect(224, 347, 89, 25)},
    {"BevelInOut", QRect(8, 108, 513, 9)},
    {"LabelMode", QRect(8, 120, 82, 13)},
    {"LabelBanner", QRect(8, 176, 78, 13)},
};

// The controls whose rectangle follows the client area, per client size.
const QList<std::tuple<QSize, const char *, QRect>> resizedRects = {
    {QSize(1060, 487), "LabeledEditText", QRect(8, 73, 1044, 21)},
    {QSize(1060, 487), "BevelInOut", QRect(8, 108, 1043, 9)},
    {QSize(1060, 487), "MemoBanner", QRect(8, 192, 1043, 245)},
    {QSize(1060, 487), "ButtonCopyBanner", QRect(492, 447, 89, 25)},
    {QSize(800, 600), "LabeledEditText", QRect(8, 73, 784, 21)},
    {QSize(800, 600), "BevelInOut", QRect(8, 108, 783, 9)},
    {QSize(800, 600), "MemoBanner", QRect(8, 192, 783, 358)},
    {QSize(800, 600), "ButtonCopyBanner", QRect(361, 560, 89, 25)},
};

// Row-name prefix, e.g. "530x387".
QString sizeName(QSize size)
{
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

// The name a menu entry goes by: its submenu's for a submenu, else the action's.
QString itemName(const QAction *action)
{
    return action->menu() ? action->menu()->objectName() : action->objectName();
}

// True when no character of the text falls back to the missing-glyph box.
bool drawsEveryCharacter(const QString &text, const QFont &font)
{
    // Lays the text out in a single line; glyph index 0 is the font's missing-glyph box. An empty
    // run list counts as failure, so callers pass only non-empty texts.
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    if (runs.isEmpty())
        return false;
    for (const QGlyphRun &run : runs) {
        if (run.glyphIndexes().contains(0))
            return false;
    }
    return true;
}

} // namespace

class TestFormMain : public QObject {
    Q_OBJECT

    FormFixture<> form;

    // What the form connects for a handler: the handler behind the error guard.
    using Handler = void (TFormMain::*)();
    // The address of the guarded<handler> instantiation, the exact slot the form connects, so
    // disconnect() below matches a connection only if the form used that same wrapper.
    template <Handler handler>
    static constexpr Handler bound = &TFormMain::guarded<handler>;

    template <class T = QWidget>
    T *child(const QString &name) const
    {
        return form.child<T>(name);
    }

    // Makes the client area W x H, the menu bar staying above it.
    bool resizeClient(QSize size)
    {
        // The window's height includes the menu bar, so its height is added to the wanted client
        // height.
        form->resize(size.width(), size.height() + form->menuBar()->height());
        // Waits for the layout to settle; false means the central widget never reached the size
        // within qWaitFor's default timeout.
        return QTest::qWaitFor([&] { return form->centralWidget()->size() == size; });
    }

private slots:
    // Runs once before any form is constructed, so every font lookup in these tests already sees
    // the substitutions.
    void initTestCase() { installFontSubstitutions(); }

    // Each test function and each data row gets a fresh form, so disconnections or state changes
    // in one test do not leak into the next.
    void init() { form.construct(); }

    void cleanup() { form.destroy(); }

    void clientAreaBelowMenuBar()
    {
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        const QRect bar = form->menuBar()->geometry();
        // The central widget starts one pixel below the bar's bottom edge and has exactly the
        // design size.
        QCOMPARE(form->centralWidget()->geometry(), QRect(QPoint(0, bar.bottom() + 1), designSize));
    }

    void controlGeometry_data()
    {
        QTest::addColumn<QSize>("client");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("rect");
        // Every control gets one row per client size, expecting its design rectangle unless
        // resizedRects lists it for that size; e.g. "1060x487 MemoBanner" expects 8,192,1043,245
        // while "1060x487 ButtonFont" keeps 8,16,89,25.
        for (QSize client : {designSize, QSize(1060, 487), QSize(800, 600)}) {
            for (const auto &[name, design] : designRects) {
                QRect expected = design;
                for (const auto &[size, resizedName, resized] : resizedRects) {
                    // QLatin1String compares the characters; comparing the raw const char*
                    // pointers would test identity, not content.
                    if (size == client && QLatin1String(resizedName) == QLatin1String(name))
                        expected = resized;
                }
                QTest::addRow("%s %s", qPrintable(sizeName(client)), name)
                    << client << QString::fromLatin1(name) << expected;
            }
        }
    }
    void controlGeometry()
    {
        QFETCH(QSize, client);
        QFETCH(QString, name);
        QFETCH(QRect, rect);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // Resizing after the window is exposed makes the layout run against the real window size.
        QVERIFY(resizeClient(client));
        QCOMPARE(child(name)->geometry(), rect);
    }

    // The labels stay put however the window is sized: their fields never move.
    void labelGeometry_data()
    {
        QTest::addColumn<QSize>("client");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QRect>("rect");
        for (QSize client : {designSize, QSize(1060, 487), QSize(800, 600)}) {
            const auto row = [&](const char *field, const char *caption, QRect rect) {
                QTest::addRow("%s %s", qPrintable(sizeName(client)), field)
                    << client << QString::fromLatin1(field) << QString::fromUtf8(caption) << rect;
            };
            row("LabeledEditFontName", "フォント名", QRect(104, 22, 45, 13));
            row("LabeledEditFontSize", "サイズ", QRect(352, 22, 29, 13));
            row("LabeledEditText", "入力テキスト", QRect(8, 57, 60, 13));
            row("LabeledEditDot", "ドット部分の文字", QRect(128, 120, 82, 13));
            row("LabeledEditSpace", "スペース部分の文字", QRect(271, 120, 96, 13));
        }
    }
    void labelGeometry()
    {
        QFETCH(QSize, client);
        QFETCH(QString, field);
        QFETCH(QString, caption);
        QFETCH(QRect, rect);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QVERIFY(resizeClient(client));
        // The caption label belongs to the central widget, not to the edit, so its geometry is in
        // the same coordinates as the other controls.
        const QLabel *label = child<LabeledEdit>(field)->label();
        QCOMPARE(label->text(), caption);
        QCOMPARE(label->geometry(), rect);
        QCOMPARE(label->parentWidget(), form->centralWidget());
    }

    void initialState_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<QVariant>("value");
        const auto row = [](const char *name, const char *property, const QVariant &value) {
            QTest::addRow("%s %s", name, property) << QString::fromLatin1(name) << QByteArray(property) << value;
        };
        row("TFormMain", "windowTitle", QStringLiteral("Kavelo -- テキストバナー作成"));
        row("ButtonFont", "text", QStringLiteral("フォントを指定"));
        row("LabeledEditFontName", "text", QStringLiteral("フォント名"));
        row("LabeledEditFontName", "readOnly", true);
        row("LabeledEditFontName", "focusPolicy", QVariant::fromValue(Qt::ClickFocus));
        row("LabeledEditFontSize", "text", QStringLiteral("24"));
        row("LabeledEditFontSize", "numbersOnly", true);
        row("LabeledEditFontSize", "readOnly", false);
        row("UpDownFontSize", "position", 24);
        row("UpDownFontSize", "minimum", 1);
        row("UpDownFontSize", "maximum", 100);
        row("UpDownFontSize", "focusPolicy", QVariant::fromValue(Qt::NoFocus));
        row("LabeledEditText", "text", QString());
        row("LabeledEditText", "enabled", true);
        // QLineEdit's default maxLength is 32767, so these rows check that the form raises the
        // limit to the int maximum.
        row("LabeledEditText", "maxLength", std::numeric_limits<int>::max());
        row("ComboBoxMode", "editable", false);
        row("ComboBoxMode", "currentIndex", 0);
        row("ComboBoxMode", "currentText", QStringLiteral("コンパクト"));
        row("LabeledEditDot", "text", QStringLiteral("\u25CE"));
        row("LabeledEditDot", "enabled", false);
        row("LabeledEditDot", "maxLength", std::numeric_limits<int>::max());
        row("LabeledEditSpace", "text", QStringLiteral("\u3000"));
        row("LabeledEditSpace", "enabled", false);
        row("LabeledEditSpace", "maxLength", std::numeric_limits<int>::max());
        row("CheckBoxTrim", "text", QStringLiteral("バナー周囲の空白を除去"));
        row("CheckBoxTrim", "checked", true);
        row("CheckBoxTrim", "tristate", false);
        row("MemoBanner", "bannerText", QString());
        row("MemoBanner", "focusPolicy", QVariant::fromValue(Qt::StrongFocus));
        row("MemoBanner", "horizontalScrollBarPolicy", QVariant::fromValue(Qt::ScrollBarAlwaysOn));
        row("MemoBanner", "verticalScrollBarPolicy", QVariant::fromValue(Qt::ScrollBarAlwaysOn));
        row("ButtonCopyBanner", "text", QStringLiteral("バナーをコピー"));
        row("ButtonCopyBanner", "enabled", false);
        row("LabelMode", "text", QStringLiteral("バナー作成モード"));
        row("LabelBanner", "text", QStringLiteral("バナー作成結果"));
    }
    void initialState()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, property);
        QFETCH(QVariant, value);
        // The row named "TFormMain" reads the property from the form itself rather than from a
        // child.
        const QObject *object = name == QLatin1String("TFormMain") ? form.get() : child<QObject>(name);
        QCOMPARE(object->property(property.constData()), value);
    }

    // The list and the submenu hold the engine's modes, in its order, by the
    // labels its table gives them.
    void modeItems()
    {
        const QStringList names{QStringLiteral("コンパクト"),     QStringLiteral("ふつう"),
                                QStringLiteral("ハーフブロック"), QStringLiteral("4分割ブロック"),
                                QStringLiteral("点字"),           QStringLiteral("6分割ブロック"),
                                QStringLiteral("8分割ブロック")};
        QStringList labels;
        // Collects the labels in the engine table's order, so the comparison also checks that
        // order.
        for (const kavelo::ModeSpec &mode : kavelo::bannerModes)
            labels << mode.label.toString();
        QCOMPARE(labels, names);

        const auto *modes = child<QComboBox>(QStringLiteral("ComboBoxMode"));
        QStringList listed;
        for (int i = 0; i < modes->count(); ++i)
            listed << modes->itemText(i);
        QCOMPARE(listed, labels);

        QStringList items;
        for (const QAction *item : child<QMenu>(QStringLiteral("MIMNainSettingMode"))->actions())
            items << QString(item->text()).remove(QRegularExpression(QStringLiteral("\\(&.\\)$")));
        QCOMPARE(items, labels);
    }

    // Each banner reaches the box with its mode, so that the box draws the cells
    // of the modes of blocks and braille itself and takes the others as text.
    void bannerBoxKnowsTheMode()
    {
        const auto *box = child<kavelo::BannerBox>(QStringLiteral("MemoBanner"));
        const QList<QAction *> items = child<QMenu>(QStringLiteral("MIMNainSettingMode"))->actions();
        // Triggering through the mode menu in a mixed order, ending on the default compact mode,
        // makes each trigger change the mode from the one before it.
        for (const int index : {kavelo::SextantMode, kavelo::OrdinaryMode, kavelo::OctantMode, kavelo::CompactMode}) {
            items[index]->trigger();
            // Compares addresses: the box must point at the entry in bannerModes itself, not at a
            // copy.
            QCOMPARE(box->cellMode(), &kavelo::bannerModes[index]);
        }
    }

    void componentsExist_data()
    {
        QTest::addColumn<QString>("name");
        for (const char *name : {"MainMenuMain",
                                 "MIMainFile",
                                 "MIMainEdit",
                                 "MIMainFileExit",
                                 "MIMainEditCopyBanner",
                                 "MIMainEditCopyBannerHtml",
                                 "MIMainSetting",
                                 "MIMainHelp",
                                 "MIMainSettingFont",
                                 "MIMNainSettingMode",
                                 "MIMainSettingModeCompact",
                                 "MIMainSettingModeOrdinary",
                                 "MIMainSettingModeHalfBlock",
                                 "MIMainSettingModeQuadrant",
                                 "MIMainSettingModeBraille",
                                 "MIMainSettingModeSextant",
                                 "MIMainSettingModeOctant",
                                 "MIMainHelpAbout",
                                 "ButtonFont",
                                 "LabeledEditFontName",
                                 "LabeledEditFontSize",
                                 "UpDownFontSize",
                                 "LabeledEditText",
                                 "BevelInOut",
                                 "LabelMode",
                                 "ComboBoxMode",
                                 "LabeledEditDot",
                                 "LabeledEditSpace",
                                 "LabelBanner",
                                 "MemoBanner",
                                 "ButtonCopyBanner",
                                 "FontDialogMain",
                                 "MIMainEditCut",
                                 "MIMainEditCopy",
                                 "MIMainEditPaste",
                                 "MIMainEditSep1",
                                 "MIMainEditDelete",
                                 "MIMainEditSelAll",
                                 "CheckBoxTrim",
                                 "MIMainSettingTrim"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void componentsExist()
    {
        QFETCH(QString, name);
        // findChildren searches at every depth, so a count of exactly 1 also shows that the name
        // is unique across menus, actions and widgets.
        QCOMPARE(form->findChildren<QObject *>(name).size(), 1);
    }

    void fonts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("resolved");
        // The first column is the requested family and the second is what QFontInfo reports after
        // substitution; every row expects a point size of 8.
        QTest::newRow("window") << QString() << "Tahoma"
                                << "Liberation Sans";
        QTest::newRow("button, the window's") << "ButtonFont"
                                              << "Tahoma"
                                              << "Liberation Sans";
        QTest::newRow("font name, its own") << "LabeledEditFontName"
                                            << "Tahoma"
                                            << "Liberation Sans";
        QTest::newRow("dot") << "LabeledEditDot"
                             << "ＭＳ ゴシック"
                             << "IPAGothic";
        QTest::newRow("space") << "LabeledEditSpace"
                               << "ＭＳ ゴシック"
                               << "IPAGothic";
        QTest::newRow("banner box") << "MemoBanner"
                                    << "ＭＳ ゴシック"
                                    << "IPAGothic";
    }
    void fonts()
    {
        QFETCH(QString, name);
        QFETCH(QString, family);
        QFETCH(QString, resolved);
        // An empty name stands for the form itself.
        const QWidget *widget = name.isEmpty() ? form.get() : child(name);
        QCOMPARE(widget->font().family(), family);
        QCOMPARE(widget->font().pointSize(), 8);
        // QFontInfo reports the family actually matched, not the one requested.
        QCOMPARE(QFontInfo(widget->font()).family(), resolved);
    }

    // Banner rows mix half-width and full-width characters; they line up only when
    // two of the one are as wide as one of the other.
    void bannerCellsLineUp()
    {
        const QFontMetricsF metrics(child(QStringLiteral("MemoBanner"))->font());
        // QFontMetricsF compares fractional advances, so two half-width characters must match one
        // full-width character exactly.
        QCOMPARE(metrics.horizontalAdvance(QStringLiteral(";'")), metrics.horizontalAdvance(QStringLiteral("\u25CE")));
        QCOMPARE(metrics.horizontalAdvance(QStringLiteral(", ")), metrics.horizontalAdvance(QStringLiteral("\u3000")));
    }

    void everyStringDraws()
    {
        QList<std::pair<QString, QFont>> texts;
        // Widgets without a text property return an invalid QVariant, which cannot convert to
        // QString and is skipped.
        for (const QWidget *widget : form->findChildren<QWidget *>()) {
            const QVariant text = widget->property("text");
            if (text.canConvert<QString>() && !text.toString().isEmpty())
                texts.append({text.toString(), widget->font()});
        }
        // Combo box items are not exposed through a text property, so they are collected
        // separately.
        const auto *modes = child<QComboBox>(QStringLiteral("ComboBoxMode"));
        for (int i = 0; i < modes->count(); ++i)
            texts.append({modes->itemText(i), modes->font()});
        // Walks the menu tree recursively: each non-separator action's text in its menu's font,
        // then the entries of any submenu it opens.
        std::function<void(const QWidget *)> addMenu = [&](const QWidget *menu) {
            for (const QAction *action : menu->actions()) {
                if (!action->isSeparator())
                    texts.append({action->text(), menu->font()});
                if (action->menu())
                    addMenu(action->menu());
            }
        };
        addMenu(form->menuBar());
        texts.append({form->windowTitle(), QApplication::font()});
        const auto collected = [&](const QString &wanted) {
            return std::any_of(texts.cbegin(), texts.cend(), [&](const auto &entry) { return entry.first == wanted; });
        };
        // Guards against a collection that silently gathered too little: one menu caption and one
        // field caption must be among the texts checked.
        QVERIFY(collected(QStringLiteral("削除(&D)")));
        QVERIFY(collected(QStringLiteral("スペース部分の文字")));
        for (const auto &[text, font] : texts)
            QVERIFY2(drawsEveryCharacter(text, font), qPrintable(text));
    }

    void focusStartsOnFontButton()
    {
        QVERIFY(form.show());
        QCOMPARE(QApplication::focusWidget(), child(QStringLiteral("ButtonFont")));
    }

    void tabChain_data()
    {
        QTest::addColumn<bool>("allEnabled");
        QTest::addColumn<QStringList>("chain");
        QTest::newRow("at start: dot, space and copy disabled")
            << false << QStringList{"LabeledEditFontSize", "LabeledEditText", "ComboBoxMode",
                                    "CheckBoxTrim",        "MemoBanner",      "ButtonFont"};
        QTest::newRow("ordinary mode with a banner")
            << true << QStringList{"LabeledEditFontSize", "LabeledEditText",  "ComboBoxMode",
                                   "LabeledEditDot",      "LabeledEditSpace", "CheckBoxTrim",
                                   "MemoBanner",          "ButtonCopyBanner", "ButtonFont"};
    }
    void tabChain()
    {
        QFETCH(bool, allEnabled);
        QFETCH(QStringList, chain);
        // Set before the window is shown so that the first Tab already sees the final enabled
        // states.
        form->setDotSpaceEnabled(allEnabled);
        form->setCopyEnabled(allEnabled);
        QVERIFY(form.show());
        QStringList forward;
        // One Tab per chain entry, starting from ButtonFont, so the walk ends back on ButtonFont.
        for (qsizetype i = 0; i < chain.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            forward << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(forward, chain);

        QStringList backward;
        // Shift+Tab visits the chain in reverse, ending on ButtonFont; prepending gives ButtonFont
        // followed by the chain without its last entry, which is what moving the last entry to the
        // front produces.
        for (qsizetype i = 0; i < chain.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
            backward.prepend(QApplication::focusWidget()->objectName());
        }
        QStringList expectedBackward = chain;
        expectedBackward.move(expectedBackward.size() - 1, 0);
        QCOMPARE(backward, expectedBackward);
    }

    void menuTree_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("accessKey");
        QTest::addColumn<QString>("shortcut");
        QTest::addColumn<bool>("checkable");
        QTest::addColumn<bool>("checked");
        // Every row is non-checkable and unchecked unless it says otherwise.
        const auto row = [](const char *menu, int index, const char *item, const char *caption, const char *key,
                            const char *shortcut, bool checkable = false, bool checked = false) {
            QTest::addRow("%s %d %s", menu, index, item)
                << QString::fromLatin1(menu) << index << QString::fromLatin1(item) << QString::fromUtf8(caption)
                << QString::fromLatin1(key) << QString::fromLatin1(shortcut) << checkable << checked;
        };
        row("MainMenuMain", 0, "MIMainFile", "ファイル(&F)", "Alt+F", "");
        row("MainMenuMain", 1, "MIMainEdit", "編集(&E)", "Alt+E", "");
        row("MainMenuMain", 2, "MIMainSetting", "設定(&S)", "Alt+S", "");
        row("MainMenuMain", 3, "MIMainHelp", "ヘルプ(&H)", "Alt+H", "");
        row("MIMainFile", 0, "MIMainFileExit", "終了(&X)", "Alt+X", "Ctrl+Q");
        row("MIMainEdit", 0, "MIMainEditCut", "切り取り(&T)", "Alt+T", "Ctrl+X");
        row("MIMainEdit", 1, "MIMainEditCopy", "コピー(&C)", "Alt+C", "Ctrl+C");
        row("MIMainEdit", 2, "MIMainEditPaste", "貼り付け(&P)", "Alt+P", "Ctrl+V");
        row("MIMainEdit", 3, "MIMainEditDelete", "削除(&D)", "Alt+D", "Ctrl+Del");
        row("MIMainEdit", 4, "MIMainEditSelAll", "すべて選択(&A)", "Alt+A", "Ctrl+A");
        row("MIMainEdit", 5, "MIMainEditSep1", "", "", "");
        row("MIMainEdit", 6, "MIMainEditCopyBanner", "バナーをコピー(&B)", "Alt+B", "Ctrl+B");
        row("MIMainEdit", 7, "MIMainEditCopyBannerHtml", "バナーをHTMLでコピー(&H)", "Alt+H", "Ctrl+Shift+B");
        row("MIMainSetting", 0, "MIMainSettingFont", "フォントを指定(&F)...", "Alt+F", "Ctrl+F");
        row("MIMainSetting", 1, "MIMNainSettingMode", "バナー作成モード(&M)", "Alt+M", "");
        row("MIMainSetting", 2, "MIMainSettingTrim", "バナー周囲の空白を除去(&T)", "Alt+T", "Ctrl+T", true, true);
        // The mode items hold no state: the list alone shows the mode.
        row("MIMNainSettingMode", 0, "MIMainSettingModeCompact", "コンパクト(&C)", "Alt+C", "Ctrl+K");
        row("MIMNainSettingMode", 1, "MIMainSettingModeOrdinary", "ふつう(&O)", "Alt+O", "Ctrl+L");
        row("MIMNainSettingMode", 2, "MIMainSettingModeHalfBlock", "ハーフブロック(&H)", "Alt+H", "");
        row("MIMNainSettingMode", 3, "MIMainSettingModeQuadrant", "4分割ブロック(&Q)", "Alt+Q", "");
        row("MIMNainSettingMode", 4, "MIMainSettingModeBraille", "点字(&B)", "Alt+B", "");
        // Letters of the modes' names, the first one free: S for sextant, T for octant.
        row("MIMNainSettingMode", 5, "MIMainSettingModeSextant", "6分割ブロック(&S)", "Alt+S", "");
        row("MIMNainSettingMode", 6, "MIMainSettingModeOctant", "8分割ブロック(&T)", "Alt+T", "");
        row("MIMainHelp", 0, "MIMainHelpAbout", "バージョン情報(&A)...", "Alt+A", "");
    }
    void menuTree()
    {
        QFETCH(QString, menu);
        QFETCH(int, index);
        QFETCH(QString, item);
        QFETCH(QString, caption);
        QFETCH(QString, accessKey);
        QFETCH(QString, shortcut);
        QFETCH(bool, checkable);
        QFETCH(bool, checked);
        const QList<QAction *> actions = child(menu)->actions();
        // Guards the at() call below, so a missing entry fails the test instead of crashing it.
        QVERIFY(index < actions.size());
        const QAction *action = actions.at(index);
        QCOMPARE(itemName(action), item);
        QCOMPARE(action->text(), caption);
        // mnemonic() derives the access key from the "&" in the caption, e.g. "ファイル(&F)" gives
        // Alt+F; PortableText keeps the string platform-independent.
        QCOMPARE(QKeySequence::mnemonic(action->text()).toString(QKeySequence::PortableText), accessKey);
        QCOMPARE(action->shortcut().toString(QKeySequence::NativeText), shortcut);
        QCOMPARE(action->isCheckable(), checkable);
        QCOMPARE(action->isChecked(), checked);
        QVERIFY(action->isEnabled());
        // A row with an empty caption must be a separator, and every other row must not be.
        QCOMPARE(action->isSeparator(), caption.isEmpty());
    }

    void menuSizes_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<int>("items");
        QTest::newRow("bar") << "MainMenuMain" << 4;
        QTest::newRow("File") << "MIMainFile" << 1;
        // Eight entries: seven commands plus the separator.
        QTest::newRow("Edit") << "MIMainEdit" << 8;
        QTest::newRow("Setting") << "MIMainSetting" << 3;
        QTest::newRow("mode") << "MIMNainSettingMode" << 7;
        QTest::newRow("Help") << "MIMainHelp" << 1;
    }
    void menuSizes()
    {
        QFETCH(QString, menu);
        QFETCH(int, items);
        QCOMPARE(child(menu)->actions().size(), items);
    }

    // Each handler is bound to its one event, through the error guard. Disconnecting
    // succeeds only for a connection that exists, so the check also removes it.
    void handlersBound()
    {
        const std::pair<const char *, Handler> items[] = {
            {"MIMainFileExit", bound<&TFormMain::MIMainFileExitClick>},
            {"MIMainEditCut", bound<&TFormMain::MIMainEditCutClick>},
            {"MIMainEditCopy", bound<&TFormMain::MIMainEditCopyClick>},
            {"MIMainEditPaste", bound<&TFormMain::MIMainEditPasteClick>},
            {"MIMainEditDelete", bound<&TFormMain::MIMainEditDeleteClick>},
            {"MIMainEditSelAll", bound<&TFormMain::MIMainEditSelAllClick>},
            {"MIMainEditCopyBanner", bound<&TFormMain::MIMainEditCopyBannerClick>},
            {"MIMainEditCopyBannerHtml", bound<&TFormMain::MIMainEditCopyBannerHtmlClick>},
            {"MIMainSettingFont", bound<&TFormMain::MIMainSettingFontClick>},
            {"MIMainSettingModeCompact", bound<&TFormMain::MIMainSettingModeClick>},
            {"MIMainSettingModeOrdinary", bound<&TFormMain::MIMainSettingModeClick>},
            {"MIMainSettingModeHalfBlock", bound<&TFormMain::MIMainSettingModeClick>},
            {"MIMainSettingModeQuadrant", bound<&TFormMain::MIMainSettingModeClick>},
            {"MIMainSettingModeBraille", bound<&TFormMain::MIMainSettingModeClick>},
            {"MIMainSettingModeSextant", bound<&TFormMain::MIMainSettingModeClick>},
            {"MIMainSettingModeOctant", bound<&TFormMain::MIMainSettingModeClick>},
            {"MIMainSettingTrim", bound<&TFormMain::MIMainSettingTrimClick>},
            {"MIMainHelpAbout", bound<&TFormMain::MIMainHelpAboutClick>},
        };
        for (const auto &[name, handler] : items) {
            const QAction *action = child<QAction>(QString::fromLatin1(name));
            // A null method disconnects any connection from toggled to the form, so false proves
            // there was none; the checkable trim item must react through triggered only.
            QVERIFY2(!QObject::disconnect(action, &QAction::toggled, form.get(), nullptr), name);
            // disconnect() with a specific slot returns true only if exactly that connection
            // existed; removing it is harmless because the next test gets a fresh form.
            QVERIFY2(QObject::disconnect(action, &QAction::triggered, form.get(), handler), name);
        }

        const std::pair<const char *, Handler> fields[] = {
            {"LabeledEditFontSize", bound<&TFormMain::LabeledEditFontSizeChange>},
            {"LabeledEditText", bound<&TFormMain::LabeledEditTextChange>},
            {"LabeledEditDot", bound<&TFormMain::LabeledEditDotChange>},
            {"LabeledEditSpace", bound<&TFormMain::LabeledEditSpaceChange>},
        };
        for (const auto &[name, handler] : fields) {
            const QLineEdit *field = child<QLineEdit>(QString::fromLatin1(name));
            QVERIFY2(QObject::disconnect(field, &QLineEdit::textChanged, form.get(), handler), name);
        }
        // The read-only font name field must have no textChanged handler at all.
        QVERIFY(!QObject::disconnect(child<QLineEdit>(QStringLiteral("LabeledEditFontName")), &QLineEdit::textChanged,
                                     form.get(), nullptr));

        const auto *fontButton = child<QPushButton>(QStringLiteral("ButtonFont"));
        QVERIFY(QObject::disconnect(fontButton, &QPushButton::clicked, form.get(), bound<&TFormMain::ButtonFontClick>));
        const auto *copyButton = child<QPushButton>(QStringLiteral("ButtonCopyBanner"));
        QVERIFY(QObject::disconnect(copyButton, &QPushButton::clicked, form.get(),
                                    bound<&TFormMain::ButtonCopyBannerClick>));

        const auto *modes = child<QComboBox>(QStringLiteral("ComboBoxMode"));
        // The mode list reacts to activated, which fires on user choice, and not to
        // currentIndexChanged, which also fires when code sets the index.
        QVERIFY(!QObject::disconnect(modes, &QComboBox::currentIndexChanged, form.get(), nullptr));
        QVERIFY(QObject::disconnect(modes, &QComboBox::activated, form.get(), bound<&TFormMain::ComboBoxModeChange>));

        const auto *edit = child<QMenu>(QStringLiteral("MIMainEdit"));
        // The Edit menu's handler runs as the menu is about to open.
        QVERIFY(QObject::disconnect(edit, &QMenu::aboutToShow, form.get(), bound<&TFormMain::MIMainEditClick>));

        const auto *trim = child<QCheckBox>(QStringLiteral("CheckBoxTrim"));
        // The trim box reacts neither to clicked nor to toggled; its handler is reached through
        // the MouseUpNotifier child's mouseUp signal.
        QVERIFY(!QObject::disconnect(trim, &QCheckBox::clicked, form.get(), nullptr));
        QVERIFY(!QObject::disconnect(trim, &QCheckBox::toggled, form.get(), nullptr));
        const auto *mouseUp = trim->findChild<MouseUpNotifier *>();
        QVERIFY(mouseUp);
        QVERIFY(QObject::disconnect(mouseUp, &MouseUpNotifier::mouseUp, form.get(),
                                    bound<&TFormMain::CheckBoxTrimMouseUp>));
    }

    void creationEventReachesForm()
    {
        // sendEvent returns the receiver's event() result, so this checks that the form handles
        // the creation event type.
        QEvent created(formCreateEventType());
        QVERIFY(QCoreApplication::sendEvent(form.get(), &created));
    }

    // The item itself, or its shortcut from whichever control has the focus.
    void exitClosesWindow_data()
    {
        // An empty focus value triggers the action directly; the others press Ctrl+Q from a
        // focused control, which must not swallow the shortcut.
        QTest::addColumn<QString>("focus");
        QTest::newRow("File > 終了") << QString();
        QTest::newRow("Ctrl+Q in the input field") << "LabeledEditText";
        QTest::newRow("Ctrl+Q in the banner box") << "MemoBanner";
        QTest::newRow("Ctrl+Q in the size field") << "LabeledEditFontSize";
    }
    void exitClosesWindow()
    {
        QFETCH(QString, focus);
        QVERIFY(form.show());
        if (focus.isEmpty()) {
            child<QAction>(QStringLiteral("MIMainFileExit"))->trigger();
        } else {
            QWidget *control = child(focus);
            control->setFocus();
            QTest::keyClick(control, Qt::Key_Q, Qt::ControlModifier);
        }
        QVERIFY(!form->isVisible());
    }

    void aboutShowsAboutBoxModally()
    {
        QVERIFY(form.show());
        // The test creates the global box itself; the check below that the active modal widget is
        // FormAbout shows the menu handler opens this same instance.
        FormAbout = new TFormAbout(form.get());
        bool shownModal = false;
        kavelo::test::whenModal(FormAbout, [&shownModal] {
            shownModal = FormAbout->isVisible() && QApplication::activeModalWidget() == FormAbout;
            // Accepting ends the modal loop so that trigger() returns.
            FormAbout->accept();
        });
        child<QAction>(QStringLiteral("MIMainHelpAbout"))->trigger();
        QVERIFY(shownModal);
        QVERIFY(!FormAbout->isVisible());
        // Deleted and reset so that no later test sees a dangling global pointer.
        delete FormAbout;
        FormAbout = nullptr;
    }

    void refreshOutputs()
    {
        // The form is driven only through its BannerOutputs interface.
        kavelo::BannerOutputs &outputs = *form.get();
        const auto *dot = child<LabeledEdit>(QStringLiteral("LabeledEditDot"));
        const auto *space = child<LabeledEdit>(QStringLiteral("LabeledEditSpace"));
        // Each caption label starts disabled together with its field and must follow it in both
        // directions.
        QVERIFY(!dot->label()->isEnabled());
        outputs.setDotSpaceEnabled(true);
        QVERIFY(dot->isEnabled() && space->isEnabled());
        QVERIFY(dot->label()->isEnabled() && space->label()->isEnabled());
        outputs.setDotSpaceEnabled(false);
        QVERIFY(!dot->isEnabled() && !space->isEnabled());
        QVERIFY(!dot->label()->isEnabled() && !space->label()->isEnabled());

        QCOMPARE(outputs.bannerLineCount(), 0);
        // Two CRLF-terminated rows give a line count of 2, and the box receives the text
        // unchanged.
        outputs.setBannerText(QStringLiteral(" ,;\r\n';,\r\n"));
        QCOMPARE(outputs.bannerLineCount(), 2);
        QCOMPARE(child<BannerBox>(QStringLiteral("MemoBanner"))->bannerText(), QStringLiteral(" ,;\r\n';,\r\n"));

        outputs.setCopyEnabled(true);
        QVERIFY(child(QStringLiteral("ButtonCopyBanner"))->isEnabled());
    }
};

// As in the About box test, QTEST_MAIN provides main() and the .moc include supplies the
// meta-object code for the class declared here.
QTEST_MAIN(TestFormMain)
#include "test_formmain.moc"
