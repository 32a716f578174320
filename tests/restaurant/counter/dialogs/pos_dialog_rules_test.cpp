/*
 * Checks the rules behind the counter's dialogs without opening a window: failure texts, the
 * choice of size, options and quantity, the names of choices, and the discount input. Most tests
 * are tables, where a _data slot lists inputs with expected results and the slot of the same name
 * runs once per row. Modifier rows replay taps on a fresh choice and compare its options, validity
 * and price. Discount rows pass typed text through confirm or the cashier limit check. Money is in
 * hundredths of a dinar throughout, while typed amounts are in dinars.
 */
#include "tests/restaurant/counter/dialogs/modifier_item.h"
#include "velmora_foundation/core/api/action_failure.h"
#include "velmora_foundation/core/text/action_fail_text.h"
#include "velmora_restaurant/counter/domain/discount_input.h"
#include "velmora_restaurant/counter/domain/modifier_choice.h"
#include "velmora_restaurant/counter/l10n/pos_strings.h"

#include <QtTest>

// Lets the nested enum be a column type in the data tables. The macro has to stand outside any
// namespace.
Q_DECLARE_METATYPE(velmora::DiscountInput::Kind)

using namespace velmora;
using namespace velmora::test;

namespace {

// A one-size item with one group of `min`..`max` among three free options.
MenuItem withGroup(int min, int max)
{
    // The drink brings the single size without which no choice can start.
    MenuItem item = drink();
    MenuGroup group{QStringLiteral("g"), LocalizedText(), min, max, {}};
    // The options cost nothing, so only the group's limits matter in these rows.
    for (const char* id : {"a", "b", "c"})
        group.options.append({QString::fromLatin1(id), LocalizedText(), 0});
    item.optionGroups = {group};
    return item;
}

} // namespace

class PosDialogRulesTest : public QObject
{
    Q_OBJECT

private slots:
    void failureTexts_data()
    {
        // One row per kind, with the exact sentence expected in each of the three languages.
        QTest::addColumn<ActionFailKind>("kind");
        QTest::addColumn<QString>("ar");
        QTest::addColumn<QString>("fr");
        QTest::addColumn<QString>("en");
        QTest::newRow("network") << ActionFailKind::network << "لا اتصال بالخادم"
                                 << "Pas de connexion au serveur"
                                 << "No connection to the server";
        QTest::newRow("forbidden") << ActionFailKind::forbidden << "ليست لديك صلاحية لهذا العمل"
                                   << "Vous n’avez pas ce droit"
                                   << "You do not have permission";
        QTest::newRow("needsApproval") << ActionFailKind::needsApproval << "يلزم رمز مدير"
                                       << "Code responsable requis"
                                       << "Manager PIN required";
        QTest::newRow("wrongPin") << ActionFailKind::wrongPin << "رمز المدير غير صحيح"
                                  << "Code incorrect"
                                  << "Wrong manager PIN";
        QTest::newRow("locked") << ActionFailKind::locked << "محاولات كثيرة، حاول بعد قليل"
                                << "Trop d’essais, réessayez plus tard"
                                << "Too many attempts, try again later";
        QTest::newRow("noShift") << ActionFailKind::noShift << "افتح وردية أولاً"
                                 << "Ouvrez d’abord une caisse"
                                 << "Open a shift first";
        QTest::newRow("tableBusy") << ActionFailKind::tableBusy << "على هذه الطاولة حساب مفتوح — افتحه وأضف عليه"
                                   << "Cette table a une addition ouverte — ajoutez dessus"
                                   << "This table has an open tab — add to it";
        QTest::newRow("closed") << ActionFailKind::closed << "الطلب مغلق"
                                << "Commande clôturée"
                                << "The order is closed";
        QTest::newRow("unavailable") << ActionFailKind::unavailable << "صنف غير متوفر أو اختيار غير صالح"
                                     << "Plat indisponible ou choix invalide"
                                     << "Item unavailable or invalid selection";
        QTest::newRow("refundNeeded") << ActionFailKind::refundNeeded
                                      << "المدفوع أكبر من الحساب الجديد: ألغِ الطلب بإرجاع"
                                      << "Le payé dépasse la nouvelle addition : annulez avec remboursement"
                                      << "Paid exceeds the new total: cancel with refund";
        QTest::newRow("invalid") << ActionFailKind::invalid << "بيانات غير صالحة"
                                 << "Données invalides"
                                 << "Invalid data";
        QTest::newRow("generic") << ActionFailKind::generic << "حدث خطأ، حاول مجدداً"
                                 << "Une erreur est survenue"
                                 << "Something went wrong";
    }

