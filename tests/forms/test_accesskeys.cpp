#include "accesskeys.h"

#include <QMenu>
#include <QSignalSpy>
#include <QTest>

using namespace kavelo;

// A menu made of captions, "-" standing for a separator.
static void addItems(QMenu &menu, const QStringList &captions)
{
    for (const QString &caption : captions) {
        if (caption == "-")
            menu.addSeparator();
        else
            menu.addAction(caption);
    }
}

static QStringList captionsOf(const QMenu &menu)
{
    QStringList captions;
    for (const QAction *action : menu.actions())
        captions << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return captions;
}

static const QStringList editMenu = {
    "切り取り(&T)", "コピー(&C)", "貼り付け(&P)", "削除(D)", "すべて選択(&A)", "-", "バナーをコピー(&B)",
};

class TestAccessKeys : public QObject {
    Q_OBJECT
private slots:
    void assigns_data()
    {
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QStringList>("result");

        QStringList editResult = editMenu;
        editResult[3] = "削除(&D)";
        QTest::newRow("Edit menu") << editMenu << editResult;
        QTest::newRow("first character taken")
            << QStringList{"&Delete", "Dear"} << QStringList{"&Delete", "D&ear"};
        QTest::newRow("taken by a later item")
            << QStringList{"Delete", "&Done"} << QStringList{"D&elete", "&Done"};
        QTest::newRow("lower case compared in upper case")
            << QStringList{"&Apple", "apricot"} << QStringList{"&Apple", "a&pricot"};
        QTest::newRow("keyless items take turns")
            << QStringList{"Open", "Order"} << QStringList{"&Open", "O&rder"};
        QTest::newRow("digit")
            << QStringList{"1st"} << QStringList{"&1st"};
        QTest::newRow("punctuation and full-width letters skipped")
            << QStringList{"(Ｄｅｌ) x"} << QStringList{"(Ｄｅｌ) &x"};
        QTest::newRow("double ampersand is a plain ampersand")
            << QStringList{"&&Save"} << QStringList{"&&&Save"};
        QTest::newRow("nothing left to take")
            << QStringList{"&A", "a", "削除"} << QStringList{"&A", "a", "削除"};
    }
    void assigns()
    {
        QFETCH(QStringList, captions);
        QFETCH(QStringList, result);
        QMenu menu;
        addItems(menu, captions);

        assignAccessKeys(&menu);

        QCOMPARE(captionsOf(menu), result);
    }

    // The marked key works in the open menu, as Alt+E then D would.
    void assignedKeyChoosesItem()
    {
        QMenu menu;
        addItems(menu, editMenu);
        QAction *deleteItem = menu.actions().at(3);
        QSignalSpy chosen(deleteItem, &QAction::triggered);
        assignAccessKeys(&menu);
        menu.popup(QPoint(0, 0));
        QVERIFY(QTest::qWaitForWindowExposed(&menu));

        QTest::keyClick(&menu, Qt::Key_D);

        QCOMPARE(chosen.count(), 1);
    }
};

QTEST_MAIN(TestAccessKeys)
#include "test_accesskeys.moc"
