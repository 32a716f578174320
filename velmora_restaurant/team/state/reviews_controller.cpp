/*
 * Keeps the loaded reviews, their summary and the state of requests for one restaurant, and
 * notifies its listeners when a request starts and when it settles. load() replaces the list and
 * loadMore() extends it; both take a number from one counter, so an answer overtaken by a newer
 * request is dropped. reply() runs beside them under its own flag and edits the held list instead
 * of loading it again. Each coroutine guards itself with a QPointer, because the controller may be
 * destroyed while it waits.
 */
#include "velmora_restaurant/team/state/reviews_controller.h"

#include "velmora_foundation/core/tasks/settled.h"
#include "velmora_restaurant/team/data/reviews_api.h"
#include "velmora_restaurant/team/state/failure_report.h"

#include <QPointer>

#include <algorithm>
#include <exception>

namespace velmora {

ReviewsController::ReviewsController(ReviewsApi& api, QString restaurantId, QObject* parent)
    : DisposableNotifier{parent}, m_api{api}, m_restaurantId{std::move(restaurantId)}
{
}

ReviewsController::~ReviewsController()
{
    dispose();
}

QCoro::Task<> ReviewsController::load(std::optional<ReviewFilter> filter)
{
    // Taken before the wait and tested first after it: once the object is gone, even reading
    // m_requests would be invalid.
    const QPointer<ReviewsController> self(this);
    if (filter)
        m_filter = *filter;
    // With requests 4 and 5 under way, the counter is 5, so the answer to 4 returns without
    // touching anything, whichever comes first.
    const quint64 number = ++m_requests;
    m_loading = true;
    m_error = ReviewsError::none;
    notify();
    auto call = m_api.list(m_restaurantId, m_filter, 0);
    Settled<ReviewList> page = co_await settle(std::move(call));
    // A later request owns the list, the error and the end of loading.
    if (!self || number != m_requests)
        co_return;
    if (page.value) {
        m_summary = page.value->summary;
        // A full page is taken to mean that more may follow; when the total is an exact multiple
        // of the page size, one further request brings an empty page and ends it. The size is read
        // before the items are moved away.
        m_hasMore = page.value->items.size() >= ReviewsApi::pageSize;
        m_items = std::move(page.value->items);
    } else {
        m_error = reportFailure(QStringLiteral("reviews not loaded:"), page.failure, &mapReviewsError);
    }
    m_loading = false;
    notify();
}

QCoro::Task<> ReviewsController::loadMore()
{
    // A second call during a load would ask for the same offset and append the same reviews twice.
    if (m_loading || !m_hasMore)
        co_return;
    const QPointer<ReviewsController> self(this);
    const quint64 number = ++m_requests;
    m_loading = true;
    notify();
    // The offset is the number of reviews held: with 20 in the list, the next page starts at 20. A
    // failure leaves the list and m_hasMore as they were, so the call can be repeated.
    auto call = m_api.list(m_restaurantId, m_filter, int(m_items.size()));
    Settled<ReviewList> page = co_await settle(std::move(call));
    if (!self || number != m_requests)
        co_return;
    if (page.value) {
        // The summary stays the first page's.
        m_hasMore = page.value->items.size() >= ReviewsApi::pageSize;
        m_items.append(page.value->items);
    } else {
        m_error = reportFailure(QStringLiteral("next reviews not loaded:"), page.failure, &mapReviewsError);
    }
    m_loading = false;
    notify();
}

QCoro::Task<bool> ReviewsController::reply(QString orderId, QString text)
{
    const QString trimmed = text.trimmed();
    // A blank text or a reply still being sent gives false without a request, and m_error keeps
    // its value.
    if (trimmed.isEmpty() || m_replying)
        co_return false;
    const QPointer<ReviewsController> self(this);
    m_replying = true;
    m_error = ReviewsError::none;
    notify();
    auto sending = settleDone(m_api.reply(m_restaurantId, orderId, trimmed));
    const std::exception_ptr failure = (co_await std::move(sending)).failure;
    // The outcome is known even if the controller is gone, so it is returned without touching a
    // member.
    if (!self)
        co_return !failure;
    if (failure)
        m_error = reportFailure(QStringLiteral("reply not sent:"), failure, &mapReviewsError);
    else
        applyReply(orderId, trimmed);
    // Cleared before the signal, so a directly connected slot can already send another reply.
    m_replying = false;
    if (!failure && !isDisposed())
        emit replied(orderId);
    notify();
    co_return !failure;
}

void ReviewsController::applyReply(const QString& orderId, const QString& text)
{
    // Offset paging lists a review twice when new ones arrive between pages, so every copy is
    // updated, and the review leaves the unanswered count once.
    const auto isThisOne = [&orderId](const Review& review) { return review.orderId == orderId; };
    // Worked out before the list changes, since filling in the reply would make the review look
    // answered. Editing an earlier reply gives false and leaves the count alone.
    const bool waited = std::any_of(m_items.cbegin(), m_items.cend(), [&isThisOne](const Review& review) {
        return isThisOne(review) && !review.answered();
    });
    // An answered review no longer belongs under this filter; removing it also shortens the offset
    // of the next page.
    if (m_filter == ReviewFilter::unanswered) {
        m_items.removeIf(isThisOne);
    } else {
        for (Review& review : m_items) {
            if (isThisOne(review))
                review.reply = text;
        }
    }
    // With 3 unanswered and the review listed twice, the count becomes 2, not 1; the floor keeps a
    // count of 0 from going negative.
    if (waited)
        m_summary.unanswered = std::max(0, m_summary.unanswered - 1);
}

void ReviewsController::dispose()
{
    // Cutting the receivers of `replied` means that a reply still under way can no longer reach
    // them.
    if (stopNotifying())
        disconnect(this, &ReviewsController::replied, nullptr, nullptr);
}

} // namespace velmora