    // Each kind of failure reads as its own sentence in each language, whatever code came with it.
    void failureTexts()
    {
        QFETCH(ActionFailKind, kind);
        QFETCH(QString, ar);
        QFETCH(QString, fr);
        QFETCH(QString, en);
        // The code is the same made-up one in every row, so the differing sentences can only come
        // from the kind.
        const ActionFailure failure(kind, QStringLiteral("SOME_CODE"));
        QCOMPARE(actionFailText(PosStrings(QStringLiteral("ar")), failure), ar);
        QCOMPARE(actionFailText(PosStrings(QStringLiteral("fr")), failure), fr);
        QCOMPARE(actionFailText(PosStrings(QStringLiteral("en")), failure), en);
    }

    // The line the modifier dialog makes from taps on sizes and options and the quantity: which
    // options it holds (in the menu's order), whether it can be added, and what it costs.
    void modifierChoice_data()
    {
        QTest::addColumn<int>("discount");
        // Empty leaves the size alone, so the row tests the one chosen at the start.
        QTest::addColumn<QString>("size");
        // "group:option" in the order of the taps.
        QTest::addColumn<QStringList>("taps");
        QTest::addColumn<int>("quantity");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<bool>("valid");
        // The price of the whole line, for the full quantity and after the discount.
        QTest::addColumn<qint64>("priceMinor");
        // The price is worked out even while the line is not valid.
        QTest::newRow("at start: first size, sauce missing")
            << 0 << QString() << QStringList() << 1 << QStringList() << false << qint64(60000);
        QTest::newRow("one sauce") << 0 << QString() << QStringList{"sauce:ketchup"} << 1 << QStringList{"ketchup"}
                                   << true << qint64(60000);
        // With a most of 1 the new tap takes the place of the old choice, and the line stays
        // valid.
        QTest::newRow("a second sauce moves the choice")
            << 0 << QString() << QStringList{"sauce:ketchup", "sauce:harissa"} << 1 << QStringList{"harissa"} << true
            << qint64(60000);
        // A second tap on the same option removes it, which leaves the group below its least of 1.
        QTest::newRow("sauce taken back") << 0 << QString() << QStringList{"sauce:ketchup", "sauce:ketchup"} << 1
                                          << QStringList() << false << qint64(60000);
        // 60000 + 5000 + 3000 is 68000; the olives add neither an option nor their 2000.
        QTest::newRow("a third extra is ignored")
            << 0 << QString() << QStringList{"sauce:ketchup", "extra:cheese", "extra:egg", "extra:olive"} << 1
            << QStringList{"ketchup", "cheese", "egg"} << true << qint64(68000);
        // Without the cheese one place is free again, so the olives are accepted: 60000 + 3000 +
        // 2000 is 65000.
        QTest::newRow("an extra taken back frees its place")
            << 0 << QString()
            << QStringList{"sauce:ketchup", "extra:cheese", "extra:egg", "extra:cheese", "extra:olive"} << 1
            << QStringList{"ketchup", "egg", "olive"} << true << qint64(65000);
        // The egg is tapped first but listed last, since options come in the menu's order. 68000
        // less 6800 is 61200, and twice that is 122400.
        QTest::newRow("600 DA, 50 and 30 DA, twice, less 10 %: 1,224 DA")
            << 10 << QString() << QStringList{"extra:egg", "sauce:harissa", "extra:cheese"} << 2
            << QStringList{"harissa", "cheese", "egg"} << true << qint64(122400);
        QTest::newRow("the large size") << 0 << "s-l" << QStringList{"sauce:ketchup"} << 3 << QStringList{"ketchup"}
                                        << true << qint64(240000);
        // A size id the item does not have is ignored, and the choice stays usable.
        QTest::newRow("an unknown size keeps the first")
            << 0 << "s-x" << QStringList{"sauce:ketchup"} << 1 << QStringList{"ketchup"} << true << qint64(60000);
        // A tap naming a group the item lacks changes nothing, neither the options nor the price.
        QTest::newRow("an option of no group") << 0 << QString() << QStringList{"sauce:ketchup", "drinks:cola"} << 1
                                               << QStringList{"ketchup"} << true << qint64(60000);
        // 150 is brought down to 99, and the price follows the limited quantity: 5940000.
        QTest::newRow("quantity at most 99") << 0 << QString() << QStringList{"sauce:ketchup"} << 150
                                             << QStringList{"ketchup"} << true << qint64(60000 * 99);
        // A quantity of 0 is raised to 1, so it does not empty the line.
        QTest::newRow("quantity at least 1")
            << 0 << QString() << QStringList{"sauce:ketchup"} << 0 << QStringList{"ketchup"} << true << qint64(60000);
        // The discount covers the olives as well as the size: 15 % of 82000 is 12300, where the
        // size alone would give 12000.
        QTest::newRow("a discount rounds down, the price up")
            << 15 << "s-l" << QStringList{"sauce:ketchup", "extra:olive"} << 1 << QStringList{"ketchup", "olive"}
            << true << qint64(82000 - 12300);
    }

