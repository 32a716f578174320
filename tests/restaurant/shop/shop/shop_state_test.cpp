/*
 * Checks how the shop's domain values are read from JSON and written back, without a server or a
 * screen. The reading tests are tables: each row pairs a JSON text with a function that edits a
 * default-constructed value into the expected result, so a row states only what differs from the
 * defaults. Wrong kinds have a table of their own, where decoding must throw instead of returning
 * a state. The remaining tests cover the JSON written for rules and closures, the refusal of texts
 * in today's figures, and the codes and labels of pause reasons.
 */
#include "velmora_foundation/core/json/json_read_error.h"
#include "velmora_restaurant/shop/domain/auto_accept.h"
#include "velmora_restaurant/shop/domain/closure.h"
#include "velmora_restaurant/shop/domain/pause_reason.h"
#include "velmora_restaurant/shop/domain/shop_state.h"
#include "velmora_restaurant/shop/domain/today_summary.h"
#include "velmora_restaurant/shop/l10n/shop_texts.h"

#include <QJsonDocument>
#include <QtTest>

#include <functional>

using namespace velmora;

namespace {

// Decoding takes the current time as an argument. This fixed instant, 10:00 UTC, lets the rows for
// a pause without a usable end expect an exact value whatever the clock says.
const QDateTime kDecodedAt{QDate(2026, 12, 14), QTime(10, 0), Qt::UTC};

// A malformed fixture aborts the run: otherwise it would turn into an empty object and could pass
// as a state full of defaults. Valid JSON whose root is not an object is not caught and gives an
// empty object.
QJsonObject shopStateParse(const char* json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray(json), &error);
    if (error.error != QJsonParseError::NoError)
        qFatal("bad fixture %s", json);
    return document.object();
}

using StateEdit = std::function<void(ShopState&)>;
using SummaryEdit = std::function<void(TodaySummary&)>;

} // namespace

// Test columns store their values in a QVariant, which needs the function types registered. The
// macro has to stand at global scope, after the aliases and before addColumn and QFETCH use them.
Q_DECLARE_METATYPE(StateEdit)
Q_DECLARE_METATYPE(SummaryEdit)

