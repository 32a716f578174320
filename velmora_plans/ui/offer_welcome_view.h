#pragma once

#include "velmora_plans/domain/offer_catalog.h"
#include "velmora_plans/l10n/offer_strings.h"
#include "velmora_plans/ui/plan_palette.h"

#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>

namespace velmora {

// The offer picker (key "offer-welcome"): optionally the welcome heading, then a card per offer
// shown (best, basic, free). Tapping a card opens its details; choosing there reports the offer's
// code to `onChoose`. Talks to no server.
class OfferWelcomeView : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(OfferWelcomeView)

public:
    using Choose = std::function<void(const QString& code)>;

    static constexpr const char* viewKey = "offer-welcome";
    static constexpr const char* welcomeKey = "offer-welcome-title";

    OfferWelcomeView(OfferCatalog catalog, OfferStrings strings, PlanPalette palette, bool showWelcome, Choose onChoose,
                     QWidget* parent = nullptr);

private:
    void open(const OfferTerm& offer);
    QCoro::Task<> doOpen(OfferTerm offer);

    OfferCatalog m_catalog;
    OfferStrings m_strings;
    PlanPalette m_palette;
    Choose m_onChoose;
};

} // namespace velmora
