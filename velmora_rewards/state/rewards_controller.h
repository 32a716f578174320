#pragma once

#include "velmora_foundation/core/tasks/disposable_notifier.h"
#include "velmora_rewards/domain/rewards_account.h"

#include <QJsonObject>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace velmora {

// The partner's rewards account and the acceptance form over it: whether rewards are accepted and
// up to which share. It knows nothing of where the account comes from: whoever makes it hands it the
// operations that load and save the account. The latest load wins; a failed save keeps the form as
// the user left it, a saved one reloads the account, so the form then holds what the server kept.
class RewardsController : public DisposableNotifier
{
    Q_OBJECT
    Q_DISABLE_COPY(RewardsController)

public:
    // The rewards account as the platform sends it.
    using Load = std::function<QCoro::Task<QJsonObject>()>;
    // Saves whether rewards are accepted and the largest share, 1 ... 100.
    using Save = std::function<QCoro::Task<>(bool enabled, int maxPercent)>;

    // Nothing loads at construction.
    RewardsController(Load load, Save save, QObject* parent = nullptr);

    // The account of the latest load that succeeded; none before.
    const std::optional<RewardsAccount>& account() const { return m_account; }
    // True from a load's start to its end; a new controller is loading until its first load.
    bool loading() const { return m_loading; }
    // The latest load failed (the request, or an answer that cannot be read).
    bool failed() const { return m_failed; }
    bool saving() const { return m_saving; }
    // The form: taken from each loaded account, then as the user sets it.
    bool enabled() const { return m_enabled; }
    int maxPercent() const { return m_maxPercent; }
    // Whether the form says something else than the account loaded.
    bool edited() const;
    // Whether save() would send the form now.
    bool canSave() const;

    // Loads the account again (also the "Retry" of a failed load).
    void reload();
    void setEnabled(bool enabled);
    // Clamped to 1 ... 100.
    void setShare(int percent);
    // Sends the form when it was edited, the user may edit and no save runs; see saveEnded.
    void save();

    // No notification is sent afterwards; requests still running end silently.
    void dispose() { stopNotifying(); }

Q_SIGNALS:
    // A save's answer came: `saved` is false for any refusal or failure.
    void saveEnded(bool saved);

private:
    QCoro::Task<> doReload();
    QCoro::Task<> doSave(bool enabled, int maxPercent);

    Load m_load;
    Save m_save;
    std::optional<RewardsAccount> m_account;
    bool m_loading{true};
    bool m_failed{false};
    bool m_saving{false};
    bool m_enabled{false};
    int m_maxPercent{100};
    // The latest load: an older one that ends later changes nothing.
    int m_loadNumber{0};
};

} // namespace velmora
