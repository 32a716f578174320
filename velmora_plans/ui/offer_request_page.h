#pragma once

#include "velmora_plans/domain/offer_catalog.h"
#include "velmora_plans/domain/offer_request.h"
#include "velmora_foundation/ui/titled_page.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QScrollArea;

namespace velmora {

class LocaleController;
class OnboardingApi;

// The page on which an active restaurant asks the platform for an offer (list key
// "offer-request-page"): the offers to choose from while there is no request (or while the user
// changes it), else the request as an agent follows it. It loads once when opened; Retry loads
// again after a failure.
class OfferRequestPage : public TitledPage
{
    Q_OBJECT
    Q_DISABLE_COPY(OfferRequestPage)

public:
    using LoadCatalog = std::function<QCoro::Task<OfferCatalog>()>;
    using LoadMine = std::function<QCoro::Task<MyOfferRequest>()>;
    using Send = std::function<QCoro::Task<OfferRequest>(QString offer)>;

    static constexpr const char* listKey = "offer-request-page";
    static constexpr const char* retryKey = "offer-retry";
    static constexpr const char* loadErrorKey = "offer-load-error";
    static constexpr const char* loadingKey = "offer-loading";
    static constexpr const char* helpKey = "offer-request-help";
    static constexpr const char* cancelKey = "offer-cancel";
    static constexpr const char* disabledKey = "offer-disabled";
    static constexpr const char* sendingKey = "offer-sending";
    static constexpr const char* errorKey = "offer-error";

    // `locale` must outlive the page.
    OfferRequestPage(LoadCatalog loadCatalog, LoadMine loadMine, Send send, LocaleController& locale,
                     QWidget* parent = nullptr);

    // The page for one restaurant over the onboarding calls; `api` must outlive it.
    static OfferRequestPage* forRestaurant(OnboardingApi& api, const QString& restaurantId, LocaleController& locale);

    void load();

private:
    QCoro::Task<> doLoad();
    void choose(const QString& code);
    QCoro::Task<> doChoose(QString code);
    void rebuild();

    LoadCatalog m_loadCatalog;
    LoadMine m_loadMine;
    Send m_send;
    LocaleController& m_locale;

    std::optional<OfferCatalog> m_catalog;
    std::optional<OfferRequest> m_request;
    bool m_picking{false};
    bool m_sending{false};
    std::optional<QString> m_error;
    bool m_loadFailed{false};

    QScrollArea* m_scroll{nullptr};
};

} // namespace velmora
