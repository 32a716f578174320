#pragma once

#include "velmora_foundation/ui/style_kinds.h"
#include "velmora_plans/domain/offer_catalog.h"
#include "velmora_plans/l10n/offer_strings.h"
#include "velmora_plans/ui/plan_palette.h"

#include <QDialog>

#include <qcoro/qcorotask.h>

namespace velmora {

// The terms of one offer (key "offer-details"): its title, the gift for the best offer, the lines
// of what the restaurant pays and gets, and "Choose this offer" (key "offer-choose"), which
// accepts the sheet.
class OfferDetailsSheet : public VmBottomSheet
{
    Q_OBJECT
    Q_DISABLE_COPY(OfferDetailsSheet)

public:
    static constexpr const char* sheetKey = "offer-details";
    static constexpr const char* chooseKey = "offer-choose";
    static constexpr const char* giftKey = "offer-details-gift";
    static constexpr const char* lineKey = "offer-details-line";
    static constexpr int sheetWidth = 520;

    OfferDetailsSheet(const OfferCatalog& catalog, const OfferTerm& offer, const OfferStrings& strings,
                      const PlanPalette& palette, QWidget* parent = nullptr);

    // The texts of the check-marked lines, in order.
    static QStringList lines(const OfferCatalog& catalog, const OfferTerm& offer, const OfferStrings& strings);
};

// Shows the details of `offer` over the window of `from`; true when the user pressed "Choose this
// offer", false when the sheet was dismissed.
QCoro::Task<bool> showOfferDetails(QWidget* from, OfferCatalog catalog, PlanPalette palette, OfferTerm offer,
                                   OfferStrings strings);

} // namespace velmora
