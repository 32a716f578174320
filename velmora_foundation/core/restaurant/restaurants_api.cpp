#include "velmora_foundation/core/restaurant/restaurants_api.h"

#include "velmora_foundation/core/api/answer_hand_off.h"
#include "velmora_foundation/core/api/api_client.h"
#include "velmora_foundation/core/json/json_answer.h"

#include <QJsonValue>

#include <optional>

namespace velmora {

QCoro::Task<QList<RestaurantRef>> RestaurantsApi::myRestaurants()
{
    const QString path = QStringLiteral("/organizations/mine");
    // The onboarding has just read the list that let the home open: that answer is taken, once,
    // rather than asked for again.
    std::optional<QJsonValue> answer = AnswerHandOff::of(m_client).take(path);
    if (!answer) {
        auto call = m_client.getJson(path);
        answer = co_await std::move(call);
    }
    const QList<QJsonObject> objects = requireObjects(*answer, "organizations/mine");
    QList<QJsonObject> active;
    for (const QJsonObject& object : objects) {
        if (object.value(QLatin1String("kind")) == QJsonValue(QStringLiteral("RESTAURANT")) &&
            object.value(QLatin1String("status")) == QJsonValue(QStringLiteral("ACTIVE")))
            active.append(object);
    }
    co_return readRecords("organizations/mine", &RestaurantRef::fromJson, active);
}

} // namespace velmora
