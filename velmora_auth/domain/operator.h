#pragma once

#include <QList>
#include <QString>

namespace velmora {

// Mobile operator of a reverse-SMS receiver number.
enum class Operator {
    ooredoo,
    mobilis,
    djezzy,
};

// Every operator, in display order.
const QList<Operator>& allOperators();
// "OOREDOO", "MOBILIS", "DJEZZY".
QString operatorCode(Operator op);
// The wire name by exact match; anything else (or nothing) reads as mobilis.
Operator operatorFromCode(const QString& code);
// "Ooredoo", "Mobilis", "Djezzy" in every language.
QString operatorLabel(Operator op);

} // namespace velmora
