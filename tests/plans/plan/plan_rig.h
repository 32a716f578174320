/*
 * Builds plan answers as JSON around one fixed time and feeds them through a fake server to a real
 * PlanApi and PlanController. A test picks paidPlan() or freePlan(), edits the copy if it needs
 * to, and passes it to load(), which sets the server's answer, starts the controller and waits for
 * the plan. Screens are then built on the rig's controller and locale, so the rig has to outlive
 * them.
 */
#pragma once

#include "tests/support/async_test.h"
#include "tests/support/manual_clock.h"
#include "tests/support/platform_rig.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/core/text/toolkit_language.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_plans/data/plan_api.h"
#include "velmora_plans/state/plan_controller.h"

#include <QJsonArray>
#include <QtTest>

#include <chrono>
#include <memory>

namespace velmora::test {

using namespace std::chrono_literals;

inline const QDateTime kPlanNow = QDateTime(QDate(2027, 3, 1), QTime(10, 0), Qt::UTC);

// Converts to UTC first, so the text ends in Z: 21 days after kPlanNow is 2027-03-22T10:00:00Z.
inline QString planTime(const QDateTime& t)
{
    return t.toUTC().toString(Qt::ISODate);
}

// Amounts are in hundredths of a dinar: 1000000 is shown as 10 000 DA. A gift of 0 makes the page
// say that the first-payment gift is gone.
inline QJsonArray planOffers(qint64 firstGiftMinor)
{
    return {QJsonObject{{"code", "FREE"}}, QJsonObject{{"code", "PLAN_10000"}, {"minPaymentMinor", 1000000}},
            QJsonObject{{"code", "PLAN_20000"}, {"minPaymentMinor", 2000000}, {"firstGiftMinor", firstGiftMinor}}};
}

inline const QJsonArray kPaidFeatures{"TABLES", "POS", "KITCHEN", "STAFF", "REPORTS", "INVENTORY", "SCHEDULING"};

// A paid plan locking in three weeks, with gifts and payments.
inline QJsonObject paidPlan(const QDateTime& kPlanNow = velmora::test::kPlanNow)
{
    // The parameter hides the constant of the same name, so another time moves all the dates
    // together. The two gifts add up to giftMinor: 120000 + 200000 = 320000.
    return {
        {"enabled", true},
        {"applies", true},
        {"plan", "PAID"},
        {"featuresOpen", true},
        {"openUntil", planTime(kPlanNow.addDays(21))},
        {"paidUntil", planTime(kPlanNow.addDays(21))},
        {"balanceMinor", 845000},
        {"giftMinor", 320000},
        {"gifts", QJsonArray{QJsonObject{{"remainingMinor", 120000}, {"expiresAt", planTime(kPlanNow.addDays(10))}},
                             QJsonObject{{"remainingMinor", 200000}, {"expiresAt", planTime(kPlanNow.addDays(300))}}}},
        {"paidFeatures", kPaidFeatures},
        {"lockedFeatures", QJsonArray{}},
        {"offers", planOffers(0)},
        {"trial", QJsonObject{{"available", false}}},
        {"payments",
         QJsonArray{
             QJsonObject{{"amountMinor", 2000000}, {"paidAt", planTime(kPlanNow.addYears(-2))}},
             QJsonObject{{"amountMinor", 150000}, {"paidAt", planTime(kPlanNow.addDays(-90))}, {"reversed", true}}}}};
}

// The free plan: its paid features locked, a trial to take.
inline QJsonObject freePlan()
{
    // SCHEDULING is among the paid features but not the locked ones, so a test can tell the two
    // lists apart.
    return {{"enabled", true},
            {"applies", true},
            {"plan", "FREE"},
            {"featuresOpen", false},
            {"paidFeatures", kPaidFeatures},
            {"lockedFeatures", QJsonArray{"TABLES", "POS", "KITCHEN", "STAFF", "REPORTS", "INVENTORY"}},
            {"offers", planOffers(1000000)},
            {"trial", QJsonObject{{"available", true}, {"days", 30}}}};
}

// A plan controller of restaurant "r1" over the real client and the fake platform, in one language
// and brightness, its clock at kPlanNow.
struct PlanRig : PlatformRig
{
    LocaleController locale;
    ToolkitLanguage toolkit{&locale};
    VmThemeContext theme{&locale, [] { return false; }};
    PlanApi api{client};
    ManualClock clock{kPlanNow};
    // Declared last, so it is destroyed first, before the api its reader points to.
    std::unique_ptr<PlanController> plan;

    explicit PlanRig(const QString& language = "en", VmBrightness brightness = VmBrightness::light)
        : PlatformRig(ApiClient::Timing{2s, 5s, {10ms, 10ms}}), locale(language)
    {
        theme.forceBrightness(brightness);
        signIn();
        PlanApi* plans = &api;
        plan = std::make_unique<PlanController>([plans] { return plans->plan(QStringLiteral("r1")); }, clock);
    }

    // Changes what the server says next; the controller learns of it at its next read.
    void answer(const QJsonObject& json) { server.on("GET", "/organizations/r1/plan", FakeResponse::json(json)); }

    // Loads `json` as the plan.
    void load(const QJsonObject& json)
    {
        // The answer must be in place before start() sends the request.
        answer(json);
        plan->start();
        // On a second load the earlier plan may still be there, so a value alone does not prove
        // that the new answer has arrived.
        QTRY_VERIFY(plan->plan().has_value() && !plan->loading());
    }
};

} // namespace velmora::test
