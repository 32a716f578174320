/*
 * Carries restaurant registration and offer requests to the platform and turns the JSON answers
 * into domain values. Each endpoint method starts the client's call, awaits it, then reads the
 * answer, so a failed exchange leaves the coroutine before any reading. myRestaurants also shares
 * its raw answer with the hand-off and, where there is one, the store of kept answers;
 * knownRestaurants later recalls it from that store.
 */
#include "velmora_plans/data/onboarding_api.h"

#include "velmora_foundation/core/api/answer_hand_off.h"
#include "velmora_foundation/core/api/api_client.h"
#include "velmora_foundation/core/api/organization_path.h"
#include "velmora_foundation/core/json/json_answer.h"
#include "velmora_foundation/core/json/json_record_reader.h"
#include "velmora_foundation/core/api/kept_answers.h"
#include "velmora_foundation/core/restaurant/restaurants_api.h"
#include "velmora_restaurant/shop/data/location_api.h"

#include <QJsonArray>
#include <QJsonObject>

namespace velmora {

OnboardingApi::OnboardingApi(ApiClient& client) : m_client(client) {}

// Defined here, where LocationApi is a complete type: the header only declares it, and unique_ptr
// needs the full type to delete it.
OnboardingApi::~OnboardingApi() = default;

QCoro::Task<QList<PartnerOrg>> OnboardingApi::myRestaurants()
{
    const QString path = QStringLiteral("/organizations/mine");
    auto call = m_client.getJson(path);
    const QJsonValue answer = co_await std::move(call);
    // The whole list is read before the answer is shared: should one record throw, the answer is
    // neither handed over nor kept.
    QList<PartnerOrg> restaurants;
    for (const QJsonObject& object : requireObjects(answer, "organizations/mine")) {
        // A missing "kind", or one that is not text, reads as an empty string, so the entry is
        // skipped instead of failing the list.
        if (object.value(QStringLiteral("kind")).toString() == PartnerOrg::restaurantKind)
            restaurants.append(PartnerOrg::fromJson(object));
    }
    // The home opens on this very answer when it shows an active restaurant: handed over, it spares
    // the home asking for the list again.
    AnswerHandOff::of(m_client).give(path, answer);
    if (KeptAnswers* kept = KeptAnswers::of(m_client))
        kept->remember(path, answer);
    co_return restaurants;
}

QCoro::Task<std::optional<QList<RestaurantRef>>> OnboardingApi::knownRestaurants()
{
    KeptAnswers* kept = KeptAnswers::of(m_client);
    if (!kept)
        co_return std::nullopt;
    // The key must stay the path that myRestaurants remembers its answer under, or the recall
    // would look for another entry.
    auto recalling = kept->recall(QStringLiteral("/organizations/mine"));
    const std::optional<QJsonValue> answer = co_await std::move(recalling);
    if (!answer)
        co_return std::nullopt;
    // A kept answer that cannot be read counts as none kept. The recall itself stands outside the
    // try, so an exception from it still reaches the caller.
    try {
        co_return RestaurantsApi::activeIn(*answer);
    } catch (const std::exception&) {
        co_return std::nullopt;
    }
}

QCoro::Task<PartnerOrg> OnboardingApi::registerRestaurant(QString displayName, std::optional<QString> offer,
                                                          QString wilayaCode)
{
    QJsonObject body{{QStringLiteral("kind"), PartnerOrg::restaurantKind.toString()},
                     {QStringLiteral("displayName"), displayName},
                     {QStringLiteral("wilayaCode"), wilayaCode}};
    // Without an offer the member is left out of the body, not sent as null.
    if (offer)
        body.insert(QStringLiteral("offer"), *offer);
    auto call = m_client.postJson(QStringLiteral("/organizations"), QJsonValue(body));
    const QJsonObject answer = co_await std::move(call);
    const JsonRecordReader reader(answer, QStringLiteral("registration"));
    // The name is the one passed in, not read back from the answer; of the answer only "id" is
    // required, as a missing "status" falls back to pending review.
    co_return PartnerOrg{reader.requiredText(QStringLiteral("id")), displayName,
                         reader.text(QStringLiteral("status"), PartnerOrg::pendingReview.toString())};
}

QCoro::Task<OfferCatalog> OnboardingApi::catalog()
{
    auto call = m_client.getJson(QStringLiteral("/plan-offers"),
                                 ApiClient::Query{{QStringLiteral("kind"), PartnerOrg::restaurantKind.toString()}});
    const QJsonValue answer = co_await std::move(call);
    co_return OfferCatalog::fromJson(requireObject(answer, "plan-offers"));
}

QCoro::Task<MyOfferRequest> OnboardingApi::mine(QString organizationId)
{
    auto call = m_client.getJson(organizationPath(organizationId, u"offer-request"));
    const QJsonValue answer = co_await std::move(call);
    co_return MyOfferRequest::fromJson(requireObject(answer, "offer-request"));
}

QCoro::Task<OfferRequest> OnboardingApi::request(QString organizationId, QString offer)
{
    auto call = m_client.postJson(organizationPath(organizationId, u"offer-request"),
                                  QJsonValue(QJsonObject{{QStringLiteral("offer"), offer}}));
    const QJsonObject answer = co_await std::move(call);
    co_return OfferRequest::fromJson(answer);
}

LocationApi& OnboardingApi::location()
{
    // The object is never replaced once made, so a returned reference stays valid for as long as
    // this OnboardingApi lives.
    if (!m_location)
        m_location = std::make_unique<LocationApi>(m_client);
    return *m_location;
}

} // namespace velmora
