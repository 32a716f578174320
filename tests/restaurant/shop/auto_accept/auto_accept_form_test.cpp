/*
 * Checks the step between the texts of the auto-accept form and the rules sent to the platform, in
 * both directions. A table of inputs fixes which texts are read, at which limits they are refused,
 * and that a single bad field refuses the whole form. Rules turned into a form must read back
 * equal. The last test covers the merge of three sets of rules: those drawn, those edited and
 * those the platform holds now.
 */
#include "velmora_restaurant/shop/domain/auto_accept_form.h"

#include <QtTest>

using namespace velmora;

// QtTest stores the values of a data row by their registered type, so both types need this before
// a column or QFETCH uses them.
Q_DECLARE_METATYPE(velmora::AutoAccept)
Q_DECLARE_METATYPE(std::optional<velmora::AutoAccept>)

class AutoAcceptFormTest : public QObject
{
    Q_OBJECT

private slots:
    void fields_data()
    {
        QTest::addColumn<QString>("maxOrder");
        QTest::addColumn<QString>("maxActive");
        QTest::addColumn<QString>("prep");
        QTest::addColumn<QStringList>("types");
        QTest::addColumn<std::optional<AutoAccept>>("rules");
        const QStringList pickup{"PICKUP"};
        // Builds the expected rules with the switch off, as fields() builds its form. Amounts are
        // in hundredths: 12,5 is 1250.
        const auto rules = [](std::optional<qint64> amount, std::optional<int> active, int prep,
                              QStringList types = {"PICKUP"}) {
            return std::optional(AutoAccept{false, amount, active, prep, types});
        };
        // An empty optional is the expected result wherever the form as a whole is refused.
        const std::optional<AutoAccept> refused;
        // An empty limit, or one of spaces only, means no limit and is not an error.
        QTest::newRow("empty limits") << ""
                                      << "  "
                                      << "20" << pickup << rules(std::nullopt, std::nullopt, 20);
        // One decimal digit counts as tenths: 12,5 is 12.50 and gives 1250, not 1205.
        QTest::newRow("comma centimes") << "12,5"
                                        << ""
                                        << "20" << pickup << rules(1250, std::nullopt, 20);
        // Spaces are dropped inside the number as well as around it: 1500 becomes 150000.
        QTest::newRow("spaced thousands") << " 1 500 "
                                          << ""
                                          << "20" << pickup << rules(150000, std::nullopt, 20);
        // The ceiling itself is allowed; the next row goes over it by a single hundredth,
        // 100000001 against 100000000.
        QTest::newRow("ceiling") << "1000000"
                                 << ""
                                 << "20" << pickup << rules(100000000, std::nullopt, 20);
        QTest::newRow("above the ceiling") << "1000000,01"
                                           << ""
                                           << "20" << pickup << refused;
        // A third decimal is refused, not rounded or cut off.
        QTest::newRow("three decimals") << "12.345"
                                        << ""
                                        << "20" << pickup << refused;
        QTest::newRow("not an amount") << "douze"
                                       << ""
                                       << "20" << pickup << refused;
        // Two accepted bounds in one row: 100 orders in progress is the highest count, and 1
        // stands in the prep column as its lowest value.
        QTest::newRow("in progress 1 and 100") << ""
                                               << "100"
                                               << "1" << pickup << rules(std::nullopt, 100, 1);
        // Zero does not stand for "no limit"; only an empty field does.
        QTest::newRow("in progress 0") << ""
                                       << "0"
                                       << "20" << pickup << refused;
        QTest::newRow("in progress 101") << ""
                                         << "101"
                                         << "20" << pickup << refused;
        QTest::newRow("in progress not whole") << ""
                                               << "2.5"
                                               << "20" << pickup << refused;
        // The highest prep time, which also shows that the spaces around it are ignored.
        QTest::newRow("prep 240") << ""
                                  << ""
                                  << " 240 " << pickup << rules(std::nullopt, std::nullopt, 240);
        QTest::newRow("prep 0") << ""
                                << ""
                                << "0" << pickup << refused;
        QTest::newRow("prep 241") << ""
                                  << ""
                                  << "241" << pickup << refused;
        // Unlike the two limits, the prep time must be given.
        QTest::newRow("prep empty") << ""
                                    << ""
                                    << "" << pickup << refused;
        QTest::newRow("prep signed") << ""
                                     << ""
                                     << "-5" << pickup << refused;
        QTest::newRow("no type") << ""
                                 << ""
                                 << "20" << QStringList() << refused;
        // Unknown types are dropped before the check for at least one type, so this row ends up
        // like the one without types.
        QTest::newRow("only unknown types") << ""
                                            << ""
                                            << "20" << QStringList{"DRIVE"} << refused;
        QTest::newRow("types in the fixed order, unknown dropped")
            << ""
            << ""
            << "20" << QStringList{"DELIVERY", "DRIVE", "PICKUP"}
            << rules(std::nullopt, std::nullopt, 20, {"PICKUP", "DELIVERY"});
    }
    void fields()
    {
        QFETCH(QString, maxOrder);
        QFETCH(QString, maxActive);
        QFETCH(QString, prep);
        QFETCH(QStringList, types);
        QFETCH(std::optional<AutoAccept>, rules);
        const AutoAcceptForm form{false, maxOrder, maxActive, prep, types};
        QCOMPARE(form.rules(), rules);
        // The switch is checked by nothing but itself.
        AutoAcceptForm on = form;
        on.enabled = true;
        // Only whether there are rules is compared: the rules of `on` carry the switch on, so they
        // could not equal the expected ones.
        QCOMPARE(on.rules().has_value(), rules.has_value());
    }

