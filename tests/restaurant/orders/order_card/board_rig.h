/*
 * Sets up what order cards need to run without a real server: order JSON, a fixed time, and a rig
 * that joins the orders controller to a fake platform. The handlers read `live` and `roles` when a
 * request arrives, so a test calls serve(), then refresh(), and then looks up the orders in the
 * controller. Actions set up with answerActions() edit the same `live` array, which keeps later
 * polls in step with the answer. The JSON times and the clock both start from kBoardNow, so ages
 * and countdowns are the same on each run.
 */
#pragma once

#include "tests/support/async_test.h"
#include "tests/support/board_read_apis.h"
#include "tests/support/manual_clock.h"
#include "tests/support/memory_alert_memory.h"
#include "tests/support/platform_rig.h"
#include "velmora_foundation/core/tasks/second_ticker.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/core/text/toolkit_language.h"
#include "velmora_foundation/ui/theme/vm_fonts.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_restaurant/orders/data/orders_api.h"
#include "velmora_restaurant/orders/state/new_order_tracker.h"
#include "velmora_restaurant/orders/state/orders_controller.h"

#include <QApplication>
#include <QDialog>
#include <QJsonArray>
#include <QJsonObject>

#include <chrono>
#include <memory>

namespace velmora::test {

inline const QDateTime kBoardNow = QDateTime(QDate(2026, 12, 14), QTime(12, 0), Qt::UTC);

// An order of the live poll, `secondsAgo` after it was placed.
inline QJsonObject orderJson(const QString& id, const QString& status, const QString& type = "PICKUP",
                             qint64 secondsAgo = 90)
{
    // The number is "10" plus the last two characters of the id, so "o-01" becomes "1001". The
    // totals agree with the lines: 2 × 65000 + 50000 = 180000. A test that changes the lines must
    // pass new totals itself if it relies on them.
    return {
        {"id", id},
        {"number", "10" + id.right(2)},
        {"type", type},
        {"status", status},
        {"paymentMethod", "CASH"},
        {"subtotalMinor", 180000},
        {"totalMinor", 180000},
        {"placedAt", kBoardNow.addSecs(-secondsAgo).toString(Qt::ISODate)},
        {"lines",
         QJsonArray{
             QJsonObject{
                 {"lineId", 1},
                 {"itemId", "couscous"},
                 {"name", QJsonObject{{"ar", "كسكسي باللحم"}, {"fr", "Couscous à l'agneau"}, {"en", "Lamb couscous"}}},
                 {"quantity", 2},
                 {"unitPriceMinor", 65000},
                 {"totalMinor", 130000}},
             QJsonObject{{"lineId", 2},
                         {"itemId", "chorba"},
                         {"name", QJsonObject{{"ar", "شوربة فريك"}, {"fr", "Chorba frik"}, {"en", "Chorba frik"}}},
                         {"quantity", 1},
                         {"unitPriceMinor", 50000},
                         {"totalMinor", 50000}}}}};
}

// Values in `extra` win over those already present. The merge is one level deep: a nested object
// such as "driver" is replaced whole, not combined. The caller's object stays as it was, because
// the function changes its own copy.
inline QJsonObject with(QJsonObject object, const QJsonObject& extra)
{
    for (auto it = extra.begin(); it != extra.end(); ++it)
        object.insert(it.key(), it.value());
    return object;
}

// The real orders controller over the real API client against the fake platform, which serves
// `live` as the restaurant's orders; a manual clock; the theme and language of a screen test.
struct BoardRig : PlatformRig
{
    // Members are built in this order and destroyed in reverse, so whatever another member refers
    // to must stay above it: the clock and memory before the tracker, the locale before the
    // toolkit and theme. The client and server come from the base class and exist before them all.
    ManualClock clock{kBoardNow};
    MemoryAlertMemory memory;
    NewOrderTracker tracker{memory};
    OrdersApi api{client};
    BoardReadApis reads{client};
    LocaleController locale;
    ToolkitLanguage toolkit{&locale};
    VmThemeContext theme{&locale, [] { return false; }};
    std::unique_ptr<OrdersController> orders;
    // The screen's tick of countdowns and preparation timers; tests step it with tick().
    SecondTicker ticker{clock};
    QJsonArray live;
    QStringList roles;

    explicit BoardRig(const QString& language = QStringLiteral("en"), VmBrightness brightness = VmBrightness::light,
                      QStringList roleCodes = {})
        : PlatformRig(fastTiming()), locale{language}, roles{std::move(roleCodes)}
    {
        VmFonts::load(QStringLiteral(VELMORA_FONTS_DIR));
        theme.forceBrightness(brightness);
        signIn();
        // Capturing `this` rather than a copy lets the answer reflect the roles held at the time
        // of the request.
        server.on("GET", "/organizations/mine", [this](const RecordedRequest&) {
            return FakeResponse::json(QJsonArray{QJsonObject{{"id", "r-1"},
                                                             {"displayName", "مطعم الجزائر"},
                                                             {"kind", "RESTAURANT"},
                                                             {"status", "ACTIVE"},
                                                             {"myRoles", QJsonArray::fromStringList(roles)}}});
        });
        server.on("GET", "/organizations/{id}/orders",
                  [this](const RecordedRequest&) { return FakeResponse::json(live); });
        using namespace std::chrono_literals;
        // Periods of an hour are far longer than a test, so what they time does not come due
        // meanwhile; tests poll through refresh().
        orders = std::make_unique<OrdersController>(api, reads.reads(), QString(), tracker, clock,
                                                    OrdersController::Timing{1h, 1h});
    }

    ~BoardRig()
    {
        // This body runs before the members are destroyed, so leftover dialogs go while the
        // controller, locale and theme still exist.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (qobject_cast<QDialog*>(w))
                delete w;
        }
    }

    static ApiClient::Timing fastTiming()
    {
        using namespace std::chrono_literals;
        ApiClient::Timing timing;
        timing.requestTimeout = 5s;
        timing.readRetryDelays = {5ms};
        return timing;
    }

    bool refresh()
    {
        // Turns the event loop until the refresh is done, for at most 10 seconds; false means that
        // it did not end in time.
        auto outcome = start(orders->refresh());
        return QTest::qWaitFor([&] { return outcome->done; }, 10000);
    }

    // The controller sees the new orders at its next poll, not at once.
    void serve(const QJsonArray& orders) { live = orders; }

    // Answers an action on an order with the order in `status`, and makes the next poll agree.
    void answerActions(const QString& action, const QString& status)
    {
        server.on("POST", "/orders/{id}/" + action, [this, status](const RecordedRequest& request) {
            const QString id = request.params.value("id");
            // Stays empty, and is sent as {}, when no live order has the requested id.
            QJsonObject changed;
            for (qsizetype i = 0; i < live.size(); ++i) {
                QJsonObject order = live.at(i).toObject();
                if (order.value("id").toString() == id) {
                    order.insert("status", status);
                    // `live` is updated before the answer leaves. After answerActions("accept",
                    // "ACCEPTED"), a poll that follows POST /orders/o-01/accept at once already
                    // finds o-01 accepted.
                    live.replace(i, order);
                    changed = order;
                }
            }
            return FakeResponse::json(changed);
        });
    }

    // The window (dialog, opened screen) of this class shown on the screen, if any.
    template <class D> static D* openWindow()
    {
        // A window that is closed but not yet deleted does not count, so callers can also wait for
        // one to disappear.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* d = qobject_cast<D*>(w); d && d->isVisible())
                return d;
        }
        return nullptr;
    }
};

} // namespace velmora::test
