#pragma once

#include "velmora_foundation/core/tasks/disposable_notifier.h"
#include "velmora_restaurant/team/domain/review.h"
#include "velmora_restaurant/team/domain/review_filter.h"
#include "velmora_restaurant/team/domain/review_summary.h"
#include "velmora_restaurant/team/domain/reviews_error.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace velmora {

class ReviewsApi;

// The reviews of one restaurant for the reviews page: the summary, the reviews loaded page after
// page (30 at a time) under a filter, and the replies. Page requests are numbered and only the
// latest one's answer counts. A reply updates the list in place (and leaves it under the
// "unanswered" filter) and the unanswered count. Every failure ends as the error, none is lost;
// what was shown stays.
class ReviewsController : public DisposableNotifier
{
    Q_OBJECT
    Q_DISABLE_COPY(ReviewsController)

public:
    // `api` must outlive the controller.
    ReviewsController(ReviewsApi& api, QString restaurantId, QObject* parent = nullptr);
    ~ReviewsController() override;

    const QString& restaurantId() const { return m_restaurantId; }
    const ReviewSummary& summary() const { return m_summary; }
    const QList<Review>& items() const { return m_items; }
    ReviewFilter filter() const { return m_filter; }
    // A first page or a next page is on its way.
    bool loading() const { return m_loading; }
    // The last page held a whole page: there may be more.
    bool hasMore() const { return m_hasMore; }
    bool replying() const { return m_replying; }
    ReviewsError error() const { return m_error; }

    // Loads the first page again, under `filter` when one is given (else the current one). Never
    // throws.
    QCoro::Task<> load(std::optional<ReviewFilter> filter = std::nullopt);
    // Appends the next page; nothing while a page loads or when there is no more. A failure keeps
    // the list and the more flag, so the user can ask again. Never throws.
    QCoro::Task<> loadMore();
    // Sends the reply trimmed: true once the platform stored it. False at once, sending nothing,
    // for a blank text or while another reply is on its way.
    QCoro::Task<bool> reply(QString orderId, QString text);

    // Stops notifying for good; answers still on their way update the state silently.
    void dispose();

signals:
    // A reply to `orderId` was stored: its review now carries it, or left the list under the
    // "unanswered" filter. Told just before `changed`, so a view can update that one review in
    // place rather than compare the whole list.
    void replied(const QString& orderId);

private:
    // A stored reply to `orderId`: the reviews carry it (or leave an "unanswered" list), and one that
    // waited for it leaves the unanswered count.
    void applyReply(const QString& orderId, const QString& text);

    ReviewsApi& m_api;
    QString m_restaurantId;
    ReviewSummary m_summary;
    QList<Review> m_items;
    ReviewFilter m_filter{ReviewFilter::all};
    bool m_loading{false};
    bool m_hasMore{false};
    bool m_replying{false};
    ReviewsError m_error{ReviewsError::none};
    quint64 m_requests{0};
};

} // namespace velmora
