/*
 * Pins the wording of the stock texts: which keys the two text tables hold, and the exact strings
 * that come out for captions, quantities, unit costs, day counts, levels, errors and alerts. The
 * key lists at the top are a second copy of the tables' keys, compared with the tables themselves,
 * so a key has to change in both places. Qt Test runs the slots, feeding those with a "_data" twin
 * one row at a time by column name. They share nothing but the constant key lists, so one can run
 * alone. Strings are compared character by character, including invisible direction marks, which
 * is why expected values are built with ltrIsolate.
 */
#include "tests/support/text_table_check.h"
#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_restaurant/stock/l10n/inv_texts.h"
#include "velmora_restaurant/stock/l10n/stock_counts.h"
#include "velmora_restaurant/stock/l10n/stock_texts.h"

#include <QtTest>

#include <limits>

using namespace velmora;

namespace {

// The keys every stock screen may ask for, table by table.
const QStringList kFirstKeys =
    QStringLiteral(
        "sec_materials sec_estimate sec_recipes sec_purchases sec_counts sec_reports sec_direct hub_title "
        "settings kind_resold kind_raw kind_consumable kind_prepared kindhint_resold kindhint_raw "
        "kindhint_consumable kindhint_prepared lvl_all lvl_out lvl_low lvl_ok search empty empty_filtered "
        "add_material summary_ok min_label cost_per value_label no_cost f_kind f_name f_unit "
        "f_purchase_unit f_factor f_factor_hint f_min f_opening f_opening_price unit_g unit_kg unit_ml unit_l "
        "unit_pc unit_name_g unit_name_ml unit_name_pc qty_in_big d_waste d_count d_edit d_rules d_history "
        "d_no_moves d_deactivate d_log_note mv_OPENING mv_PURCHASE mv_ORDER mv_ORDER_RESTORE mv_ORDER_ADJUST "
        "mv_WASTE mv_COUNT mv_ADJUST mv_PRODUCE_IN mv_PRODUCE_OUT w_title w_qty w_reason w_EXPIRED w_DAMAGED "
        "w_SPILLED w_OTHER w_note c_new c_hint c_expected c_counted c_save c_note c_history c_none c_changed "
        "c_diff_value c_one_title c_leave_title c_leave_text p_title p_qty p_inputs p_add_input p_pick p_which "
        "p_none r_title r_hint "
        "r_ALL r_DELIVERY r_PICKUP r_TABLE r_per_order r_per_meal r_add r_example e_hint e_servings "
        "e_limited_by e_no_sales e_empty e_materials e_per_day e_sold_out rc_hint "
        "rc_none rc_title rc_material rc_qty rc_for rc_size rc_all_sizes rc_option rc_always rc_essential "
        "rc_add rc_per_one rc_no_materials rc_resold_link rc_hidden rc_hidden_line rc_hidden_save pu_suppliers "
        "pu_add_supplier pu_name pu_phone "
        "pu_note pu_new pu_date pu_invoice pu_supplier pu_no_supplier pu_add_line pu_qty pu_unit_purchase "
        "pu_unit_base pu_price pu_total pu_history pu_empty pu_no_suppliers rp_7 rp_30 "
        "rp_stock_value rp_waste rp_shortage rp_surplus rp_top rp_daily rp_weekly rp_margins rp_cost rp_price "
        "rp_margin rp_incomplete rp_export rp_export_failed rp_movements rp_none rp_diffs rp_value rp_qty rp_material "
        "rp_reason rp_hidden s_auto s_auto_hint s_cost_method s_avg s_last save cancel close delete retry "
        "load_failed err_plan_locked forbidden err_invalid err_network err_generic low_left out_now invalid_input")
        .split(u' ', Qt::SkipEmptyParts);
// The words are cut at spaces and empty parts are dropped, so the line breaks are free but each
// piece needs its closing space: without it, the last key of one piece and the first of the next
// would fuse into one. The order matters too, as the list is compared with the table position by
// position.
const QStringList kSecondKeys =
    QStringLiteral(
        "bc_scan_title bc_scan_hint bc_denied bc_unavailable bc_hint bc_camera bc_field bc_not_found "
        "bc_add_with bc_added_line bc_counting debt_title debt_none debt_total debt_overdue debt_remaining "
        "debt_due_on debt_paid_now debt_paid_hint debt_due_date debt_need_supplier debt_statement debt_open "
        "debt_pay inv_total inv_paid inv_remaining inv_settled inv_details inv_materials inv_payments "
        "inv_no_payments inv_pay_for inv_lines_sum inv_unit_price inv_supplier debt_amount debt_apply_to "
        "debt_oldest debt_purchase debt_payment debt_balance debt_too_much imp_open imp_title imp_bad_xlsx "
        "imp_no_xlsx_reader "
        "imp_help imp_text imp_default_kind imp_pick imp_template imp_preview imp_repreview "
        "imp_done imp_no_name_col imp_too_many imp_st_NEW imp_st_UPDATE imp_st_SAME imp_st_ERROR "
        "imp_fix imp_f_name imp_f_unit imp_f_factor imp_f_price imp_f_barcode imp_err_NAME_REQUIRED "
        "imp_err_NAME_TOO_LONG imp_err_NAME_EXISTS imp_err_KIND_INVALID imp_err_UNIT_INVALID "
        "imp_err_UNIT_REQUIRED imp_err_UNIT_MISMATCH imp_err_FACTOR_INVALID imp_err_MIN_INVALID "
        "imp_err_QTY_INVALID imp_err_PRICE_INVALID imp_err_BARCODE_INVALID imp_err_BARCODE_EXISTS "
        "imp_err_PURCHASE_UNIT_TOO_LONG imp_err_DUPLICATE_IN_FILE imp_err_MATERIAL_INACTIVE "
        "imp_err_OPENING_IGNORED imp_too_large imp_empty_sheet imp_xlsx_too_big imp_not_unicode imp_column imp_sep "
        "imp_unit_note "
        "imp_unit_min imp_unit_opening imp_unit_factor imp_changes imp_change imp_f_min imp_f_purchase_unit "
        "imp_f_opening imp_not_first_sheet imp_xlsx_unpacks_too_big imp_leave_title imp_leave_text imp_file_unreadable "
        "lg_open lg_title lg_help lg_soldout_note lg_backup lg_qty "
        "lg_out "
        "lg_run lg_done cb_title cb_hint cb_unlinked cb_title_dialog cb_item cb_size cb_qty cb_add "
        "cb_suggest cb_components cb_no_recipe cb_incomplete ro_open ro_title ro_none ro_hint ro_no_supplier "
        "ro_supplier ro_line ro_left ro_est ro_est_partial ro_r_OUT ro_r_BELOW_MIN ro_r_WILL_RUN_OUT ro_copy "
        "ro_copied ro_msg_head ro_settings ro_cover ro_cover_hint ro_lead ro_lead_hint e_st_OUT e_st_SHORT "
        "e_st_OK e_needs_order bc_label")
        .split(u' ', Qt::SkipEmptyParts);

// Copies the keys out in row order, repeats included, so that comparing the result with a key list
// also notices a key that was moved or entered twice. An empty table gives an empty list.
QStringList tableKeys(std::span<const KeyedText> table)
{
    QStringList keys;
    for (const KeyedText& row : table)
        keys.append(row.key.toString());
    return keys;
}

} // namespace

