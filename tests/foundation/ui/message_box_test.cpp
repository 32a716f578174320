/*
 * Asks questions through MessageBox and checks which answer comes back, both with answers queued
 * in advance, when no box may appear, and with real boxes that are clicked, escaped from or
 * destroyed. A question returns before it is answered, so a test starts it, acts on the box once
 * it is visible, and waits with VM_AWAIT before reading the value. The queue and the last text are
 * reached through static calls and outlive a single question, so cleanup resets them between
 * tests.
 */
#include "tests/support/async_test.h"
#include "tests/support/screen_kit.h"
#include "velmora_foundation/ui/message_box.h"
#include "velmora_foundation/ui/theme/vm_style.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QProxyStyle>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyleFactory>
#include <QWidget>
#include <QtTest>

#include <memory>

using namespace velmora;

namespace {

// Hidden boxes are passed over, because a closed one can stay in the application's list until it
// is deleted. Null means that no box is on screen, which the tests also use as a check of its own.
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
    // Reached when the parent has no box, and also when the first one found under it is hidden.
    return openBox();
}

// A desktop whose style puts icons on a dialog's buttons, as the plain Linux desktop does.
class IconButtonsStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    // Answers a single hint itself and passes the others to the wrapped style, so the icons are
    // the only difference from the desktop's style.
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override
    {
        if (hint == QStyle::SH_DialogButtonBox_ButtonsHaveIcons)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

// A question without a title, keyed the way the features key theirs.
MessageBox::Confirmation removal()
{
    // The title is left unset on purpose of the test below, which expects no visible title.
    MessageBox::Confirmation asked;
    asked.language = QStringLiteral("en");
    asked.text = QStringLiteral("Remove Amina from the team?");
    asked.cancelLabel = QStringLiteral("Cancel");
    asked.confirmLabel = QStringLiteral("Remove");
    asked.dialogKey = QStringLiteral("remove-ask");
    // No key is given for the cancelling button: the tests find it as "remove-cancel", made from
    // this prefix. The confirming button has its own key, "remove-yes".
    asked.keyPrefix = QStringLiteral("remove");
    asked.textKey = QStringLiteral("remove-text");
    asked.frame.confirmKey = QStringLiteral("remove-yes");
    return asked;
}

} // namespace

class MessageBoxTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        // Runs after a failed test too, so an answer left in the queue can't settle a question of
        // the next test.
        MessageBox::resetTestHooks();
        // A box may take some turns of the event loop to go; waiting here keeps the next test from
        // finding the old one.
        QTRY_VERIFY(!openBox());
    }

    void nextAnswerIsGivenWithoutShowingABox()
    {
        // Answers are used in the order they were queued: No goes to the first question and Yes to
        // the second.
        MessageBox::setNextAnswer(QMessageBox::No);
        MessageBox::setNextAnswer(QMessageBox::Yes);
        auto first = test::start(MessageBox::question(nullptr, "Delete", "Delete the table?"));
        auto second = test::start(MessageBox::question(nullptr, "Delete", "Delete the menu item?"));
        VM_AWAIT(first);
        VM_AWAIT(second);
        QCOMPARE(first->value, std::optional(QMessageBox::No));
        QCOMPARE(second->value, std::optional(QMessageBox::Yes));
        // The text of the latest question is kept, not its title, even when no box was shown.
        QCOMPARE(MessageBox::lastText(), QString("Delete the menu item?"));
        QVERIFY(!openBox());
    }

    void shownBoxAnswersWithTheClickedButton()
    {
        QWidget parent;
        parent.show();
        auto answer = test::start(MessageBox::question(&parent, "Delete", "Delete the table?"));
        QMessageBox* box = nullptr;
        // The assignment sits inside the condition because the macro evaluates it again on each
        // try, until the box is visible.
        QTRY_VERIFY((box = openBox(parent)) != nullptr);
        QCOMPARE(box->text(), QString("Delete the table?"));
        QVERIFY(!answer->done); // the event loop keeps running while the box is open

        QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
        VM_AWAIT(answer);
        QCOMPARE(answer->value, std::optional(QMessageBox::Yes));
    }

    // The buttons show their words alone: a styled button in Arabic drew the desktop's icon over
    // the first letter of "نعم" and "لا".
    void buttonsShowTheirWordsAlone()
    {
        // Only the name is kept, since setting another application style deletes the one in use;
        // the guard creates it again from this name.
        const QString before = QApplication::style()->name();
        // The application's style is outermost and wraps the one that asks for icons, so the
        // buttons stay bare only if the outer style or the box overrules that hint.
        QApplication::setStyle(new VmStyle(new IconButtonsStyle(QStyleFactory::create(before))));
        // Declared before the parent, so it runs after the parent and its box are destroyed, and
        // also when a check fails and returns early.
        const auto restore = qScopeGuard([&before] { QApplication::setStyle(QStyleFactory::create(before)); });
        QWidget parent;
        parent.setLayoutDirection(Qt::RightToLeft);
        parent.show();
        auto answer = test::start(MessageBox::question(&parent, "مغادرة الجرد؟", "ستضيع الكميات المعدودة."));
        QMessageBox* box = nullptr;
        QTRY_VERIFY((box = openBox(parent)) != nullptr);
        const QList<QAbstractButton*> buttons = box->buttons();
        for (const QAbstractButton* button : buttons)
            QVERIFY2(button->icon().isNull(), qPrintable(button->text()));
        // The box is still open after the icon check; answering it lets the started question
        // finish before the parent goes.
        QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton);
        VM_AWAIT(answer);
        QCOMPARE(answer->value, std::optional(QMessageBox::No));
    }

    void escapeChoosesTheEscapeButton()
    {
        QWidget parent;
        parent.show();
        auto answer = test::start(MessageBox::question(&parent, "Delete", "Delete the table?"));
        QMessageBox* box = nullptr;
        QTRY_VERIFY((box = openBox(parent)) != nullptr);
        // Between Yes and No, Escape must pick the declining button, so it gives No and not
        // NoButton.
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
        // The box has to be open by now, which the wait above ensures. Its destruction must
        // complete the question, or the await below would have nothing to wait for.
        parent.reset();
        VM_AWAIT(answer);
        QCOMPARE(answer->value, std::optional(QMessageBox::NoButton));
    }

    // Only the confirming button confirms; every other way out of the question declines.
    void confirmationAnswers_data()
    {
        // Holds the key of the button to click, or one of the words "escape" and "parent", which
        // the test treats as other ways out.
        QTest::addColumn<QString>("leaving");
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("confirming button") << "remove-yes" << true;
        QTest::newRow("cancelling button") << "remove-cancel" << false;
        QTest::newRow("escape") << "escape" << false;
        QTest::newRow("parent gone") << "parent" << false;
    }
    void confirmationAnswers()
    {
        QFETCH(QString, leaving);
        QFETCH(bool, confirmed);
        auto parent = std::make_unique<QWidget>();
        parent->show();
        auto answer = test::start(MessageBox::confirm(parent.get(), removal()));
        QDialog* dialog = nullptr;
        // The dialog is looked up by its key and as a plain QDialog, so the test doesn't depend on
        // the class behind a confirmation.
        QTRY_VERIFY((dialog = parent->findChild<QDialog*>("remove-ask")) && dialog->isVisible());
        QCOMPARE(test::textIn(dialog, "remove-text"), QString("Remove Amina from the team?"));
        QCOMPARE(test::textIn(dialog, "remove-cancel"), QString("Cancel"));
        QCOMPARE(test::textIn(dialog, "remove-yes"), QString("Remove"));
        QVERIFY(!test::visibleIn(dialog, "remove-title"));
        QVERIFY(!answer->done);

        // After the parent is reset the dialog pointer dangles, so nothing but the answer is read
        // from here on.
        if (leaving == "escape")
            QTest::keyClick(dialog, Qt::Key_Escape);
        else if (leaving == "parent")
            parent.reset();
        else
            QTest::mouseClick(dialog->findChild<QPushButton*>(leaving), Qt::LeftButton);
        VM_AWAIT(answer);
        QCOMPARE(answer->value, std::optional(confirmed));
    }

    void confirmationTakesTheNextAnswer()
    {
        // Confirmations draw on the same queue as questions; Yes becomes true and No becomes
        // false.
        MessageBox::setNextAnswer(QMessageBox::Yes);
        MessageBox::setNextAnswer(QMessageBox::No);
        auto first = test::start(MessageBox::confirm(nullptr, removal()));
        auto second = test::start(MessageBox::confirm(nullptr, removal()));
        VM_AWAIT(first);
        VM_AWAIT(second);
        QCOMPARE(first->value, std::optional(true));
        QCOMPARE(second->value, std::optional(false));
        QCOMPARE(MessageBox::lastText(), QString("Remove Amina from the team?"));
        QVERIFY(!test::openDialog("remove-ask"));
    }
};

QTEST_MAIN(MessageBoxTest)
#include "message_box_test.moc"
