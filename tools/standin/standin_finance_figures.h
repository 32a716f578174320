#pragma once

#include "tests/support/fake_platform.h"

#include <QDate>
#include <QJsonObject>
#include <QString>

namespace velmora::standin {

class StandinFinance;

// The finance figures of a period, computed from the same year of orders as the sales report
// (StandinSalesHistory) and from the restaurant's own expenses, so the Overview, Analytics and
// Customers tabs agree with each other and with the sales report: the summary with the previous
// period and the changes, the analytics (channels, items, categories, hours and weekdays, rates,
// preparation time) and the customers (sign-ups, buyers, top customers, points). Dar El Bahdja has
// recipes for some items (an estimated cost, partial); the other restaurant has none (no cost, no
// profit). Owners and managers only; only the owner sees costs, expenses and profit.
class StandinFinanceFigures
{
public:
    // `finance` gives the readers' roles, the menus, the expenses and the time; it must outlive
    // the routes.
    explicit StandinFinanceFigures(const StandinFinance& finance) : m_finance{finance} {}

    void install(test::FakePlatform& platform);

    // The answers, for the routes and the stand-in's tests.
    QJsonObject summary(const QString& org, QDate from, QDate to, bool compare, bool owner) const;
    QJsonObject analytics(const QString& org, QDate from, QDate to, bool owner) const;
    QJsonObject customers(const QString& org, QDate from, QDate to) const;

private:
    struct Totals;
    Totals totalsOf(const QString& org, QDate from, QDate to) const;

    const StandinFinance& m_finance;
};

} // namespace velmora::standin
