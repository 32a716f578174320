#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace velmora {

// One supplier the restaurant owes money to.
struct PayableSupplier
{
    QString id;
    QString name;
    qint64 balanceMinor{0};
    qint64 overdueMinor{0};
    qint64 openCount{0};
    // Year-month-day, as the server computes it.
    std::optional<QString> nextDueDate;

    static PayableSupplier fromJson(const QJsonObject& json);

    bool operator==(const PayableSupplier&) const = default;
};

// What the restaurant owes its suppliers.
struct Payables
{
    QList<PayableSupplier> suppliers;
    qint64 totalMinor{0};
    qint64 overdueMinor{0};

    static Payables fromJson(const QJsonObject& json);

    bool operator==(const Payables&) const = default;
};

} // namespace velmora
