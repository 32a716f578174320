/*
 * Drives the modifier dialog through real clicks and key presses and checks the cart line it
 * answers with, or that it answers with none. Each test builds its own rig, starts the sheet over
 * the rig's window, finds the open dialog and works its controls by object name. The answer
 * arrives only after the dialog closes, so the tests act first and await the outcome afterwards.
 * Expected prices rest on the menu items in modifier_item.h, so a change there changes the sums
 * here.
 */
#include "tests/restaurant/counter/dialogs/dialog_rig.h"
#include "tests/restaurant/counter/dialogs/modifier_item.h"
#include "tests/support/figure_sign_side.h"
#include "tests/support/screens.h"
#include "velmora_restaurant/counter/ui/modifier_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

// Qt Test runs each private slot as a test, and a slot with a matching _data slot once for every
// row of that table.
class ModifierDialogTest : public QObject
{
    Q_OBJECT

private slots:
    // A sale with every choice: the sauce is needed before the line can be added, a third extra is
    // refused, the price follows size, options, quantity and the item's discount, and the note goes
    // in trimmed.
    void composesTheLine()
    {
        DialogRig rig;
        QVERIFY(rig.exposed);
        auto outcome = start(showModifierSheet(&rig.window, sandwich(10), QStringLiteral("en")));
        // The dialog is looked up without waiting, so the sheet has to open it before start
        // returns.
        ModifierDialog* dialog = rig.shown<ModifierDialog>();
        QVERIFY(dialog);
        QCOMPARE(dialog->findChild<QLabel*>("mod-title")->text(), QStringLiteral("Shawarma"));
        QCOMPARE(plain(dialog->findChild<QLabel*>("mod-group-sauce")->text()), QStringLiteral("Sauce — Choose one"));
        QCOMPARE(plain(dialog->findChild<QLabel*>("mod-group-extra")->text()),
                 QStringLiteral("Extras — Choose 0 to 2"));
        QCOMPARE(plain(dialog->findChild<QPushButton*>("mod-size-s-l")->text()), QStringLiteral("Large · 800 DA"));
        QCOMPARE(plain(dialog->findChild<QPushButton*>("mod-option-extra-egg")->text()), QStringLiteral("Egg +30 DA"));
        QCOMPARE(plain(dialog->findChild<QPushButton*>("mod-option-sauce-ketchup")->text()), QStringLiteral("Ketchup"));
        auto* confirm = dialog->findChild<QPushButton*>("mod-confirm");
        auto* minus = dialog->findChild<QPushButton*>("mod-qty-minus");
        QVERIFY(dialog->findChild<QPushButton*>("mod-size-s-m")->isChecked());
        // The medium size is chosen from the start: 600 DA less 10 % is 540 DA. The price shows
        // even while the line cannot yet be added.
        QCOMPARE(plain(confirm->text()), QStringLiteral("Add to order · 540 DA"));
        QVERIFY(!confirm->isEnabled());
        QVERIFY(!minus->isEnabled());

        click(dialog, "mod-option-sauce-ketchup");
        click(dialog, "mod-option-sauce-harissa");
        // The sauce group takes one option at most, so the second sauce replaces the first instead
        // of being refused.
        QVERIFY(!dialog->findChild<QPushButton*>("mod-option-sauce-ketchup")->isChecked());
        QVERIFY(confirm->isEnabled());
        click(dialog, "mod-option-extra-cheese");
        click(dialog, "mod-option-extra-egg");
        click(dialog, "mod-option-extra-olive");
        QVERIFY(!dialog->findChild<QPushButton*>("mod-option-extra-olive")->isChecked());
        click(dialog, "mod-qty-plus");
        QCOMPARE(plain(dialog->findChild<QLabel*>("mod-qty")->text()), QStringLiteral("2"));
        QVERIFY(minus->isEnabled());
        // 600 + 50 + 30 is 680 DA, less 10 % is 612, and twice that is 1224. The refused olives
        // are not counted.
        QCOMPARE(plain(confirm->text()), QStringLiteral("Add to order · 1224 DA"));
        click(dialog, "mod-size-s-l");
        QVERIFY(!dialog->findChild<QPushButton*>("mod-size-s-m")->isChecked());
        // The extras and the quantity survive a change of size: 880 DA less 10 % is 792, twice is
        // 1584.
        QCOMPARE(plain(confirm->text()), QStringLiteral("Add to order · 1584 DA"));
        // Back to medium, because the line checked below must hold s-m and cost 1224 DA again.
        click(dialog, "mod-size-s-m");

        QTest::keyClicks(dialog->findChild<QLineEdit*>("mod-note"), "  no onions  ");
        QTest::mouseClick(confirm, Qt::LeftButton);
        VM_AWAIT(outcome);
        QVERIFY(outcome->value->has_value());
        // The first dereference reaches the sheet's answer, the second the line inside it, so the
        // check above must come first.
        const CartLine line = **outcome->value;
        QCOMPARE(line.item.id, QStringLiteral("it-1"));
        QCOMPARE(line.size.id, QStringLiteral("s-m"));
        QCOMPARE(optionIds(line.options), (QStringList{"harissa", "cheese", "egg"}));
        QCOMPARE(line.quantity, 2);
        QCOMPARE(line.note, QStringLiteral("no onions"));
        // The line counts in hundredths of a dinar: 61200 for one, 122400 for two, the same as the
        // button showed.
        QCOMPARE(line.unitMinor() * line.quantity, 122400);
    }

