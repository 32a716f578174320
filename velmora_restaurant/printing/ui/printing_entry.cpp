#include "velmora_restaurant/printing/ui/printing_entry.h"

#include "velmora_foundation/core/text/text_table.h"
#include "velmora_foundation/ui/icons/icon_name.h"
#include "velmora_foundation/ui/navigator.h"
#include "velmora_restaurant/printing/data/receipt_prefs.h"
#include "velmora_restaurant/printing/data/ticket_data_api.h"
#include "velmora_restaurant/printing/l10n/printing_entry_texts.h"
#include "velmora_restaurant/printing/state/print_queue.h"
#include "velmora_restaurant/printing/ui/native_printing.h"
#include "velmora_restaurant/printing/ui/print_failed_banner.h"
#include "velmora_restaurant/printing/ui/receipt_settings_page.h"

namespace velmora {

namespace {

} // namespace

FeatureEntry printingFeature()
{
    const FeatureTile receipt{
        .rank = 130,
        .key = "more-receipt",
        .icon = int(IconName::printer),
        .title = &printing_entry_texts::receipt,
        .shows =
            [](const FeatureSession& session) {
                return session.can.manage() && session.controllers.find<ReceiptPrefs>();
            },
        .open =
            [](HomeContext& home) {
                if (auto* prefs = home.session.controllers.find<ReceiptPrefs>())
                    Navigator::push(home.home,
                                    new ReceiptSettingsPage(prefs, &home.session.locale, NativePrinting::platform()));
            }};
    // Receipts printed by themselves that failed wait in the queue: the staff see them from every tab.
    const FeatureBanner failed{.rank = 30, .make = [](HomeContext& home, QWidget* parent) -> QWidget* {
                                   auto* queue = home.session.controllers.find<PrintQueue>();
                                   return queue ? new PrintFailedBanner(queue, &home.session.locale, parent) : nullptr;
                               }};
    // The data of the documents the platform prepares; the session's print service prints them.
    const auto makeApis = [](ApiClient& api, TokenStore&, ObjectSet& services) {
        services.own(std::make_unique<TicketDataApi>(api));
    };
    return FeatureEntry{.name = "printing",
                        .makes = {inServices<TicketDataApi>()},
                        .reads = {inControllers<ReceiptPrefs>().afterStart(), inControllers<PrintQueue>().afterStart()},
                        .makeApis = makeApis,
                        .banners = {failed},
                        .tiles = {receipt}};
}

} // namespace velmora
