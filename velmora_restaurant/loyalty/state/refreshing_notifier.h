#pragma once

#include "velmora_foundation/core/tasks/disposable_notifier.h"

#include <exception>

namespace velmora {

// The base of a loyalty controller that reads its page's data in one refresh at a time: whether
// one runs, and whether the page still waits for its first data (from the start until a refresh
// ends, and again while a refresh that is not quiet runs with nothing held).
class RefreshingNotifier : public DisposableNotifier
{
public:
    using DisposableNotifier::DisposableNotifier;

    // The first data is still awaited (also again after a loud refresh while none is held).
    bool loading() const { return m_loading; }
    bool refreshing() const { return m_refreshing; }

protected:
    // Begins a refresh; false, doing nothing, while one runs or once disposed of. A refresh that is
    // not quiet while nothing is `held` shows the page waiting at once.
    bool beginRefresh(bool quiet, bool held);
    // Ends the refresh and tells the listeners; then passes on `failure` when there is one.
    void endRefresh(const std::exception_ptr& failure);
    // Whether a refresh's refusal is shown: always but for a quiet one while data is `held`.
    static bool showsRefusal(bool quiet, bool held) { return !(quiet && held); }

private:
    bool m_loading{true};
    bool m_refreshing{false};
};

} // namespace velmora
