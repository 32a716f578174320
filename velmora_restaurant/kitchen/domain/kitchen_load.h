#pragma once

#include <QJsonObject>

namespace velmora {

// The kitchen's current load, shown in the kitchen display's header.
struct KitchenLoad
{
    qint64 pendingMeals{0};
    qint64 suggestedPrepMinutes{0};
    bool busy{false};

    static KitchenLoad fromJson(const QJsonObject& json);

    friend bool operator==(const KitchenLoad&, const KitchenLoad&) = default;
};

} // namespace velmora