class ShopStateTest : public QObject
{
    Q_OBJECT

private slots:
    // Each answer against the defaults with the listed changes.
    void readsShopState_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<StateEdit>("edit");
        // For rows whose answer must decode to exactly the defaults.
        const auto same = [](ShopState&) {};
        QTest::newRow("empty: open, nothing set") << QByteArray("{}") << StateEdit(same);
        // An explicit null counts as a missing member whatever kind the member has, while a value
        // of the wrong kind can fail the whole state.
        QTest::newRow("nulls read as absent")
            << QByteArray(R"({"acceptingOrders":null,"blockedBy":null,"closures":null,"prepMinutes":null,
                              "autoAccept":null,"image":null,"pause":null})")
            << StateEdit(same);
        // The edit has nothing for "receiving" or "holiday": their presence must not make decoding
        // fail or the result differ.
        QTest::newRow("switches and texts")
            << QByteArray(R"({"acceptingOrders":false,"autoPaused":true,"blockedBy":"SWITCHED_OFF",
                              "openUntil":"23:00","image":"logo.png","coverImage":"cover.webp",
                              "receiving":false,"holiday":"ignored"})")
            << StateEdit([](ShopState& s) {
                   s.acceptingOrders = false;
                   s.autoPaused = true;
                   s.blockedBy = "SWITCHED_OFF";
                   s.openUntil = "23:00";
                   s.image = "logo.png";
                   s.coverImage = "cover.webp";
               });
        QTest::newRow("unknown blockedBy kept as received")
            << QByteArray(R"({"blockedBy":"MAINTENANCE"})")
            << StateEdit([](ShopState& s) { s.blockedBy = "MAINTENANCE"; });
        // The answer carries a reason, but the expected pause is built from its end alone.
        QTest::newRow("pause with its end")
            << QByteArray(R"({"pause":{"until":"2026-12-14T11:30:00Z","reason":"BREAK"}})")
            << StateEdit([](ShopState& s) { s.pause = Pause{QDateTime(QDate(2026, 12, 14), QTime(11, 30), Qt::UTC)}; });
        // An empty object still means the shop is paused. With no end given, until becomes the
        // decoding time, 10:00, rather than an invalid date.
        QTest::newRow("pause without an end ends at decoding")
            << QByteArray(R"({"pause":{}})") << StateEdit([](ShopState& s) { s.pause = Pause{kDecodedAt}; });
        QTest::newRow("pause with an unreadable end ends at decoding")
            << QByteArray(R"({"pause":{"until":"soon"}})")
            << StateEdit([](ShopState& s) { s.pause = Pause{kDecodedAt}; });
        // Only an object makes a pause. A text is read as no pause and does not throw, unlike a
        // text given for closures.
        QTest::newRow("pause as a text: none") << QByteArray(R"({"pause":"2026-12-14T11:30:00Z"})") << StateEdit(same);
        QTest::newRow("busy mode without extra minutes") << QByteArray(R"({"rush":{"until":"2026-12-14T12:00:00Z"}})")
                                                         << StateEdit([](ShopState& s) { s.rush = Rush{0}; });
        // Minutes are cut, not rounded: 15.7 gives 15, where rounding would give 16.
        QTest::newRow("busy mode, fractional minutes")
            << QByteArray(R"({"rush":{"extraMinutes":15.7}})") << StateEdit([](ShopState& s) { s.rush = Rush{15}; });
        QTest::newRow("hours kept, closures in order")
            << QByteArray(R"({"openingHours":[{"daily":{"from":"09:00","to":"23:00"},"weekdays":[1,2]}],
                              "closures":[{"from":"2026-12-24","to":"2026-12-26","reason":"Aïd"},{"from":"2027-01-01"}]})")
            << StateEdit([](ShopState& s) {
                   // Opening hours stay as the JSON received, while closures become typed values.
                   // A closure without "to" gets an empty text, and one without "reason" gets no
                   // reason at all.
                   s.openingHours =
                       QJsonArray{shopStateParse(R"({"daily":{"from":"09:00","to":"23:00"},"weekdays":[1,2]})")};
                   s.closures = {Closure{"2026-12-24", "2026-12-26", QString::fromUtf8("Aïd")},
                                 Closure{"2027-01-01", "", std::nullopt}};
               });
        // 14.6 becomes 14, and the number 12 among the categories becomes the text "12" instead of
        // being dropped or refused.
        QTest::newRow("numbers truncated, categories as text")
            << QByteArray(R"({"prepMinutes":14.6,"deliveryMinutes":35,"minOrderMinor":150000,
                              "categories":["Pizza",12,"Tacos"]})")
            << StateEdit([](ShopState& s) {
                   s.prepMinutes = 14;
                   s.deliveryMinutes = 35;
                   s.minOrderMinor = 150000;
                   s.categories = {"Pizza", "12", "Tacos"};
               });
        QTest::newRow("auto-accept rules")
            << QByteArray(R"({"autoAccept":{"enabled":true,"maxOrderMinor":500000,"maxActiveOrders":4.9,
                              "prepMinutes":25,"types":["PICKUP","DELIVERY"]}})")
            << StateEdit([](ShopState& s) {
                   s.autoAccept = AutoAccept{true, 500000, 4, 25, {"PICKUP", "DELIVERY"}};
               });
        // An empty list that was sent replaces the default PICKUP, whereas a missing list keeps
        // it. The text "true" does not switch the rules on, and does not throw either.
        QTest::newRow("auto-accept: empty types stay empty, text true is false")
            << QByteArray(R"({"autoAccept":{"enabled":"true","types":[]}})")
            << StateEdit([](ShopState& s) { s.autoAccept.types.clear(); });
        QTest::newRow("auto-accept as a number: defaults") << QByteArray(R"({"autoAccept":3})") << StateEdit(same);
    }

    void readsShopState()
    {
        QFETCH(QByteArray, json);
        QFETCH(StateEdit, edit);
        ShopState expected;
        edit(expected);
        const ShopState state = ShopState::fromJson(shopStateParse(json.constData()), kDecodedAt);
        // The parts are compared before the whole because a failed QCOMPARE can show both values,
        // while the final QVERIFY only says that the states differ. This check also returns on a
        // mismatch, so both pauses exist when their ends are compared.
        QCOMPARE(state.pause.has_value(), expected.pause.has_value());
        if (state.pause)
            QCOMPARE(state.pause->until, expected.pause->until);
        QCOMPARE(state.autoAccept.types, expected.autoAccept.types);
        QCOMPARE(state.categories, expected.categories);
        QVERIFY(state == expected);
    }

    // Spells out the default values. The table above compares against a default-constructed state,
    // so a default changed in both places would go unnoticed there.
    void defaultsAreOpenWithDefaultRules()
    {
        const ShopState state = ShopState::fromJson({}, kDecodedAt);
        QVERIFY(state.acceptingOrders);
        QVERIFY(!state.blockedBy && !state.pause && !state.rush && !state.prepMinutes && !state.image);
        QCOMPARE(state.autoAccept.enabled, false);
        QCOMPARE(state.autoAccept.prepMinutes, 20);
        QCOMPARE(state.autoAccept.types, QStringList{"PICKUP"});
        QVERIFY(!state.autoAccept.maxOrderMinor && !state.autoAccept.maxActiveOrders);
    }

    void wrongKindsFailTheWholeState_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("prepMinutes as text") << QByteArray(R"({"prepMinutes":"14"})");
        QTest::newRow("accepting as text") << QByteArray(R"({"acceptingOrders":"yes"})");
        QTest::newRow("blockedBy as number") << QByteArray(R"({"blockedBy":1})");
        QTest::newRow("openingHours not a list") << QByteArray(R"({"openingHours":{}})");
        QTest::newRow("closures not a list") << QByteArray(R"({"closures":"none"})");
        QTest::newRow("closure not an object") << QByteArray(R"({"closures":["2026-12-24"]})");
        QTest::newRow("closure day as number") << QByteArray(R"({"closures":[{"from":20261224}]})");
        QTest::newRow("categories not a list") << QByteArray(R"({"categories":"Pizza"})");
        // A wrong kind inside a nested object fails the whole state too, not just the busy mode.
        QTest::newRow("extra minutes as text") << QByteArray(R"({"rush":{"extraMinutes":"10"}})");
        QTest::newRow("rule limit as text") << QByteArray(R"({"autoAccept":{"maxOrderMinor":"5000"}})");
    }

    void wrongKindsFailTheWholeState()
    {
        QFETCH(QByteArray, json);
        // The exception can only come from decoding, since a bad fixture aborts instead of
        // throwing.
        QVERIFY_THROWS_EXCEPTION(JsonReadError, ShopState::fromJson(shopStateParse(json.constData()), kDecodedAt));
    }

    void writesRulesAndClosures()
    {
        // Limits that are not set are written as null rather than left out.
        QCOMPARE(AutoAccept{}.toJson(), shopStateParse(R"({"enabled":false,"maxOrderMinor":null,"maxActiveOrders":null,
                                                 "prepMinutes":20,"types":["PICKUP"]})"));
        const AutoAccept rules{true, 300000, 5, 15, {"TABLE"}};
        QCOMPARE(rules.toJson(), shopStateParse(R"({"enabled":true,"maxOrderMinor":300000,"maxActiveOrders":5,
                                           "prepMinutes":15,"types":["TABLE"]})"));
        QCOMPARE(AutoAccept::fromJson(rules.toJson()), rules);

        // A null reason is left out of the JSON just as an absent one is. The parentheses around
        // the closure are needed because the macro would otherwise split its arguments at the
        // commas between the braces.
        QCOMPARE((Closure{"2026-12-24", "2026-12-26", QString()}).toJson(),
                 shopStateParse(R"({"from":"2026-12-24","to":"2026-12-26"})"));
        QCOMPARE((Closure{"2026-12-24", "2026-12-24", std::nullopt}).toJson(),
                 shopStateParse(R"({"from":"2026-12-24","to":"2026-12-24"})"));
        QCOMPARE((Closure{"2027-01-01", "2027-01-02", QStringLiteral("Inventaire")}).toJson(),
                 shopStateParse(R"({"from":"2027-01-01","to":"2027-01-02","reason":"Inventaire"})"));
    }

    void readsTodaySummary_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<SummaryEdit>("edit");
        QTest::newRow("empty") << QByteArray("{}") << SummaryEdit([](TodaySummary&) {});
        // 12.9 percent is cut to 12, and the whole number 4 is read as the rating 4.0. Yesterday's
        // sales and the rating count have no expected counterpart.
        QTest::newRow("every figure")
            << QByteArray(R"({"salesMinor":4567800,"changePercent":12.9,"ordersCount":37,"avgPrepMinutes":18,
                              "rating":4,"yesterdaySalesMinor":4000000,"ratingCount":9})")
            << SummaryEdit([](TodaySummary& t) {
                   t.salesMinor = 4567800;
                   t.changePercent = 12;
                   t.ordersCount = 37;
                   t.avgPrepMinutes = 18;
                   t.rating = 4.0;
               });
        // Cutting goes towards zero, so -0.5 gives 0 and not -1. Zero preparation minutes is a
        // real figure and is kept.
        QTest::newRow("small drop truncates to 0, zero prep stays")
            << QByteArray(R"({"changePercent":-0.5,"avgPrepMinutes":0})") << SummaryEdit([](TodaySummary& t) {
                   t.changePercent = 0;
                   t.avgPrepMinutes = 0;
               });
        // -1 leaves the preparation time at its default, as if it had not been sent. The rating
        // keeps its fraction, unlike the percentage.
        QTest::newRow("negative prep is none") << QByteArray(R"({"avgPrepMinutes":-1,"rating":4.35})")
                                               << SummaryEdit([](TodaySummary& t) { t.rating = 4.35; });
    }

    void readsTodaySummary()
    {
        QFETCH(QByteArray, json);
        QFETCH(SummaryEdit, edit);
        TodaySummary expected;
        edit(expected);
        QCOMPARE(TodaySummary::fromJson(shopStateParse(json.constData())), expected);
    }

    void todayRefusesTexts()
    {
        QVERIFY_THROWS_EXCEPTION(JsonReadError, TodaySummary::fromJson(shopStateParse(R"({"salesMinor":"100"})")));
        QVERIFY_THROWS_EXCEPTION(JsonReadError, TodaySummary::fromJson(shopStateParse(R"({"rating":"4.5"})")));
    }

    void pauseReasonsTravelAsCodes()
    {
        QStringList codes;
        // Each reason must survive the trip to its code and back and have a French label, so a
        // reason added without a label fails here.
        for (const PauseReason reason : choiceValues<PauseReason>()) {
            codes.append(toCode(reason));
            QCOMPARE(fromCode<PauseReason>(toCode(reason)), reason);
            QVERIFY(!label(reason, u"fr").isEmpty());
        }
        // Pins the codes and their order: adding, removing, renaming or reordering a reason breaks
        // this line.
        QCOMPARE(codes, (QStringList{"BREAK", "NO_STOCK", "TECHNICAL", "OTHER"}));
        // Codes are matched with their case, and an unknown one gives no value instead of falling
        // back to OTHER.
        QCOMPARE(fromCode<PauseReason>(u"break"), std::nullopt);
        QCOMPARE(label(PauseReason::noStock, u"en"), QStringLiteral("Out of ingredients"));
        QCOMPARE(label(PauseReason::breakTime, u"fr"), QStringLiteral("Pause"));
        QCOMPARE(label(PauseReason::other, u"ar"), QString::fromUtf8("سبب آخر"));
    }
};

// Runs on a QCoreApplication, so the test needs no display, but no widget can be created in it.
QTEST_GUILESS_MAIN(ShopStateTest)
#include "shop_state_test.moc"
