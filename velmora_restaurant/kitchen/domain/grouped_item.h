#pragma once

#include "velmora_foundation/core/text/localized_text.h"
#include "velmora_restaurant/kitchen/domain/kitchen_ticket.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

namespace velmora {

// One row of the kitchen display's grouped view: the same dish, in the same size with the same
// options, summed over every ticket still waiting for it.
struct GroupedItem
{
    // Of the first line that formed the row.
    LocalizedText names;
    std::optional<LocalizedText> sizeName;
    QList<LocalizedText> optionNames;
    qint64 quantity{0};
    // The tickets that want the dish, in first-seen order, each once.
    QList<qint64> ticketNumbers;

    friend bool operator==(const GroupedItem&, const GroupedItem&) = default;
};

// The lines not done yet, merged by their name in `languageCode` (else Arabic, else any), size and
// set of options as shown in that language (notes and stations aside); the rows with the most
// dishes first.
QList<GroupedItem> groupSimilar(const QList<KitchenTicket>& tickets, QStringView languageCode);

} // namespace velmora
