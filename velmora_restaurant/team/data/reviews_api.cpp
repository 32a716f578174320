/*
 * Reads pages of reviews and posts replies to them, with one coroutine per request on a shared
 * client.
 */
#include "velmora_restaurant/team/data/reviews_api.h"

#include "velmora_foundation/core/api/api_client.h"
#include "velmora_foundation/core/api/get_record.h"
#include "velmora_foundation/core/api/organization_path.h"
#include "velmora_foundation/core/api/path_segment.h"
#include "velmora_foundation/core/json/first_of_each_id.h"

namespace velmora {

ReviewsApi::ReviewsApi(ApiClient& client) : m_client{client} {}

QCoro::Task<ReviewList> ReviewsApi::list(QString org, ReviewFilter filter, int offset)
{
    const ApiClient::Query query{{QStringLiteral("filter"), toCode(filter)},
                                 {QStringLiteral("limit"), QString::number(pageSize)},
                                 {QStringLiteral("offset"), QString::number(offset)}};
    auto call = getRecord(&m_client, organizationPath(org, u"reviews"), "reviews", &ReviewList::fromJson, query);
    ReviewList list = co_await std::move(call);
    // Each review once, and no more than the page asked for.
    list.items = firstOfEachId(std::move(list.items), [](const Review& review) { return review.orderId; });
    // Cutting comes after removing repeats, so a repeat takes no place: 32 items with 2 repeats
    // still give 30. Repeats can also leave fewer than 30, so a short page does not prove that no
    // reviews follow.
    list.items = list.items.mid(0, pageSize);
    co_return list;
}

QCoro::Task<> ReviewsApi::reply(QString org, QString orderId, QString text)
{
    const QString path = organizationPath(org, u"reviews/") + pathSegment(orderId) + QStringLiteral("/reply");
    // The answer is not handed on: the caller learns only of completion or an exception, and must
    // load the list again to see what was stored.
    auto call = m_client.postJson(path, QJsonValue(QJsonObject{{QStringLiteral("reply"), text}}));
    co_await std::move(call);
}

} // namespace velmora