    void modifierChoice()
    {
        QFETCH(int, discount);
        QFETCH(QString, size);
        QFETCH(QStringList, taps);
        QFETCH(int, quantity);
        QFETCH(QStringList, options);
        QFETCH(bool, valid);
        QFETCH(qint64, priceMinor);
        std::optional<ModifierChoice> choice = ModifierChoice::start(sandwich(discount));
        // The start gives no choice for an item without sizes, so this must hold before the choice
        // is used.
        QVERIFY(choice);
        if (!size.isEmpty())
            choice->chooseSize(size);
        // Splits "sauce:ketchup" at the colon into the group and the option. The order of the taps
        // matters, since each one acts on what the earlier ones left.
        for (const QString& tap : taps)
            choice->toggle(tap.section(':', 0, 0), tap.section(':', 1));
        choice->setQuantity(quantity);
        QCOMPARE(optionIds(choice->options()), options);
        QCOMPARE(choice->isValid(), valid);
        QCOMPARE(choice->previewMinor(), priceMinor);
        // The line is made for the invalid rows too, so making one does not prove it may be added;
        // that is for isValid to say.
        const CartLine line = choice->line(QStringLiteral("  no onions "));
        // Only s-l moves the size; an empty or unknown id leaves the medium one.
        QCOMPARE(line.size.id, size == "s-l" ? QStringLiteral("s-l") : QStringLiteral("s-m"));
        QCOMPARE(optionIds(line.options), options);
        QCOMPARE(line.quantity, std::clamp(quantity, 1, 99));
        QCOMPARE(line.note, QStringLiteral("no onions"));
        // The preview carries no note, even after a line was made with one: the note belongs to
        // that line and is not kept in the choice.
        QCOMPARE(choice->preview().note, QString());
    }

    // A group's least and most: taps beyond the most are ignored, and a least above the most can
    // never be met.
    void groupLimits_data()
    {
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("taps");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<bool>("valid");
        // Nothing can be chosen, and nothing has to be, so the empty group is valid.
        QTest::newRow("most 0 takes none") << 0 << 0 << 2 << 0 << true;
        // However often it is tapped, the group holds one option while two are required.
        QTest::newRow("least above most") << 2 << 1 << 2 << 1 << false;
        // The third tap finds both places taken and leaves the count at 2.
        QTest::newRow("0 to 2, three taps") << 0 << 2 << 3 << 2 << true;
        QTest::newRow("1 to 1, none") << 1 << 1 << 0 << 0 << false;
        // One option is below the least of 2, so the taps are kept but the choice is not valid
        // yet.
        QTest::newRow("2 to 3, one") << 2 << 3 << 1 << 1 << false;
        QTest::newRow("2 to 3, three") << 2 << 3 << 3 << 3 << true;
    }

    void groupLimits()
    {
        QFETCH(int, min);
        QFETCH(int, max);
        QFETCH(int, taps);
        QFETCH(int, chosen);
        QFETCH(bool, valid);
        std::optional<ModifierChoice> choice = ModifierChoice::start(withGroup(min, max));
        QVERIFY(choice);
        // Each tap goes to a different option, because a repeated one would take the option back.
        // A row can therefore ask for three taps at most.
        const QStringList ids{"a", "b", "c"};
        for (int i = 0; i < taps; ++i)
            choice->toggle(QStringLiteral("g"), ids.at(i));
        QCOMPARE(choice->options().size(), chosen);
        QCOMPARE(choice->isValid(), valid);
    }

