/*
 * Checks assignAccessKeys on a menu bar. Each data row gives captions, with "-" standing for a
 * separator, and the captions expected after assignment. assigned builds one Edit menu from a row,
 * runs the assignment on the bar and reads the texts back in order. The other two functions check
 * that a marked key chooses its item in an open menu, and that the bar, a menu and its submenu
 * choose their keys apart.
 */
#include "forms/accesskeys.h"

#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>

using namespace kavelo;

class TestAccessKeys : public QObject {
    Q_OBJECT

private slots:
    void assigned_data()
    {
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QStringList>("expected");
        // T, C, P, A and B are already marked by the other items, so the unmarked 削除(D) can take
        // its own D.
        QTest::newRow("Edit menu: D is the first free letter")
            << QStringList{"切り取り(&T)",   "コピー(&C)", "貼り付け(&P)",      "削除(D)",
                           "すべて選択(&A)", "-",          "バナーをコピー(&B)"}
            << QStringList{"切り取り(&T)",   "コピー(&C)", "貼り付け(&P)",      "削除(&D)",
                           "すべて選択(&A)", "-",          "バナーをコピー(&B)"};
        QTest::newRow("taken letters are skipped") << QStringList{"&Copy", "Cut"} << QStringList{"&Copy", "C&ut"};
        QTest::newRow("compared in upper case") << QStringList{"&a", "abc"} << QStringList{"&a", "a&bc"};
        QTest::newRow("a digit") << QStringList{"削除 2"} << QStringList{"削除 &2"};
        // The first "ab" takes a; the second finds a taken and moves on to b.
        QTest::newRow("earlier items choose first") << QStringList{"ab", "ab"} << QStringList{"&ab", "a&b"};
        QTest::newRow("full-width letters are not keys") << QStringList{"ＡＢ"} << QStringList{"ＡＢ"};
        // x in upper case is X, which &X holds, and x has no other character, so it is left
        // without a mark.
        QTest::newRow("no free character") << QStringList{"&X", "x"} << QStringList{"&X", "x"};
        // The later &Done holds D before any choice is made, so Delete takes its next letter, e.
        QTest::newRow("taken by a later item") << QStringList{"Delete", "&Done"} << QStringList{"D&elete", "&Done"};
        // && is a literal ampersand, so A is still free and gets the mark in front of it.
        QTest::newRow("an && is no access key") << QStringList{"A&&B"} << QStringList{"&A&&B"};
    }
    void assigned()
    {
        QFETCH(QStringList, captions);
        QFETCH(QStringList, expected);
        QMenuBar bar;
        QMenu *menu = bar.addMenu(QStringLiteral("&Edit"));
        for (const QString &caption : captions) {
            if (caption == QLatin1String("-"))
                menu->addSeparator();
            else
                menu->addAction(caption);
        }
        assignAccessKeys(&bar);
        QStringList result;
        for (const QAction *action : menu->actions())
            result << (action->isSeparator() ? QStringLiteral("-") : action->text());
        QCOMPARE(result, expected);
    }

    // The marked key works in the open menu, as Alt+E then D would.
    void assignedKeyChoosesItem()
    {
        QMenuBar bar;
        QMenu *menu = bar.addMenu(QStringLiteral("編集(&E)"));
        menu->addAction(QStringLiteral("貼り付け(&P)"));
        QAction *deleteItem = menu->addAction(QStringLiteral("削除(D)"));
        QSignalSpy chosen(deleteItem, &QAction::triggered);
        assignAccessKeys(&bar);
        // The menu must be open and exposed before the key is sent, or the key would reach no
        // menu.
        menu->popup(QPoint(0, 0));
        QVERIFY(QTest::qWaitForWindowExposed(menu));

        QTest::keyClick(menu, Qt::Key_D);

        QCOMPARE(chosen.count(), 1);
    }

    // Each menu has its own keys: the bar's E does not block E in a submenu, and a
    // submenu's caption counts in the menu that holds it.
    void menusAreSeparate()
    {
        QMenuBar bar;
        QMenu *edit = bar.addMenu(QStringLiteral("Edit"));
        bar.addMenu(QStringLiteral("Extra"));
        QMenu *mode = edit->addMenu(QStringLiteral("Mode"));
        edit->addAction(QStringLiteral("Move"));
        mode->addAction(QStringLiteral("Exact"));
        assignAccessKeys(&bar);
        // The bar's Edit takes E, so Extra skips it and takes x. Inside Edit, Mode takes M, so
        // Move takes o. Exact, in Mode's own menu, still gets E although the bar uses it.
        QCOMPARE(bar.actions().at(0)->text(), QStringLiteral("&Edit"));
        QCOMPARE(bar.actions().at(1)->text(), QStringLiteral("E&xtra"));
        QCOMPARE(mode->menuAction()->text(), QStringLiteral("&Mode"));
        QCOMPARE(edit->actions().at(1)->text(), QStringLiteral("M&ove"));
        QCOMPARE(mode->actions().at(0)->text(), QStringLiteral("&Exact"));
    }
};

QTEST_MAIN(TestAccessKeys)
#include "test_accesskeys.moc"
