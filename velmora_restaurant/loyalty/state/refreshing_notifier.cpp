/*
 * Keeps refreshes from overlapping and tracks whether the page still waits for data; a
 * beginRefresh() that returned true needs a matching endRefresh().
 */
#include "velmora_restaurant/loyalty/state/refreshing_notifier.h"

namespace velmora {

bool RefreshingNotifier::beginRefresh(bool quiet, bool held)
{
    if (m_refreshing || isDisposed())
        return false;
    m_refreshing = true;
    if (!quiet && !held) {
        m_loading = true;
        notify();
    }
    return true;
}

void RefreshingNotifier::endRefresh(const std::exception_ptr& failure)
{
    // Cleared first, so a listener may begin another refresh from within notify().
    m_refreshing = false;
    m_loading = false;
    notify();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace velmora
