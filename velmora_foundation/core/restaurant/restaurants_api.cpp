#include "velmora_foundation/core/restaurant/restaurants_api.h"

#include "velmora_foundation/core/api/answer_hand_off.h"
#include "velmora_foundation/core/api/api_client.h"
#include "velmora_foundation/core/api/api_exception.h"
#include "velmora_foundation/core/restaurant/known_restaurants.h"

#include <QJsonValue>

#include <optional>

namespace velmora {

QCoro::Task<QList<RestaurantRef>> RestaurantsApi::myRestaurants()
{
    const QString path = QStringLiteral("/organizations/mine");
    // The onboarding has just read the list that let the home open: that answer is taken, once,
    // rather than asked for again.
    std::optional<QJsonValue> answer = AnswerHandOff::of(m_client).take(path);
    KnownRestaurants* known = KnownRestaurants::of(m_client);
    if (!answer) {
        std::optional<ApiException> unanswered;
        try {
            auto call = m_client.getJson(path);
            answer = co_await std::move(call);
        } catch (const ApiException& error) {
            if (!known || !KnownRestaurants::unanswered(error.status()))
                throw;
            unanswered = error;
        }
        // The home opened on the restaurants last known while the line is down: it works on them
        // until the platform answers.
        if (unanswered) {
            auto recalling = known->recall();
            answer = co_await std::move(recalling);
            if (!answer)
                throw *unanswered;
            co_return KnownRestaurants::activeIn(*answer);
        }
    }
    QList<RestaurantRef> active = KnownRestaurants::activeIn(*answer);
    if (known)
        known->remember(*answer);
    co_return active;
}

} // namespace velmora
