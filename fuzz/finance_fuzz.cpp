// Fuzzes the finance reports' records as read from the platform's JSON: the overview's summary,
// totals and channels, the analytics, the customers report, the sales report with its CSV file
// and printable page, and the expenses with their list.

#include "fuzz/fuzz_json.h"
#include "velmora_foundation/core/money/money.h"
#include "velmora_restaurant/finance/domain/analytics.h"
#include "velmora_restaurant/finance/domain/channels.h"
#include "velmora_restaurant/finance/domain/customers_report.h"
#include "velmora_restaurant/finance/domain/expense.h"
#include "velmora_restaurant/finance/domain/expenses_list.h"
#include "velmora_restaurant/finance/domain/finance_summary.h"
#include "velmora_restaurant/finance/domain/period_totals.h"
#include "velmora_restaurant/finance/domain/sales_exports.h"
#include "velmora_restaurant/finance/domain/sales_report.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace velmora;
    // Input that does not parse gives an undefined answer and so no records: the loop body is
    // skipped. A list such as [{}, 5, {}] gives two records, the number being passed over.
    for (const QJsonObject& record : fuzz::recordsOf(fuzz::answerOf(data, size))) {
        // Each reader has its own refusable(), so one that refuses the record does not keep the
        // later ones from seeing it.
        fuzz::refusable([&] { (void)FinanceSummary::fromJson(record); });
        fuzz::refusable([&] { (void)PeriodTotals::fromJson(record); });
        fuzz::refusable([&] { (void)Channels::fromJson(record); });
        fuzz::refusable([&] { (void)Analytics::fromJson(record); });
        fuzz::refusable([&] { (void)CustomersReport::fromJson(record); });
        fuzz::refusable([&] {
            // The exports need a report that was read, so they share its refusable(): when
            // fromJson throws, both are skipped.
            const SalesReport report = SalesReport::fromJson(record);
            // The "=" opens a formula in a spreadsheet and the "<Dar>" below looks like an HTML
            // tag, so both exports meet text that means something in their own format. The
            // remaining labels stay empty.
            const SalesExportLabels labels{QStringLiteral("Jour"), QStringLiteral("Commandes"), QStringLiteral("=Ventes"),
                                           {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}};
            (void)salesCsv(report, labels, QStringLiteral("ar"));
            (void)salesReportHtml(report, [](qint64 minor) { return formatDinarAmount(minor); }, labels,
                                  QStringLiteral("fr"), QStringLiteral("1-7"), QStringLiteral("<Dar>"), QStringLiteral("Ventes"));
        });
        fuzz::refusable([&] { (void)Expense::fromJson(record); });
        fuzz::refusable([&] { (void)ExpensesList::fromJson(record); });
    }
    // libFuzzer takes 0 as leave to keep the input in its corpus, even when every reader refused
    // it.
    return 0;
}
