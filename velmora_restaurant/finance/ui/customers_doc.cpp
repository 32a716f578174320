// The Customers & points tab's export document.
#include "velmora_restaurant/finance/domain/report_reading.h"
#include "velmora_restaurant/finance/l10n/rp_strings.h"
#include "velmora_restaurant/finance/ui/customers_tab.h"
#include "velmora_restaurant/finance/ui/figure_text.h"

namespace velmora {

// Builds the export from its arguments alone, which lets the constructor hand it to the base as a
// plain function pointer. Cells hold raw values marked as count, amount or percent, not text
// formatted for the screen.
ReportDoc CustomersTab::doc(const QString& languageCode, const CustomersReport& report, const QString& heading)
{
    using Cell = ReportDoc::Cell;
    const RpStrings t = RpStrings::of(languageCode);
    ReportDoc doc = figure_text::exportHead(t, heading, t(u"tab_customers"), report.from, report.to);
    const QStringList metricHeaders{t(u"x_metric"), t(u"x_value")};

    // Scans and unique visitors share this table, while on screen they stand in a tile of their
    // own.
    doc.tables.append({t(u"c_signups"),
                       metricHeaders,
                       {{t(u"c_signups"), Cell::count(report.signupsTotal)},
                        {t(u"c_via_invite"), Cell::count(report.signupsViaInviteQr)},
                        {t(u"c_via_table"), Cell::count(report.signupsViaTableQr)},
                        {t(u"c_via_other"), Cell::count(report.signupsOther)},
                        {t(u"c_scans"), Cell::count(report.scans)},
                        {t(u"c_unique"), Cell::count(report.uniqueVisitors)}}});
    // The rate goes in unformatted; the screen turns the same value into text with bpText.
    doc.tables.append({t(u"c_buyers"),
                       metricHeaders,
                       {{t(u"c_buyers"), Cell::count(report.buyersTotal)},
                        {t(u"c_new"), Cell::count(report.buyersNew)},
                        {t(u"c_returning"), Cell::count(report.buyersReturning)},
                        {t(u"c_return_rate"), Cell::percent(report.returningBp)}}});

    // With no customers this table is still exported, with its headers and no rows, where the
    // screen shows a message instead.
    ReportDoc::Table top{t(u"c_top"), {t(u"x_customer"), t(u"k_orders"), t(u"k_sales")}, {}};
    for (const CustomersReport::TopCustomer& customer : report.topCustomers) {
        // Who the customer is: the name, else the phone, else the word for a customer.
        const QString who = customer.name.value_or(customer.phone.value_or(t(u"c_no_name")));
        // The cells must keep the order of the three headers above: customer, orders, sales.
        top.rows.append({who, Cell::count(customer.ordersCount), Cell::amount(customer.salesMinor)});
    }
    // Appending copies the table, so it has to come after the loop has filled it.
    doc.tables.append(top);

    // Points are written as amounts, like the sales, and not as counts.
    doc.tables.append({t(u"c_points"),
                       metricHeaders,
                       {{t(u"c_points_earned"), Cell::amount(report.pointsEarnedMinor)},
                        {t(u"c_points_pending"), Cell::amount(report.pointsPendingMinor)},
                        {t(u"c_points_invited"), Cell::amount(report.pointsFromInvitedMinor)},
                        {t(u"c_points_balance"), Cell::amount(report.pointsBalanceMinor)}}});
    return doc;
}

} // namespace velmora