    void formOfRulesReadsBackUnchanged_data()
    {
        QTest::addColumn<AutoAccept>("rules");
        QTest::addColumn<QString>("maxOrder");
        // Hundredths are written with a comma and two digits, 1250 as 12,50; the next row shows a
        // whole amount without decimals or grouping, 120000 as 1200.
        QTest::newRow("centimes") << AutoAccept{true, 1250, 4, 15, {"TABLE"}} << "12,50";
        QTest::newRow("whole dinars") << AutoAccept{false, 120000, std::nullopt, 30, {"PICKUP", "DELIVERY"}} << "1200";
        // Default rules have to form a valid form too: at least one type and a prep time within
        // range, or they would not read back.
        QTest::newRow("no limits") << AutoAccept{} << "";
    }
    void formOfRulesReadsBackUnchanged()
    {
        QFETCH(AutoAccept, rules);
        QFETCH(QString, maxOrder);
        const AutoAcceptForm form = AutoAcceptForm::of(rules);
        QCOMPARE(form.maxOrder, maxOrder);
        QCOMPARE(form.rules(), std::optional(rules));
    }

    // Each value the user left as drawn takes the platform's current one.
    void mergeKeepsRulesChangedElsewhere()
    {
        const AutoAccept drawn{false, std::nullopt, std::nullopt, 20, {"DELIVERY", "PICKUP"}};
        const AutoAccept current{true, 5000, 6, 25, {"TABLE"}};
        AutoAccept edited = drawn;
        // The same types in another order. This must not count as an edit, so the merge below
        // still takes TABLE from the platform.
        edited.types = orderedTypes(drawn.types);
        // Prep is the one real edit so far: 30 differs from the drawn 20 and so wins over the
        // platform's 25.
        edited.prepMinutes = 30;
        QCOMPARE(mergedRules(drawn, edited, current), (AutoAccept{true, 5000, 6, 30, {"TABLE"}}));
        edited.maxActiveOrders = 3;
        // Now the set itself differs from the drawn one. It replaces the platform's types whole;
        // TABLE is not added to it.
        edited.types = {"PICKUP"};
        QCOMPARE(mergedRules(drawn, edited, current), (AutoAccept{true, 5000, 3, 30, {"PICKUP"}}));
    }
};

QTEST_GUILESS_MAIN(AutoAcceptFormTest)
#include "auto_accept_form_test.moc"
