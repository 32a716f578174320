#pragma once

#include "velmora_restaurant/shop/domain/profile_changes.h"
#include "velmora_restaurant/shop/domain/profile_request_error.h"
#include "velmora_restaurant/shop/domain/profile_requests_state.h"

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace velmora {

class ApiException;
class ShopApi;

// The error of a refused details request: no answer, then the platform's codes, then the status.
ProfileRequestError mapProfileRequestError(const ApiException& error);

// The restaurant's details in force and its change requests, for the details page and its request
// dialog: loads on demand, sends a request or cancels one and then loads again. Only the latest
// load stores its answer. One per page; the dialog shares it.
class ProfileRequestController : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(ProfileRequestController)

public:
    // `api` must outlive the controller. Nothing is read before load().
    ProfileRequestController(ShopApi& api, QString restaurantId, QObject* parent = nullptr);

    const QString& restaurantId() const { return m_restaurantId; }
    // None until a load succeeded; a later failed load keeps it.
    const std::optional<ProfileRequestsState>& state() const { return m_state; }
    // True from creation until the first load ends.
    bool loading() const { return m_loading; }
    // A request or a cancellation is being sent.
    bool busy() const { return m_busy; }
    ProfileRequestError error() const { return m_error; }

    // Reads the state. A failure before any state was read becomes the error; after one, changes
    // nothing. An answer of the wrong shape is logged.
    void load();
    // Sends a change request, then reloads; true when the platform took it. A refusal becomes the
    // error.
    QCoro::Task<bool> submit(ProfileChanges changes);
    // Cancels a pending request, then reloads; true when the platform took it.
    QCoro::Task<bool> cancel(QString requestId);

signals:
    void changed();

private:
    using Call = std::function<QCoro::Task<>()>;

    // The load itself; an answer of the wrong shape passes to the caller.
    QCoro::Task<> reload();
    // What submit and cancel share: busy around the call, the error of a refusal, a reload after
    // success.
    QCoro::Task<bool> run(Call call);

    ShopApi& m_api;
    QString m_restaurantId;
    std::optional<ProfileRequestsState> m_state;
    bool m_loading{true};
    bool m_busy{false};
    ProfileRequestError m_error{ProfileRequestError::none};
    // The number of the latest load; answers of earlier ones are dropped.
    quint64 m_generation{0};
};

} // namespace velmora