    // One size: no size section, and the line still has that size. The quantity stops at 99 and
    // the note at 200 characters; a note of blanks is no note.
    void oneSizeAndLimits()
    {
        DialogRig rig(QStringLiteral("fr"));
        QVERIFY(rig.exposed);
        auto outcome = start(showModifierSheet(&rig.window, drink(), QStringLiteral("fr")));
        ModifierDialog* dialog = rig.shown<ModifierDialog>();
        QVERIFY(dialog);
        QVERIFY(!dialog->findChild<QLabel*>("mod-title")->text().isEmpty());
        QVERIFY(!dialog->findChild<QPushButton*>("mod-size-s-1"));
        auto* plus = dialog->findChild<QPushButton*>("mod-qty-plus");
        // From 1, the 98th click reaches 99 and the last two must change nothing.
        for (int i = 0; i < 100; ++i)
            QTest::mouseClick(plus, Qt::LeftButton);
        QCOMPARE(plain(dialog->findChild<QLabel*>("mod-qty")->text()), QStringLiteral("99"));
        QVERIFY(!plus->isEnabled());
        auto* note = dialog->findChild<QLineEdit*>("mod-note");
        QCOMPARE(note->placeholderText(), QStringLiteral("Note sur le plat (sans oignon…)"));
        QTest::keyClicks(note, QString(250, u'x'));
        QCOMPARE(note->text().size(), 200);
        // Replaces the 200 typed characters with blanks, which the line must turn into an empty
        // note.
        note->setText(QStringLiteral("    "));
        // A drink has no option groups, so nothing has to be chosen before confirming.
        click(dialog, "mod-confirm");
        VM_AWAIT(outcome);
        QVERIFY(outcome->value->has_value());
        QCOMPARE((*outcome->value)->size.id, QStringLiteral("s-1"));
        QCOMPARE((*outcome->value)->quantity, 99);
        QCOMPARE((*outcome->value)->note, QString());
    }

    // Back, Escape and a tap beside the box add nothing.
    void leavingAddsNothing_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("back") << "back";
        QTest::newRow("escape") << "escape";
        QTest::newRow("tap outside") << "outside";
    }

    void leavingAddsNothing()
    {
        QFETCH(QString, how);
        DialogRig rig;
        QVERIFY(rig.exposed);
        auto outcome = start(showModifierSheet(&rig.window, drink(), QStringLiteral("en")));
        ModifierDialog* dialog = rig.shown<ModifierDialog>();
        QVERIFY(dialog);
        // Escape goes to the note field, so it must close the dialog even when typing. The last
        // way clicks the dialog widget itself near its top left corner, which has to lie outside
        // the box.
        if (how == "back")
            click(dialog, "mod-cancel");
        else if (how == "escape")
            QTest::keyClick(dialog->findChild<QLineEdit*>("mod-note"), Qt::Key_Escape);
        else
            QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(10, 10));
        VM_AWAIT(outcome);
        QVERIFY(!outcome->value->has_value());
    }

    // An item that came without sizes cannot make a line: no dialog opens, the answer is none at once.
    void itemWithoutSizesOpensNothing()
    {
        DialogRig rig;
        MenuItem item = sandwich();
        item.sizes.clear();
        auto outcome = start(showModifierSheet(&rig.window, item, QStringLiteral("en")));
        // Checked without awaiting: the answer must already be there when start returns.
        QVERIFY(outcome->done);
        QVERIFY(!outcome->value->has_value());
        QVERIFY(!rig.shown<ModifierDialog>());
    }

    void screens_data() { addScreenRows(); }

    void screens()
    {
        QFETCH(QString, code);
        QFETCH(VmBrightness, brightness);
        DialogRig rig(code, brightness);
        QVERIFY(rig.exposed);
        auto outcome = start(showModifierSheet(&rig.window, sandwich(10), code));
        ModifierDialog* dialog = rig.shown<ModifierDialog>();
        QVERIFY(dialog);
        // The required sauce, one extra and a quantity of 2 put chosen and enabled states into the
        // picture.
        click(dialog, "mod-option-sauce-harissa");
        click(dialog, "mod-option-extra-cheese");
        click(dialog, "mod-qty-plus");
        // The dialog must be on screen before its drawing is examined and saved.
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        // An option's extra price reads "+30" in every language: in an Arabic chip the "+" is drawn
        // left of the digits, not after them as "30+".
        auto* egg = dialog->findChild<QPushButton*>("mod-option-extra-egg");
        QVERIFY2(signDrawnBeforeDigits(egg), qPrintable(withoutMarks(egg->text())));
        QVERIFY(saveScreen(dialog, "pos_modifier_" + code + (brightness == VmBrightness::dark ? "_dark" : "_light")));
        // Closing the dialog lets the sheet finish while the rig's window and theme still exist.
        dialog->reject();
        VM_AWAIT(outcome);
    }
};

// Widgets need a full QApplication, which this main creates. The moc include below is needed
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(ModifierDialogTest)
#include "modifier_dialog_test.moc"
