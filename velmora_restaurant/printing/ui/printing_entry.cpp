#include "velmora_restaurant/printing/ui/printing_entry.h"

#include "velmora_foundation/core/config/env.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/core/text/text_table.h"
#include "velmora_foundation/ui/icons/icon_name.h"
#include "velmora_foundation/ui/navigator.h"
#include "velmora_restaurant/printing/data/pos_print_prefs.h"
#include "velmora_restaurant/printing/data/printed_kitchen_tickets.h"
#include "velmora_restaurant/printing/data/receipt_prefs.h"
#include "velmora_restaurant/printing/data/ticket_data_api.h"
#include "velmora_restaurant/printing/l10n/printing_entry_texts.h"
#include "velmora_restaurant/printing/state/print_queue.h"
#include "velmora_restaurant/printing/state/print_service.h"
#include "velmora_restaurant/printing/state/ticket_printer.h"
#include "velmora_restaurant/printing/ui/native_printing.h"
#include "velmora_restaurant/printing/ui/print_failed_banner.h"
#include "velmora_restaurant/printing/ui/receipt_settings_page.h"

namespace velmora {

namespace {

// This computer's switches for the counter's and the kitchen's printing, there from the start.
void begin(FeatureBeginning& session)
{
    session.controllers.own(std::make_unique<PosPrintPrefs>(&session.preferences)).load();
}

// Every document goes through the one queue, whichever feature prints it; each copy goes to the
// printer the receipt settings name at its moment. A document whose data arrive after the session's
// end is dropped; what the queue accepted still prints, on the printer chosen at that end.
void start(FeatureSession& session)
{
    const auto* printer = session.controllers.find<TicketPrinter>();
    const auto* prefs = session.controllers.find<ReceiptPrefs>();
    if (!printer || !prefs)
        return;
    const TicketPrinter::Print printOn = printer->print;
    auto& queue = session.controllers.ownUntilDispose(
        std::make_unique<PrintQueue>(
            [printOn, prefs](QString html) { return printOn(std::move(html), prefs->printer()); }),
        [printOn, prefs](std::unique_ptr<PrintQueue> left) {
            PrintQueue::finishAlone(std::move(left), [printOn, chosen = prefs->printer()](QString html) {
                return printOn(std::move(html), chosen);
            });
        });
    // The documents the platform prepares go through the same queue, in the language and paper width
    // in force when their data arrive.
    PrintService::Sources sources;
    sources.language = [locale = &session.locale] { return locale->locale(); };
    sources.paperWidth = [prefs] { return prefs->widthMm(); };
    sources.restaurantName = session.restaurantDisplayName;
    sources.printed =
        &session.controllers.own(std::make_unique<PrintedKitchenTickets>(&session.preferences, session.clock));
    if (auto* tickets = session.services.find<TicketDataApi>()) {
        session.controllers.ownUntilDispose(
            std::make_unique<PrintService>(*tickets, session.restaurantId, &queue, std::move(sources), Env::apiUrl()));
    }
}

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
                        .makes = {inServices<TicketDataApi>(), inControllers<PosPrintPrefs>().madeAtBegin(),
                                  inControllers<PrintQueue>(), inControllers<PrintedKitchenTickets>(),
                                  inControllers<PrintService>()},
                        .reads = {inControllers<TicketPrinter>(), inControllers<ReceiptPrefs>()},
                        .makeApis = makeApis,
                        .begin = begin,
                        .start = start,
                        .banners = {failed},
                        .tiles = {receipt}};
}

} // namespace velmora
