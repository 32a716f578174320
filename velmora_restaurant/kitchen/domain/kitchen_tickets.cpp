/*
 * Reads the display's whole answer: settings first, then the tickets in the order sent, each built
 * by KitchenTicket::fromJson. Any kitchen mode other than "PRINT_ONLY" becomes "KDS".
 */
#include "velmora_restaurant/kitchen/domain/kitchen_tickets.h"

#include "velmora_foundation/core/json/json_record_reader.h"

#include <QSet>

#include <algorithm>

namespace velmora {

KitchenTickets KitchenTickets::fromJson(const QJsonObject& json)
{
    const QString record = QStringLiteral("kitchen tickets");
    const JsonRecordReader in(json, record);
    const JsonRecordReader settings(in.object("settings"), record);
    KitchenTickets answer;
    answer.groupSimilar = settings.isTrue("groupSimilarItems");
    answer.kitchenMode = settings.value("kitchenMode") == QLatin1String("PRINT_ONLY") ? QStringLiteral("PRINT_ONLY")
                                                                                      : QStringLiteral("KDS");
    // Absent minutes become 8; -5 becomes 0 and 600,000 becomes 527,040.
    answer.warnMinutes = std::clamp<qint64>(settings.integer("warnMinutes", 8), 0, maxMinutes);
    answer.lateMinutes = std::clamp<qint64>(settings.integer("lateMinutes", 15), 0, maxMinutes);
    QSet<QString> listed;
    for (const QJsonObject& object : in.objects("tickets")) {
        KitchenTicket ticket = KitchenTicket::fromJson(object);
        if (!ticket.orderId.isEmpty()) {
            // A set that does not grow on insert already held the id. Orders A, B, A leave two
            // tickets, the first A kept, and repeatedOrders at 1.
            const qsizetype before = listed.size();
            listed.insert(ticket.orderId);
            if (listed.size() == before) {
                ++answer.repeatedOrders;
                continue;
            }
        }
        answer.tickets.append(std::move(ticket));
    }
    return answer;
}

} // namespace velmora
