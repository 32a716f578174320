#pragma once

#include "velmora_restaurant/counter/domain/discount_draft.h"
#include "velmora_restaurant/menu/domain/cart_line.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace velmora {

// The order being composed at the counter: one per counter, changed in place.
struct Cart
{
    QList<CartLine> lines;
    // "PICKUP" or "TABLE".
    QString type{QStringLiteral("PICKUP")};
    QString tableLabel;
    QString guestName;
    QString note;
    bool rush{false};
    std::optional<DiscountDraft> discount;

    // Merges into the first line of the same signature (the sum held within 1..99), else appends
    // the line as it is.
    void add(const CartLine& line);
    // Empties the lines, the discount, the note, the guest name and rush; the type and the table
    // stay, so a cashier serving one table after another keeps the mode.
    void clear();

    qint64 linesTotalMinor() const;
    // The discount on the lines; a discounted cart always costs at least one minor unit.
    qint64 discountMinor() const;
    qint64 totalMinor() const { return linesTotalMinor() - discountMinor(); }
    // The sum of the quantities.
    qint64 count() const;
    bool isEmpty() const { return lines.isEmpty(); }

    // The body of a held cart {"type", "tableLabel", "guestName", "note", "rush", "lines"}, each
    // line its order line body with "name", "sizeName" and "optionNames"; no discount.
    QJsonObject toHoldJson() const;
    // The body of a new counter order: "opKey", "type", "tableLabel" (table orders only),
    // "guestName" and "note" (when not empty), "rush" (only when set), "lines", "discount" (when
    // the cart has one), "managerPin" (when given).
    QJsonObject toOrderJson(const QString& opKey, const std::optional<QString>& managerPin = std::nullopt) const;
    // The body of an addition to an open tab: "opKey" and "lines" only.
    QJsonObject toAdditionJson(const QString& opKey) const;

    friend bool operator==(const Cart&, const Cart&) = default;

private:
    QJsonArray linesJson() const;
};

} // namespace velmora
