#include "errorreport.h"
#include "kaveloapplication.h"

#include <QMessageBox>
#include <QTest>

#include <memory>

class TestErrorReport : public QObject {
    Q_OBJECT

private slots:
    void periodRule_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("ends in a letter") << "abc" << "abc.";
        QTest::newRow("ends in a digit") << "12" << "12.";
        QTest::newRow("ends in a full stop") << "abc." << "abc.";
        QTest::newRow("ends in an exclamation mark") << "abc!" << "abc!";
        QTest::newRow("ends in a closing parenthesis") << "abc)" << "abc)";
        QTest::newRow("ends in a blank") << "abc " << "abc ";
        QTest::newRow("ends in a hyphen, 0x2D") << "abc-" << "abc-";
        QTest::newRow("ends in a slash, 0x2F") << "a/" << "a/.";
        QTest::newRow("ends in an ideographic full stop") << "終わり。" << "終わり。.";
        QTest::newRow("size text that is no integer")
            << "''abc'' は整数ではありません" << "''abc'' は整数ではありません.";
        QTest::newRow("ends in a surrogate pair") << "a\U0001F600" << "a\U0001F600.";
        QTest::newRow("a lone full stop") << "." << ".";
        QTest::newRow("empty stays empty") << "" << "";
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
        const std::unique_ptr<QMessageBox> box(
            createErrorBox(QStringLiteral("<b>abc</b> は整数ではありません."), &owner));
        QCOMPARE(box->windowTitle(), QStringLiteral("Kavelo"));
        QCOMPARE(box->icon(), QMessageBox::Critical);
        QCOMPARE(box->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(box->buttons().size(), 1);
        QCOMPARE(box->text(), QStringLiteral("<b>abc</b> は整数ではありません."));
        QCOMPARE(box->textFormat(), Qt::PlainText);
        QCOMPARE(box->parentWidget(), &owner);
    }
};

int main(int argc, char *argv[])
{
    KaveloApplication app(argc, argv);
    TestErrorReport test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_errorreport.moc"
