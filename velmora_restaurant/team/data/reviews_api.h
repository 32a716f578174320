#pragma once

#include "velmora_restaurant/team/domain/review_filter.h"
#include "velmora_restaurant/team/domain/review_list.h"

#include <QString>

#include <qcoro/qcorotask.h>

namespace velmora {

class ApiClient;

// The customers' reviews of a restaurant on the platform (/organizations/{org}/reviews). Ids go
// into paths as single percent-encoded segments. Failures of the exchange reach the caller as the
// client's ApiException; an answer of another shape fails with ApiFormatError.
class ReviewsApi
{
public:
    static constexpr int pageSize = 30;

    // `client` must outlive the API.
    explicit ReviewsApi(ApiClient& client);

    // GET .../reviews?filter=...&limit=30&offset=...: a page of reviews and the summary.
    QCoro::Task<ReviewList> list(QString org, ReviewFilter filter, int offset = 0);
    // POST .../reviews/{order}/reply {"reply"}: writes or replaces the restaurant's reply.
    QCoro::Task<> reply(QString org, QString orderId, QString text);

private:
    ApiClient& m_client;
};

} // namespace velmora
