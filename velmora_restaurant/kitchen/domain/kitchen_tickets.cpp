#include "velmora_restaurant/kitchen/domain/kitchen_tickets.h"

#include "velmora_restaurant/counter/domain/pos_json.h"

#include <QSet>

namespace velmora {

KitchenTickets KitchenTickets::fromJson(const QJsonObject& json)
{
    constexpr const char* record = "kitchen tickets";
    const QJsonObject settings = pos_json::object(json, QStringLiteral("settings"), record);
    KitchenTickets answer;
    answer.groupSimilar = pos_json::isTrue(settings.value(QLatin1String("groupSimilarItems")));
    answer.kitchenMode = settings.value(QLatin1String("kitchenMode")) == QLatin1String("PRINT_ONLY")
                             ? QStringLiteral("PRINT_ONLY")
                             : QStringLiteral("KDS");
    answer.warnMinutes = pos_json::optionalNumber(settings, QStringLiteral("warnMinutes"), record).value_or(8);
    answer.lateMinutes = pos_json::optionalNumber(settings, QStringLiteral("lateMinutes"), record).value_or(15);
    QSet<QString> listed;
    for (const QJsonObject& object : pos_json::objects(json, QStringLiteral("tickets"), record)) {
        KitchenTicket ticket = KitchenTicket::fromJson(object);
        if (!ticket.orderId.isEmpty()) {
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
