/*
 * Answers the settings page's requests from two JSON values held in memory, one for the settings
 * and one for the menu items. The handlers set up in the constructor read those values at the
 * moment of each request, so a change made by a PUT or directly by a test appears in the next GET.
 * Requests pass through the real API classes and client, and the fake server records them for
 * tests to inspect. A test can replace a handler to play a refusal, and the held values then stay
 * as they were.
 */
#pragma once

#include "tests/support/manual_clock.h"
#include "tests/support/platform_rig.h"
#include "velmora_restaurant/kitchen/data/kitchen_api.h"
#include "velmora_restaurant/kitchen/data/kitchen_settings_api.h"
#include "velmora_restaurant/kitchen/state/kitchen_controller.h"

#include <QJsonArray>
#include <QJsonObject>

#include <chrono>

namespace velmora::test {

// The fake platform keeping the counter and kitchen settings of one restaurant as the platform
// does: the settings call writes the whole flat object over what it holds, the numbering call only
// the numbering. Tests change `stored` to play another machine. It also keeps the menu items'
// stations, which the kitchen display's controller (not polling) loads and changes.
struct KitchenSettingsRig : PlatformRig
{
    // Handlers are registered under paths with {org}, while recorded requests are looked up under
    // the real path with r-1.
    static constexpr const char* settingsPath = "/organizations/{org}/kitchen/settings";
    static constexpr const char* numberingPath = "/organizations/{org}/kitchen/numbering";
    // Where the requests for restaurant r-1 go.
    static constexpr const char* settingsOfR1 = "/organizations/r-1/kitchen/settings";
    static constexpr const char* numberingOfR1 = "/organizations/r-1/kitchen/numbering";
    static constexpr const char* ticketsOfR1 = "/organizations/r-1/kitchen/tickets";
    static constexpr const char* stationsPath = "/organizations/{org}/kitchen/items/stations";

    KitchenSettingsApi api{client};
    KitchenApi kitchenApi{client};
    ManualClock clock;
    // Declared after kitchenApi and clock because it is built from them, and members are built in
    // order of declaration.
    KitchenController kitchen{kitchenApi, "r-1", clock};
    // Chorba has no station and citronnade has one, which covers both cases. Citronnade must stay
    // last, since tests reach it with last().
    QJsonArray items{
        QJsonObject{{"id", "chorba"}, {"name", QJsonObject{{"ar", "شوربة"}, {"fr", "Chorba"}}}, {"category", "Soupes"}},
        QJsonObject{{"id", "citronnade"},
                    {"name", QJsonObject{{"ar", "ليموناضة"}, {"fr", "Citronnade"}}},
                    {"category", "Boissons"},
                    {"station", "DRINKS"}},
    };
    // Tests compare against these starting values, such as 9 warning minutes and the footer
    // "Merci"; changing one here means changing them there.
    QJsonObject stored{
        {"settings", QJsonObject{{"maxCashierDiscountPercent", 15},
                                 {"maxCashierDiscountAmountMinor", 12550},
                                 {"kitchenCapacity", 6},
                                 {"baseMinutes", 15},
                                 {"warnMinutes", 9},
                                 {"lateMinutes", 20},
                                 {"maxConcurrentOnline", 0},
                                 {"copies", QJsonObject{{"sale", 1}, {"kitchen", 2}, {"delivery", 1}}},
                                 {"showLogo", false},
                                 {"footer", "Merci"},
                                 {"groupSimilarItems", false}}},
        {"numbering", QJsonObject{{"reset", "DAILY"}, {"dayStartHour", 4}}},
        {"kitchenMode", "KDS"},
        {"notifyWaiterReady", true},
    };

    static ApiClient::Timing timing()
    {
        ApiClient::Timing timing;
        timing.requestTimeout = std::chrono::seconds(3);
        // Delays of 5 ms let a failing read use up its retries quickly.
        timing.readRetryDelays = {std::chrono::milliseconds(5), std::chrono::milliseconds(5)};
        return timing;
    }

    KitchenSettingsRig() : PlatformRig(timing())
    {
        signIn();
        server.on("GET", settingsPath, [this](const RecordedRequest&) { return FakeResponse::json(stored); });
        server.on("PUT", settingsPath, [this](const RecordedRequest& r) {
            QJsonObject flat = r.object();
            // These two keys sit beside "settings" in the stored object, so they are taken out
            // before the rest is stored as the settings. A key absent from the body is removed
            // from `stored` too, because inserting an undefined value erases it.
            stored.insert("kitchenMode", flat.take("kitchenMode"));
            stored.insert("notifyWaiterReady", flat.take("notifyWaiterReady"));
            stored.insert("settings", flat);
            return FakeResponse::json(stored);
        });
        server.on("GET", "/organizations/{org}/kitchen/tickets",
                  FakeResponse::json(QJsonObject{{"tickets", QJsonArray{}}}));
        server.on("GET", "/organizations/{org}/kitchen/items", [this](const RecordedRequest&) {
            return FakeResponse::json(QJsonObject{{"items", items}});
        });
        server.on("PUT", stationsPath, [this](const RecordedRequest& r) {
            const QJsonArray ids = r.object().value("itemIds").toArray();
            // QJsonValueRef refers to the array's own element, but toObject gives a copy, so the
            // changed copy has to be assigned back. Items whose id is not listed are written back
            // unchanged.
            for (QJsonValueRef item : items) {
                QJsonObject moved = item.toObject();
                if (ids.contains(moved.value("id")))
                    moved.insert("station", r.object().value("station"));
                item = moved;
            }
            return FakeResponse::json(QJsonObject{});
        });
        server.on("PUT", numberingPath, [this](const RecordedRequest& r) {
            QJsonObject numbering = stored.value("numbering").toObject();
            // Only the reset rule is replaced, so the day's starting hour, 4, survives a switch to
            // CONTINUOUS.
            numbering.insert("reset", r.object().value("reset"));
            stored.insert("numbering", numbering);
            return FakeResponse::json(stored);
        });
    }

    void setStored(const char* key, const QJsonValue& value)
    {
        // Nested JSON objects are copied out, changed and put back. No request is sent, so a page
        // sees the new value only at its next read. The key must be one inside "settings", not
        // kitchenMode or numbering.
        QJsonObject settings = stored.value("settings").toObject();
        settings.insert(key, value);
        stored.insert("settings", settings);
    }

    QJsonObject lastSettingsPut() const
    {
        const auto puts = server.requests("PUT", settingsOfR1);
        // With no PUT yet the object is empty, and a number read from it would be 0.
        return puts.isEmpty() ? QJsonObject() : puts.last().object();
    }
};

} // namespace velmora::test
