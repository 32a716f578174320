#pragma once

#include "velmora_restaurant/finance/domain/finance_summary.h"
#include "velmora_restaurant/finance/domain/report_doc.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace velmora {

class KpiTile;
class LocaleController;
class RpStrings;

// The comparison line under a figure: "Previous {v} · change {d}" with the difference signed and
// kept left to right, and " · No basis to compare" when the change is none; none when the summary
// has no previous period or either value is absent.
std::optional<QString> overviewCompareLine(const RpStrings& t, bool hasPrevious, std::optional<qint64> current,
                                           std::optional<qint64> previous, std::optional<qint64> changeBp,
                                           bool isMoney = true);

// The loaded content of the Overview tab for one summary: the period with the exports, the empty
// notice, the income, channel, cost and (owner) profit figures, the trend and the latest active days.
class OverviewBody : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(OverviewBody)

public:
    // The daily table lists at most this many active days, the latest first.
    static constexpr int dailyRows = 31;

    OverviewBody(const FinanceSummary& summary, const QString& languageCode, std::function<ReportDoc()> doc,
                 LocaleController* locale, QWidget* parent = nullptr);

private:
    void addHeader(std::function<ReportDoc()> doc, LocaleController* locale);
    void addIncome();
    void addChannels();
    void addCosts();
    void addBreakdown();
    void addProfit();
    void addTrend();
    void addDailyTable();
    KpiTile* costTile() const;
    KpiTile* tile(const char* key, QString label, QString value, const char* valueKey) const;
    std::optional<QString> cmp(std::optional<qint64> current, std::optional<qint64> previous,
                               std::optional<qint64> changeBp, bool isMoney = true) const;

    FinanceSummary m_summary;
    QString m_code;
    QVBoxLayout* m_column{nullptr};
};

} // namespace velmora
