#pragma once

#include <QJsonObject>
#include <QList>

#include <optional>

namespace velmora::standin {

// What a customer of the stand-in puts in an order, from the restaurant's own menu: only what can
// be ordered now, a size of each item (mostly the first), options within each group's bounds and
// the item's discount of the moment.
class StandinBasket
{
public:
    StandinBasket() = delete;

    // Whether customers can order the item now: switched on, not sold out, served at this hour,
    // with a size to choose.
    static bool orderable(const QJsonObject& item);

    // The items of `menu` that can be ordered now, among which fillFrom chooses.
    static QList<QJsonObject> orderableOf(const QList<QJsonObject>& menu);
    // `order` with lines of `choices` (items found orderable beforehand, so that many orders made
    // from one read of the menu look at it once) in place of its own: as many lines, with their
    // ids, quantities and notes, and its amounts added up again. The same seed makes the same
    // lines. None when nothing can be ordered.
    static std::optional<QJsonObject> fillFrom(QJsonObject order, const QList<QJsonObject>& choices, quint32 seed);
};

} // namespace velmora::standin