// Qt Test finds these slots through the meta-object, which is why they are private slots of a
// Q_OBJECT class. A slot named like another plus "_data" is that test's table of rows and not a
// test itself, so both must be renamed together.
class StockTextsTest : public QObject
{
    Q_OBJECT

private slots:
    // Every key in its table, in three languages with the same placeholders, and in one table only.
    void everyKeyHasItsThreeTexts()
    {
        test::verifyTextTable(invFirstTable());
        test::verifyTextTable(invSecondTable());
        // The counted phrases live apart from the two tables, so the key comparison below can't
        // see them. A new one is covered here only once it is added to this list.
        test::verifyCountWords({stock_counts::materialsOut, stock_counts::materialsLow, stock_counts::materials,
                                stock_counts::lastsDays, stock_counts::basisDays, stock_counts::days,
                                stock_counts::leadDays, stock_counts::importRows, stock_counts::importNew,
                                stock_counts::importUpdated, stock_counts::importSame, stock_counts::importErrors,
                                stock_counts::importIgnored, stock_counts::legacyItems, stock_counts::legacyMoved,
                                stock_counts::legacyHidden, stock_counts::legacyRenamed, stock_counts::comboLinks});
        // Comparing whole lists catches a missing, extra, renamed or moved key in one step. It
        // also makes the loop further down meaningful: once both lists equal their tables,
        // checking the lists against each other checks the tables.
        QCOMPARE(tableKeys(invFirstTable()), kFirstKeys);
        QCOMPARE(tableKeys(invSecondTable()), kSecondKeys);
        // Walking one list is enough, since a key shared by both tables would be met from either
        // side. The first shared key ends the test and is printed as the message.
        for (const QString& key : kFirstKeys)
            QVERIFY2(!kSecondKeys.contains(key), qPrintable(key));
    }