    // Only the sizes are removed; the option groups stay, so their presence is not enough to start
    // a choice.
    void itemWithoutSizesMakesNoChoice()
    {
        MenuItem item = sandwich();
        item.sizes.clear();
        QVERIFY(!ModifierChoice::start(item));
    }

    void choiceNames_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("expected");
        QTest::newRow("fr") << "fr"
                            << "Moyenne";
        // A name missing in the language asked for falls back to Arabic, not to French.
        QTest::newRow("en missing: Arabic") << "en"
                                            << "وسط";
    }

    void choiceNames()
    {
        QFETCH(QString, language);
        QFETCH(QString, expected);
        // English is left out on purpose of the fallback, while French is there to be found
        // directly.
        const LocalizedText name({{QStringLiteral("ar"), QStringLiteral("وسط")}, {QStringLiteral("fr"), "Moyenne"}});
        QCOMPARE(choiceName(name, language, QStringLiteral("s-m")), expected);
        // French alone is not shown in English: the id is.
        QCOMPARE(choiceName(LocalizedText({{QStringLiteral("fr"), "Moyenne"}}), QStringLiteral("en"), "s-m"),
                 QStringLiteral("s-m"));
        // With no name in any language the id is shown, so a choice never has an empty label.
        QCOMPARE(choiceName(LocalizedText(), language, QStringLiteral("s-m")), QStringLiteral("s-m"));
    }

    // Confirm in the discount dialog: the reason first, then the value for its kind; a refused
    // input names the text the dialog shows.
    void discountConfirm_data()
    {
        using Kind = DiscountInput::Kind;
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("reason");
        // Empty when accepted.
        QTest::addColumn<QString>("errorKey");
        // A whole percent for percent rows, hundredths of a dinar for amount rows.
        QTest::addColumn<qint64>("accepted");
        // Any negative number would do: the test takes 0 or more as accepted.
        const qint64 none = -1;
        // The highest percent accepted. The blanks around the value and the reason are dropped
        // before they are used.
        QTest::newRow("99 %") << Kind::percent << " 99 "
                              << " fidèle "
                              << "" << qint64(99);
        // A discount may not take the whole price away, so 100 is refused like any other invalid
        // percent.
        QTest::newRow("100 %") << Kind::percent << "100"
                               << "ok"
                               << "err_invalid" << none;
        QTest::newRow("0 %") << Kind::percent << "0"
                             << "ok"
                             << "err_invalid" << none;
        QTest::newRow("empty percent") << Kind::percent << ""
                                       << "ok"
                                       << "err_invalid" << none;
        // A percent has to be a whole number; it is refused, not rounded.
        QTest::newRow("percent with decimals") << Kind::percent << "5.5"
                                               << "ok"
                                               << "err_invalid" << none;
        // The comma separates the decimals, so this reads as 99999, one hundredth below the total
        // of 100000, and is accepted.
        QTest::newRow("999,99 DA of 1,000") << Kind::amount << "999,99"
                                            << "ok"
                                            << "" << qint64(99999);
        // An amount equal to the total is already too large, and it has an error text of its own.
        QTest::newRow("1,000 DA of 1,000") << Kind::amount << "1000"
                                           << "ok"
                                           << "discount_too_large" << none;
        QTest::newRow("0 DA") << Kind::amount << "0"
                              << "ok"
                              << "err_invalid" << none;
        QTest::newRow("unreadable amount") << Kind::amount << "1.2.3"
                                           << "ok"
                                           << "err_invalid" << none;
        QTest::newRow("one-letter reason") << Kind::percent << "10"
                                           << "a"
                                           << "reason_hint" << none;
        // The reason is trimmed before its length is judged, so four blanks count as nothing.
        QTest::newRow("reason of blanks") << Kind::percent << "10"
                                          << "    "
                                          << "reason_hint" << none;
        // 5000 DA is more than the total too, but the missing reason is the error reported.
        QTest::newRow("reason checked before the value") << Kind::amount << "5000"
                                                         << ""
                                                         << "reason_hint" << none;
    }

    void discountConfirm()
    {
        QFETCH(DiscountInput::Kind, kind);
        QFETCH(QString, value);
        QFETCH(QString, reason);
        QFETCH(QString, errorKey);
        QFETCH(qint64, accepted);
        const DiscountInput input{kind, value, reason};
        // The total to discount is 1000 DA, which the amounts in the rows are measured against.
        const DiscountInput::Outcome outcome = input.confirm(100000);
        QCOMPARE(outcome.errorKey, errorKey);
        QCOMPARE(outcome.draft.has_value(), accepted >= 0);
        // A refused input has no draft, so the checks below would have nothing to read.
        if (!outcome.draft)
            return;
        QCOMPARE(outcome.draft->reason, reason.trimmed());
        // Comparing whole drafts also proves that the kind was kept: 10 as a percent and 10 as an
        // amount are different discounts.
        if (kind == DiscountInput::Kind::percent)
            QCOMPARE(*outcome.draft, DiscountDraft::ofPercent(accepted, reason.trimmed()));
        else
            QCOMPARE(*outcome.draft, DiscountDraft::ofAmount(accepted, reason.trimmed()));
    }

    // The warning that a manager's PIN will be asked: only past the cashier's limit, and for
    // every fixed amount when the cashier has no ceiling.
    void discountOverCashierLimit_data()
    {
        using Kind = DiscountInput::Kind;
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("value");
        // Zero stands for no ceiling, not for a ceiling of nothing. The percent rows leave it at
        // zero.
        QTest::addColumn<qint64>("maxAmountMinor");
        QTest::addColumn<bool>("over");
        QTest::newRow("15 % over 10") << Kind::percent << "15" << qint64(0) << true;
        // The limit itself is still allowed; the warning starts above it.
        QTest::newRow("10 % at 10") << Kind::percent << "10" << qint64(0) << false;
        QTest::newRow("0 %") << Kind::percent << "0" << qint64(0) << false;
        // Text that cannot be read gives no warning, since there is no value yet to compare with
        // the limit.
        QTest::newRow("unreadable percent") << Kind::percent << "x" << qint64(0) << false;
        QTest::newRow("any amount without ceiling") << Kind::amount << "1" << qint64(0) << true;
        QTest::newRow("amount at the ceiling") << Kind::amount << "500" << qint64(50000) << false;
        // 500,01 DA is 50001, one hundredth past the ceiling, which is enough for the warning.
        QTest::newRow("amount past the ceiling") << Kind::amount << "500,01" << qint64(50000) << true;
        // Even without a ceiling an empty field gives no warning, so the dialog does not open with
        // one.
        QTest::newRow("empty amount") << Kind::amount << "" << qint64(0) << false;
    }

    void discountOverCashierLimit()
    {
        QFETCH(DiscountInput::Kind, kind);
        QFETCH(QString, value);
        QFETCH(qint64, maxAmountMinor);
        QFETCH(bool, over);
        // The reason stays empty, because the warning depends on the kind and the value alone.
        const DiscountInput input{kind, value, QString()};
        // The first argument is the cashier's percent limit, 10 in every row; the second applies
        // to amounts.
        QCOMPARE(input.overCashierLimit(10, maxAmountMinor), over);
    }

    // The dialog opens on the cart's discount as it stands.
    void discountStartsFromTheCart()
    {
        // Without a discount in the cart the dialog starts on percent with both fields empty.
        const DiscountInput none = DiscountInput::from(std::nullopt);
        QCOMPARE(none.kind, DiscountInput::Kind::percent);
        QVERIFY(none.value.isEmpty() && none.reason.isEmpty());
        const DiscountInput percent = DiscountInput::from(DiscountDraft::ofPercent(15, QStringLiteral("ami")));
        QCOMPARE(percent.kind, DiscountInput::Kind::percent);
        QCOMPARE(percent.value, QStringLiteral("15"));
        QCOMPARE(percent.reason, QStringLiteral("ami"));
        const DiscountInput amount = DiscountInput::from(DiscountDraft::ofAmount(75050, QStringLiteral("retard")));
        QCOMPARE(amount.kind, DiscountInput::Kind::amount);
        // The amount is written back in dinars with a comma, the same form that confirm reads, so
        // it can be confirmed again unchanged.
        QCOMPARE(amount.value, QStringLiteral("750,50"));
        QVERIFY(isDiscountRemoval(discountRemovalMarker()));
        // A draft of 0 % is not taken for a removal; the marker has to be told apart from it.
        QVERIFY(!isDiscountRemoval(DiscountDraft::ofPercent(0, QStringLiteral("x"))));
    }
};

// No widgets are created here, so this main starts only a QCoreApplication. A test that needs a
// widget cannot run under it.
QTEST_GUILESS_MAIN(PosDialogRulesTest)
#include "pos_dialog_rules_test.moc"
