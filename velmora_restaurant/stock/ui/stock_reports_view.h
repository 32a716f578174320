#pragma once

#include "velmora_restaurant/stock/domain/cost_item.h"
#include "velmora_restaurant/stock/domain/stock_codes.h"
#include "velmora_restaurant/stock/domain/stock_report.h"
#include "velmora_restaurant/stock/state/report_period.h"
#include "velmora_restaurant/stock/ui/stock_section_view.h"

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>

namespace velmora {

class Clock;

// What the reports view draws from.
struct ReportsShown
{
    bool canCost{false};
    std::optional<StockReport> report;
    QList<CostItem> costs;
    // While no report is held, the first load's failure; with one, a failed change of period.
    StockError error{StockError::none};
    // The length of the held report's period, whose chip is marked.
    int days{0};
    // Another period than the one held is on its way.
    bool changing{false};
    QString language;
    bool operator==(const ReportsShown&) const = default;
};

// The reports section of the stock hub: for the last 7 or 30 days, the value of the stock now, the
// waste, the stocktakes' shortage and surplus, the most used materials, the daily cost of the
// materials used and the stocktake differences, and beside them each menu item's recipe cost,
// price and margin; "Export CSV" saves the report shown. Only users who may see costs see any of
// it, though the report and the costs are asked for when the view opens whatever the rights.
// While no report is held: a spinner, or the failure with Retry; a later failure keeps the report
// on screen. The chip marked is the period of the report on screen, whatever was tapped since: a
// change of period that is on its way shows a small spinner beside the chips, and one that failed
// says why above the report, with Retry for the period asked for. The view keeps only the period
// asked for; it draws again from the controller when what it shows changed.
class StockReportsView : public StockSectionView<ReportsShown>
{
    Q_OBJECT
    Q_DISABLE_COPY(StockReportsView)

public:
    static constexpr const char* hiddenKey = "reports-hidden";
    static constexpr const char* errorKey = "reports-error";
    static constexpr const char* periodErrorKey = "report-period-error";
    static constexpr const char* periodLoadingKey = "report-period-loading";
    static constexpr const char* emptyKey = "reports-empty";
    static constexpr const char* exportKey = "report-export";
    static constexpr const char* exportFailedKey = "report-export-failed";

    // The controller, the locale and the clock must outlive the view. The first load starts here.
    StockReportsView(StockController& controller, LocaleController& locale, const Clock& clock,
                     QWidget* parent = nullptr);

    const ReportPeriod& period() const { return m_period; }

private:
    using Shown = ReportsShown;

    Shown current() const override;
    void draw(const Shown& shown) override;
    // The hidden-costs message, or the first load's failure with Retry.
    void showMessage(const QString& text, const char* key, bool retry, const QString& language);
    QWidget* makeContent(const Shown& shown);
    // The period chips, the change of period on its way and the export button.
    QWidget* makeBar(const Shown& shown, QWidget* parent);
    void choose(int days);
    // Loads the period asked for again.
    void retry();
    void exportCsv();
    static QCoro::Task<> save(QPointer<StockReportsView> self, QString fileName, QByteArray bytes, QString language);

    ReportPeriod m_period;
};

} // namespace velmora