    void readsTheLanguageOfTheScreen()
    {
        // One InvStrings answers for both tables: "lg_qty" is a key of the second, "hub_title" of
        // the first. The value given for "q" takes the place of {q} in the text.
        QCOMPARE(InvStrings(u"en")(u"lg_qty", {{"q", "3"}}), QStringLiteral("Quantity 3"));
        // German has no texts here and reads as Arabic. Comparing the two lookups, and not a
        // literal, keeps this true when the Arabic title is reworded.
        QCOMPARE(InvStrings(u"de")(u"hub_title"), InvStrings(u"ar")(u"hub_title"));
        QCOMPARE(InvStrings(u"fr")(u"hub_title"), QStringLiteral("Stock"));
        QCOMPARE(InvStrings(u"en")(u"bc_label", {{"c", "613"}}), QStringLiteral("Barcode 613"));
        // An unknown key comes back as itself, so a missing text shows up on screen by its name
        // and not as a blank.
        QCOMPARE(InvStrings(u"en")(u"no_such_key"), QStringLiteral("no_such_key"));
        // The unit's code is put behind "unit_" to form the key. There is no "unit_box" in the
        // tables, so the key itself is returned, which the quantity row for an unknown unit relies
        // on as well.
        QCOMPARE(InvStrings(u"en").unit(u"box"), QStringLiteral("unit_box"));
        // Without a value for it, the placeholder stays in the text as written.
        QCOMPARE(InvStrings(u"en")(u"low_left"), QStringLiteral("{q} left"));
        QCOMPARE(InvStrings(u"en")(u"save"), QStringLiteral("Save"));
    }

