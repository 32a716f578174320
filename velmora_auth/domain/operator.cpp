/*
 * Maps each mobile operator to its wire code and its label; reading a code back runs operatorCode
 * over the allOperators list, so the two directions cannot drift apart.
 */
#include "velmora_auth/domain/operator.h"

namespace velmora {

const QList<Operator>& allOperators()
{
    static const QList<Operator> all{Operator::ooredoo, Operator::mobilis, Operator::djezzy};
    return all;
}

QString operatorCode(Operator op)
{
    switch (op) {
    case Operator::ooredoo:
        return QStringLiteral("OOREDOO");
    case Operator::mobilis:
        return QStringLiteral("MOBILIS");
    case Operator::djezzy:
        return QStringLiteral("DJEZZY");
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return QStringLiteral("MOBILIS");
}

Operator operatorFromCode(const QString& code)
{
    // An operator absent from allOperators would read as mobilis.
    for (Operator op : allOperators()) {
        if (operatorCode(op) == code)
            return op;
    }
    return Operator::mobilis;
}

QString operatorLabel(Operator op)
{
    switch (op) {
    case Operator::ooredoo:
        return QStringLiteral("Ooredoo");
    case Operator::mobilis:
        return QStringLiteral("Mobilis");
    case Operator::djezzy:
        return QStringLiteral("Djezzy");
    }
    return QStringLiteral("Mobilis");
}

} // namespace velmora
