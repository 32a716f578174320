#include "velmora_foundation/core/restaurant/restaurants_api.h"

#include "velmora_foundation/core/api/answer_hand_off.h"
#include "velmora_foundation/core/api/api_client.h"
#include "velmora_foundation/core/api/api_exception.h"
#include "velmora_foundation/core/api/kept_answers.h"
#include "velmora_foundation/core/json/json_answer.h"

#include <QJsonValue>

#include <optional>

namespace velmora {

QCoro::Task<QList<RestaurantRef>> RestaurantsApi::myRestaurants()
{
    const QString path = QStringLiteral("/organizations/mine");
    KeptAnswers* kept = KeptAnswers::of(m_client);
    // The onboarding has just read the list that let the home open: that answer is taken, once,
    // rather than asked for again.
    std::optional<QJsonValue> answer = AnswerHandOff::of(m_client).take(path);
    if (!answer) {
        std::optional<ApiException> unanswered;
        try {
            auto call = m_client.getJson(path);
            answer = co_await std::move(call);
        } catch (const ApiException& error) {
            if (!kept || !KeptAnswers::unanswered(error.status()))
                throw;
            unanswered = error;
        }
        // The home opened on the restaurants last known while the line is down: it works on them
        // until the platform answers.
        if (unanswered) {
            auto recalling = kept->recall(path);
            answer = co_await std::move(recalling);
            if (!answer)
                throw *unanswered;
            co_return activeIn(*answer);
        }
    }
    QList<RestaurantRef> active = activeIn(*answer);
    if (kept)
        kept->remember(path, *answer);
    co_return active;
}

QList<RestaurantRef> RestaurantsApi::activeIn(const QJsonValue& answer)
{
    const QList<QJsonObject> objects = requireObjects(answer, "organizations/mine");
    QList<QJsonObject> active;
    for (const QJsonObject& object : objects) {
        if (object.value(QLatin1String("kind")) == QJsonValue(QStringLiteral("RESTAURANT")) &&
            object.value(QLatin1String("status")) == QJsonValue(QStringLiteral("ACTIVE")))
            active.append(object);
    }
    return readRecords("organizations/mine", &RestaurantRef::fromJson, active);
}

} // namespace velmora
