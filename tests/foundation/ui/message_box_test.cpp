#include "tests/support/async_test.h"
#include "velmora_foundation/ui/message_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QWidget>
#include <QtTest>

#include <memory>

using namespace velmora;

namespace {

QMessageBox* openBox()
{
    const auto widgets = QApplication::topLevelWidgets();
    for (QWidget* widget : widgets) {
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible())
            return box;
    }
    return nullptr;
}

// Finds the box among the parent's children too (a parented box is not a top-level widget).
QMessageBox* openBox(QWidget& parent)
{
    if (auto* box = parent.findChild<QMessageBox*>(); box && box->isVisible())
        return box;
    return openBox();
}

} // namespace

class MessageBoxTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        MessageBox::resetTestHooks();
        QTRY_VERIFY(!openBox());
    }

    void nextAnswerIsGivenWithoutShowingABox()
    {
        MessageBox::setNextAnswer(QMessageBox::No);
        MessageBox::setNextAnswer(QMessageBox::Yes);
        auto first = test::start(MessageBox::question(nullptr, "Delete", "Delete the table?"));
        auto second = test::start(MessageBox::question(nullptr, "Delete", "Delete the menu item?"));
        VM_AWAIT(first);
        VM_AWAIT(second);
        QCOMPARE(first->value, std::optional(QMessageBox::No));
        QCOMPARE(second->value, std::optional(QMessageBox::Yes));
        QCOMPARE(MessageBox::lastText(), QString("Delete the menu item?"));
        QVERIFY(!openBox());
    }

    void shownBoxAnswersWithTheClickedButton()
    {
        QWidget parent;
        parent.show();
        auto answer = test::start(MessageBox::question(&parent, "Delete", "Delete the table?"));
        QMessageBox* box = nullptr;
        QTRY_VERIFY((box = openBox(parent)) != nullptr);
        QCOMPARE(box->text(), QString("Delete the table?"));
        QVERIFY(!answer->done); // the event loop keeps running while the box is open

        QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
        VM_AWAIT(answer);
        QCOMPARE(answer->value, std::optional(QMessageBox::Yes));
    }

    void escapeChoosesTheEscapeButton()
    {
        QWidget parent;
        parent.show();
        auto answer = test::start(MessageBox::question(&parent, "Delete", "Delete the table?"));
        QMessageBox* box = nullptr;
        QTRY_VERIFY((box = openBox(parent)) != nullptr);
        QTest::keyClick(box, Qt::Key_Escape);
        VM_AWAIT(answer);
        QCOMPARE(answer->value, std::optional(QMessageBox::No));
    }

    void boxDestroyedWithItsParentGivesNoButton()
    {
        auto parent = std::make_unique<QWidget>();
        parent->show();
        auto answer = test::start(MessageBox::warning(parent.get(), "Printer", "The printer is offline."));
        QTRY_VERIFY(openBox(*parent) != nullptr);
        parent.reset();
        VM_AWAIT(answer);
        QCOMPARE(answer->value, std::optional(QMessageBox::NoButton));
    }
};

QTEST_MAIN(MessageBoxTest)
#include "message_box_test.moc"
