#pragma once

#include "tests/support/platform_rig.h"
#include "velmora_restaurant/counter/data/pos_api.h"

#include <QJsonObject>

#include <chrono>

namespace velmora::test {

// The fake platform keeping the counter and kitchen settings of one restaurant as the platform
// does: the settings call writes the whole flat object over what it holds, the numbering call only
// the numbering. Tests change `stored` to play another machine.
struct KitchenSettingsRig : PlatformRig
{
    static constexpr const char* settingsPath = "/organizations/{org}/kitchen/settings";
    static constexpr const char* numberingPath = "/organizations/{org}/kitchen/numbering";
    // Where the requests for restaurant r-1 go.
    static constexpr const char* settingsOfR1 = "/organizations/r-1/kitchen/settings";
    static constexpr const char* numberingOfR1 = "/organizations/r-1/kitchen/numbering";

    PosApi api{client};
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
        timing.readRetryDelays = {std::chrono::milliseconds(5), std::chrono::milliseconds(5)};
        return timing;
    }

    KitchenSettingsRig() : PlatformRig(timing())
    {
        signIn();
        server.on("GET", settingsPath, [this](const RecordedRequest&) { return FakeResponse::json(stored); });
        server.on("PUT", settingsPath, [this](const RecordedRequest& r) {
            QJsonObject flat = r.object();
            stored.insert("kitchenMode", flat.take("kitchenMode"));
            stored.insert("notifyWaiterReady", flat.take("notifyWaiterReady"));
            stored.insert("settings", flat);
            return FakeResponse::json(stored);
        });
        server.on("PUT", numberingPath, [this](const RecordedRequest& r) {
            QJsonObject numbering = stored.value("numbering").toObject();
            numbering.insert("reset", r.object().value("reset"));
            stored.insert("numbering", numbering);
            return FakeResponse::json(stored);
        });
    }

    void setStored(const char* key, const QJsonValue& value)
    {
        QJsonObject settings = stored.value("settings").toObject();
        settings.insert(key, value);
        stored.insert("settings", settings);
    }

    QJsonObject lastSettingsPut() const
    {
        const auto puts = server.requests("PUT", settingsOfR1);
        return puts.isEmpty() ? QJsonObject() : puts.last().object();
    }
};

} // namespace velmora::test
