// Fuzzes the ticket documents: any text read back as a document (the reader must never fail on
// malformed markup), and, for a JSON object, the kitchen ticket, sale receipt, delivery receipt and
// Z report built from it as the platform's ticket data, each of which must read back as a document.

#include "fuzz/fuzz_json.h"
#include "velmora_restaurant/printing/domain/server_ticket_docs.h"
#include "velmora_restaurant/printing/domain/ticket_doc.h"
#include "velmora_restaurant/printing/domain/ticket_too_long.h"
#include "velmora_restaurant/printing/l10n/ticket_strings.h"

#include <QString>

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

void readBack(const QString& html, bool mustRead)
{
    try {
        if (!velmora::parseTicketHtml(html) && mustRead) {
            std::fprintf(stderr, "ticket document: a built document does not read back\n");
            std::abort();
        }
    } catch (const velmora::TicketTooLong&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace velmora;
    readBack(QString::fromUtf8(fuzz::bytesOf(data, size)), false);
    const QJsonValue answer = fuzz::answerOf(data, size);
    if (!answer.isObject())
        return 0;
    const QJsonObject ticketData = answer.toObject();
    const QString logo = QStringLiteral("https://cdn.example.test/logo.png");
    const std::function<QString()> builds[] = {
        [&] { return print_docs::kitchenTicketHtml(ticketData, TicketStrings(u"ar"), 80); },
        [&] { return print_docs::saleReceiptHtml(ticketData, TicketStrings(u"fr"), logo, 58); },
        [&] { return print_docs::deliveryReceiptHtml(ticketData, TicketStrings(u"en"), std::nullopt, 80); },
        [&] {
            return print_docs::zReportHtml(ticketData, TicketStrings(u"ar"), QStringLiteral("Dar <El> Bahdja"), 58);
        },
    };
    for (const std::function<QString()>& build : builds)
        fuzz::refusable([&] { readBack(build(), true); });
    return 0;
}
