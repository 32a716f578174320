#pragma once

#include "velmora_foundation/core/restaurant/staff_role.h"
#include "velmora_foundation/core/tasks/disposable_notifier.h"
#include "velmora_restaurant/team/domain/staff_error.h"
#include "velmora_restaurant/team/domain/staff_member.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace velmora {

class StaffApi;

// The staff of one restaurant, shared by the staff page and the employee switch: the member list
// (the full list or the PIN roster, whichever was loaded last), the writes that reload it, and the
// PIN login that hands the session to a member. There is no timer: it loads when a screen asks.
// Loads are numbered and only the latest one's answer counts, so the list and the end of loading
// follow the user's last request. Every failure ends as the error, none is lost.
class StaffController : public DisposableNotifier
{
    Q_OBJECT
    Q_DISABLE_COPY(StaffController)

public:
    // `api` must outlive the controller.
    StaffController(StaffApi& api, QString restaurantId, QObject* parent = nullptr);
    ~StaffController() override;

    const QString& restaurantId() const { return m_restaurantId; }
    // None until a load succeeded.
    const std::optional<QList<StaffMember>>& members() const { return m_members; }
    StaffError error() const { return m_error; }
    // Set from construction: a screen opened before the first load ends shows progress.
    bool loading() const { return m_loading; }
    // A write or a PIN login runs.
    bool busy() const { return m_busy; }

    // Forgets the error without telling anyone: the switch screen redraws itself when a member is
    // picked.
    void clearError() { m_error = StaffError::none; }

    // Loads the PIN roster when `roster` is set, else the full list. Tells its listeners only when
    // it ends (a screen keeps what it shows meanwhile). Never throws: a failure becomes the error and
    // the list stays as it was.
    QCoro::Task<> load(bool roster = false);
    // Each write answers true once the platform took it, after the full list was loaded again; the
    // write still counts when that reload fails (its error is then the controller's).
    QCoro::Task<bool> add(QString fullName, QString phone, QString pin, StaffRole role);
    QCoro::Task<bool> update(QString userId, std::optional<QString> fullName, QString pin,
                             std::optional<StaffRole> role);
    QCoro::Task<bool> remove(QString userId);
    // True once the member's session is stored (then switched() has been emitted). The list is not
    // loaded again.
    QCoro::Task<bool> pinLogin(QString userId, QString pin);

    // Stops notifying for good. A PIN login still in flight still reports the switch.
    void dispose();

signals:
    // The member's tokens and profile are stored: the signed-in user is now that member, and
    // whoever holds this controller must take the new session (also when the switch screen was
    // closed meanwhile). Once per successful PIN login.
    void switched();

private:
    // Runs one write or PIN login: busy and no error while it runs; its failure becomes the error.
    QCoro::Task<bool> run(std::function<QCoro::Task<>()> action);
    // The write, then the reload of the full list when it succeeded.
    QCoro::Task<bool> writeThenReload(std::function<QCoro::Task<>()> action);

    StaffApi& m_api;
    QString m_restaurantId;
    std::optional<QList<StaffMember>> m_members;
    StaffError m_error{StaffError::none};
    bool m_loading{true};
    bool m_busy{false};
    quint64 m_generation{0};
};

} // namespace velmora
