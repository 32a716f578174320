#pragma once

#include "velmora_plans/domain/offer_catalog.h"
#include "velmora_plans/domain/offer_request.h"

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace velmora {

class OnboardingApi;

// An active restaurant's request for an offer: the catalog and the restaurant's request, loaded
// together (Retry loads again after a failure), whether the offers are being picked over an existing
// request, and the sending of a new request. It never reloads by itself.
class OfferRequestController : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(OfferRequestController)

public:
    // Why a request was not sent.
    enum class SendError { none, disabled, sendError };

    // `api` must outlive the controller. Nothing is read before load().
    OfferRequestController(OnboardingApi& api, QString restaurantId, QObject* parent = nullptr);

    const QString& restaurantId() const { return m_restaurantId; }
    // None until a load succeeded.
    const std::optional<OfferCatalog>& catalog() const { return m_catalog; }
    const std::optional<OfferRequest>& request() const { return m_request; }
    // The offers show over an existing request.
    bool picking() const { return m_picking; }
    bool sending() const { return m_sending; }
    SendError error() const { return m_error; }
    // The last load failed.
    bool loadFailed() const { return m_loadFailed; }

    // Loads the catalog, then the restaurant's request.
    void load();
    void setPicking(bool picking);
    // Sends a request for the offer of `code`.
    void choose(const QString& code);

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> doLoad();
    QCoro::Task<> doChoose(QString code);

    OnboardingApi& m_api;
    QString m_restaurantId;
    std::optional<OfferCatalog> m_catalog;
    std::optional<OfferRequest> m_request;
    bool m_picking{false};
    bool m_sending{false};
    SendError m_error{SendError::none};
    bool m_loadFailed{false};
};

} // namespace velmora