    // A date field's caption names the form it takes, year first; inside an Arabic caption that
    // form is kept left to right.
    void dayFieldsNameTheirForm_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("caption");
        // The isolate marks are part of the Arabic captions. A plain "YYYY-MM-DD" would look the
        // same in a failure message and still not compare equal.
        const QString form = ltrIsolate(u"YYYY-MM-DD");
        // The English and French captions run left to right already and carry no marks, so plain
        // literals are expected. French also spells the form with its own letters, AAAA-MM-JJ.
        QTest::newRow("en date") << "en"
                                 << "pu_date"
                                 << "Date (YYYY-MM-DD)";
        QTest::newRow("en due date") << "en"
                                     << "debt_due_date"
                                     << "Due date (YYYY-MM-DD)";
        QTest::newRow("fr date") << "fr"
                                 << "pu_date"
                                 << "Date (AAAA-MM-JJ)";
        QTest::newRow("fr due date") << "fr"
                                     << "debt_due_date" << QStringLiteral("Échéance (AAAA-MM-JJ)");
        QTest::newRow("ar date") << "ar"
                                 << "pu_date" << QStringLiteral("التاريخ (") + form + ")";
        QTest::newRow("ar due date") << "ar"
                                     << "debt_due_date" << QStringLiteral("تاريخ الاستحقاق (") + form + ")";
    }
    void dayFieldsNameTheirForm()
    {
        QFETCH(QString, language);
        QFETCH(QString, key);
        // QTEST compares with the "caption" column of the current row, so that column needs no
        // QFETCH.
        QTEST(InvStrings(language)(key), "caption");
    }

    void showsQuantities_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<qint64>("quantity");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("expected");
        // 1500 g reaches a thousand and is shown in the big unit: 1500 / 1000 = 1,5 kg. The
        // isolate holds the number alone, with the space and unit outside it. The qint64 cast is
        // needed because a row value must have exactly its column's type, and a bare 1500 is an
        // int.
        QTest::newRow("kilograms") << "fr" << qint64(1500) << "g" << ltrIsolate(u"1,5") + " kg";
        // Under a thousand the quantity stays in its base unit. The English text has a decimal
        // comma too, as the litres row shows.
        QTest::newRow("grams") << "en" << qint64(999) << "g" << ltrIsolate(u"999") + " g";
        // Size decides the unit, not sign: -2500 ml is -2,5 L. The minus goes inside the isolate,
        // so it stays in front of the digits in right-to-left text.
        QTest::newRow("litres") << "en" << qint64(-2500) << "ml" << ltrIsolate(u"-2,5") + " L";
        QTest::newRow("pieces") << "en" << qint64(12) << "pc" << ltrIsolate(u"12") + " pcs";
        QTest::newRow("arabic") << "ar" << qint64(1500) << "g" << ltrIsolate(u"1,5") + QStringLiteral(" كغ");
        // A unit the code doesn't know is not scaled; the number is kept and the label falls back
        // to its key.
        QTest::newRow("unknown unit") << "en" << qint64(3) << "box" << ltrIsolate(u"3") + " unit_box";
    }

    void showsQuantities()
    {
        QFETCH(QString, language);
        QFETCH(qint64, quantity);
        QFETCH(QString, unit);
        QTEST(qtyText(InvStrings(language), quantity, unit), "expected");
    }

    // The cost of a kilogram, litre or piece, to the nearest minor unit, halves away from nothing.
    void showsUnitCosts_data()
    {
        QTest::addColumn<qint64>("micro");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("shownUnit");
        // Costs are in millionths of a minor unit for one gram, millilitre or piece. Grams and
        // millilitres are scaled to the big unit: 1234 x 1000 / 1000000 = 1.234 minor units,
        // rounded to 1 and shown as 0,01.
        QTest::newRow("1234 per gram") << qint64(1234) << "g"
                                       << "0,01"
                                       << "kg";
        // 500 x 1000 / 1000000 is exactly 0.5, the smallest cost per gram that still shows as
        // something. With the next row, at 0.499, it fixes the rounding point from both sides.
        QTest::newRow("half a minor per kilogram") << qint64(500) << "g"
                                                   << "0,01"
                                                   << "kg";
        // Nothing is written "0", without decimals.
        QTest::newRow("under half") << qint64(499) << "ml"
                                    << "0"
                                    << "L";
        QTest::newRow("flour at 120 DA the kilogram") << qint64(120000) << "g"
                                                      << "1,20"
                                                      << "kg";
        // Pieces have no big unit, so there is no factor of 1000: 1500000 / 1000000 = 1.5, rounded
        // to 2 minor units.
        QTest::newRow("a piece") << qint64(1500000) << "pc"
                                 << "0,02"
                                 << "pcs";
        // Unlike a quantity, which shows "unit_box", a cost in an unknown unit is labelled and
        // computed as a piece: 25 minor units, 0,25.
        QTest::newRow("any other unit is a piece") << qint64(25000000) << "box"
                                                   << "0,25"
                                                   << "pcs";
        QTest::newRow("a negative cost") << qint64(-1500) << "g"
                                         << "-0,01"
                                         << "kg";
        // Multiplying this value by 1000 first would overflow qint64, so the result has to be
        // reached another way. Divided by 1000 it is 9223372036854775.807 minor units, rounded up
        // to end in 776, hence 547,76. Thousands are parted by U+202F, a narrow no-break space,
        // swapped in here because it can't be told from a plain space in the source.
        QTest::newRow("largest per gram")
            << std::numeric_limits<qint64>::max() << "g"
            << QStringLiteral("92 233 720 368 547,76").replace(u' ', QChar(0x202F)) << "kg";
        QTest::newRow("largest per piece") << std::numeric_limits<qint64>::max() << "pc"
                                           << QStringLiteral("92 233 720 368,55").replace(u' ', QChar(0x202F)) << "pcs";
    }

    void showsUnitCosts()
    {
        QFETCH(qint64, micro);
        QFETCH(QString, unit);
        QFETCH(QString, amount);
        QFETCH(QString, shownUnit);
        // The space before "DA" is a no-break one, keeping amount and currency on one line, while
        // those around "per" are ordinary. Only the amount is isolated.
        QCOMPARE(unitCostText(InvStrings(u"en"), micro, unit),
                 ltrIsolate(amount) + QChar(QChar::Nbsp) + "DA per " + shownUnit);
    }

    // The days the estimate averages read as a sentence of their language, one day or several.
    void basisDaysRead_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("text");
        // In French the whole phrase changes with the number, "sur 1 jour" against "des 14
        // derniers jours", so swapping the noun alone would not do.
        QTest::newRow("fr one") << "fr" << 1 << "Moyenne sur " + ltrIsolate(u"1") + " jour";
        QTest::newRow("fr several") << "fr" << 14 << "Moyenne des " + ltrIsolate(u"14") + " derniers jours";
        QTest::newRow("en several") << "en" << 14 << "Average of the last " + ltrIsolate(u"14") + " days";
        // Arabic has more plural forms than one and many; 7 falls in the form for small numbers,
        // three to ten, which takes this plural of "day".
        QTest::newRow("ar few") << "ar" << 7
                                << QString::fromUtf8("متوسط آخر ") + ltrIsolate(u"7") + QString::fromUtf8(" أيام");
    }
    void basisDaysRead()
    {
        QFETCH(QString, language);
        QFETCH(int, days);
        QFETCH(QString, text);
        QCOMPARE(stock_counts::basisDays.fill(language, days), text);
    }

    // Texts that quote another screen's name do so with plain double quotes.
    void quotingTextsRead_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        // The full sentence is expected, so any rewording of these English texts has to be
        // repeated here. Curly quotes or guillemets in place of the plain ones fail the
        // comparison.
        QTest::newRow("kindhint_resold")
            << "kindhint_resold"
            << "Drinks and the like sold as they are: each sale removes one unit. Link them to an item in \"Recipes\".";
        // The adjacent literals join into one string, so each piece but the last ends in its own
        // space.
        QTest::newRow("lg_help") << "lg_help"
                                 << "Each item becomes a \"resold\" material with the same quantity and minimum, "
                                    "linked by a 1-for-1 recipe. No quantity is lost and the old history stays. The "
                                    "old counting stops so nothing is deducted twice.";
        QTest::newRow("rc_hint") << "rc_hint"
                                 << "Set the quantity of each material for one meal. You can enter it \"per 100 "
                                    "meals\".";
        QTest::newRow("rc_no_materials") << "rc_no_materials"
                                         << "Add materials first in \"Materials\".";
        QTest::newRow("r_hint") << "r_hint"
                                << "A rule for a specific order type overrides the \"all types\" rule.";
        QTest::newRow("p_none") << "p_none"
                                << "First add a material of type \"Prepared meals\".";
    }
    void quotingTextsRead()
    {
        QFETCH(QString, key);
        QFETCH(QString, text);
        QCOMPARE(InvStrings(u"en")(key), text);
    }

    void namesLevelsErrorsAndAlerts()
    {
        const InvStrings en(u"en");
        QCOMPARE(levelLabel(en, StockLevel::low), QStringLiteral("Running low"));
        QCOMPARE(levelLabel(en, StockLevel::out), QStringLiteral("Out"));
        QCOMPARE(levelLabel(en, StockLevel::ok), QStringLiteral("Enough"));
        // No error gives an empty text, so a caller can pass the state through without testing for
        // it first. QCOMPARE treats a null and an empty QString as equal.
        QCOMPARE(stockErrorText(en, StockError::none), QString());
        QCOMPARE(stockErrorText(en, StockError::network), QStringLiteral("No connection"));
        QCOMPARE(stockErrorText(en, StockError::forbidden), QStringLiteral("You do not have access to this section"));
        QCOMPARE(stockErrorText(en, StockError::invalid), QStringLiteral("Check the values entered"));
        QCOMPARE(stockErrorText(en, StockError::generic), QStringLiteral("Something went wrong"));
        // The quantity is formatted as on the screens, 1500 g becoming 1,5 kg, and then fills the
        // "{q} left" text. The material's name is not part of the result.
        QCOMPARE(alertQuantityText(en, {"Riz", "g", 1500, false}), ltrIsolate(u"1,5") + " kg left");
        // An alert for a material that is out drops the number and unit and reads the same as the
        // level's label.
        QCOMPARE(alertQuantityText(en, {"Huile", "ml", 0, true}), QStringLiteral("Out"));
    }
};

// The guiless main starts a QCoreApplication, which is enough for text; a test here that creates a
// widget would need another main. The include after it brings in the meta-object code for the
// Q_OBJECT class defined in this source file.
QTEST_GUILESS_MAIN(StockTextsTest)
#include "stock_texts_test.moc"
