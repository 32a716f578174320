#pragma once

#include "velmora_foundation/ui/titled_page.h"
#include "velmora_plans/state/offer_request_controller.h"

#include <memory>

class QScrollArea;

namespace velmora {

class LocaleController;

// The page on which an active restaurant asks the platform for an offer (list key
// "offer-request-page"): the offers to choose from while there is no request (or while the user
// changes it), else the request as an agent follows it. It shows its OfferRequestController, which
// loads once when the page opens; Retry loads again after a failure.
class OfferRequestPage : public TitledPage
{
    Q_OBJECT
    Q_DISABLE_COPY(OfferRequestPage)

public:
    static constexpr const char* listKey = "offer-request-page";
    static constexpr const char* retryKey = "offer-retry";
    static constexpr const char* loadErrorKey = "offer-load-error";
    static constexpr const char* loadingKey = "offer-loading";
    static constexpr const char* helpKey = "offer-request-help";
    static constexpr const char* cancelKey = "offer-cancel";
    static constexpr const char* disabledKey = "offer-disabled";
    static constexpr const char* sendingKey = "offer-sending";
    static constexpr const char* errorKey = "offer-error";

    // The page keeps `controller`, of one restaurant; `locale` must outlive it.
    OfferRequestPage(std::unique_ptr<OfferRequestController> controller, LocaleController& locale,
                     QWidget* parent = nullptr);

    OfferRequestController& controller() const { return *m_controller; }

private:
    void rebuild();

    LocaleController& m_locale;
    OfferRequestController* m_controller{nullptr};
    QScrollArea* m_scroll{nullptr};
};

} // namespace velmora
