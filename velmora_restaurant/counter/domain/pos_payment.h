#pragma once

#include "velmora_restaurant/counter/domain/pay_method.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace velmora {

// A payment recorded on a counter order.
struct PosPayment
{
    // Any code other than exactly "CARD" or "TRANSFER" (lower case too) is cash.
    PayMethod method{PayMethod::cash};
    qint64 amountMinor{0};
    // The guest label of a split part, for example.
    std::optional<QString> label;
    // The lines a split by items paid for.
    QList<qint64> lineIds;

    // Throws JsonReadError when "kind" or "label" is neither a text nor null, or "lineIds" is not
    // a list.
    static PosPayment fromJson(const QJsonObject& json);

    friend bool operator==(const PosPayment&, const PosPayment&) = default;
};

} // namespace velmora
