#pragma once

#include "velmora_foundation/core/tasks/disposable_notifier.h"
#include "velmora_foundation/core/tasks/shared_operation.h"
#include "velmora_restaurant/finance/data/reports_api.h"
#include "velmora_restaurant/finance/domain/day_range.h"
#include "velmora_restaurant/finance/domain/finance_preset.h"
#include "velmora_restaurant/finance/state/expense_save_result.h"
#include "velmora_restaurant/finance/state/finance_section.h"

#include <QByteArray>
#include <QDate>
#include <QSet>
#include <QString>

#include <qcoro/qcorotask.h>

#include <array>
#include <optional>

namespace velmora {

class Clock;

// The state of the finance screen of one restaurant: the chosen period on the Algiers calendar,
// the comparison with the previous period, and four parts that load on their own once their tab
// has been shown. A period change reloads what was loaded, the latest request of a part wins
// whatever the order of the answers, and expense writes reload the figures they change.
class FinanceController : public DisposableNotifier
{
    Q_OBJECT
    Q_DISABLE_COPY(FinanceController)

public:
    // `api` and `clock` must outlive the controller. Nothing loads at construction.
    FinanceController(ReportsApi& api, QString restaurantId, const Clock& clock, QObject* parent = nullptr);

    // "yyyy-MM-dd" of the date's own calendar fields.
    static QString iso(QDate date);

    const QString& restaurantId() const { return m_restaurantId; }
    FinancePreset preset() const { return m_preset; }
    bool compare() const { return m_compare; }
    // True while any expense write, with its reloads, runs.
    bool saving() const { return m_writes > 0; }
    const FinanceSection<FinanceSummary>& summary() const { return m_summary; }
    const FinanceSection<Analytics>& analytics() const { return m_analytics; }
    const FinanceSection<CustomersReport>& customers() const { return m_customers; }
    const FinanceSection<ExpensesList>& expenses() const { return m_expenses; }
    // The period's first and last day, computed at each read: after midnight in Algiers the
    // presets move to the new day.
    DayRange range() const;
    // Set by setCustom only, and kept when another preset is chosen.
    const std::optional<QString>& customFrom() const { return m_customFrom; }
    const std::optional<QString>& customTo() const { return m_customTo; }

    // Chooses a preset (the same one again reloads too) and reloads the shown parts.
    void select(FinancePreset preset);
    // A custom range of two "yyyy-MM-dd" days, then as select.
    void setCustom(QString from, QString to);
    // Turns the comparison on or off; the summary reloads when it was shown.
    void setCompare(bool compare);
    // A part's tab is shown: its first activation loads it on the next turn of the event loop, so
    // that a screen may call this on every build.
    void activate(ReportSection section);
    // Loads a part for the current range (the retry of each part).
    void load(ReportSection section);

    // Creates (no id) or updates an expense, then uploads its photo when bytes are given; then the
    // expenses and, when shown, the summary reload. See ExpenseSaveResult.
    QCoro::Task<ExpenseSaveResult> saveExpense(std::optional<QString> expenseId, ExpenseInput expense,
                                               std::optional<QByteArray> photo, std::optional<QString> photoName);
    // True when the platform deleted the expense; the figures reload.
    QCoro::Task<bool> deleteExpense(QString expenseId);
    // True when the platform removed the expense's photo; the figures reload.
    QCoro::Task<bool> removeAttachment(QString expenseId);
    // The photo's bytes, or none on any failure. Changes no state.
    QCoro::Task<std::optional<QByteArray>> downloadAttachment(QString expenseId);

    // No notification is sent afterwards; requests still running end silently.
    void dispose();

private:
    static constexpr std::size_t kSections = 4;
    static std::size_t index(ReportSection section) { return std::size_t(section); }

    void periodChanged();
    template <class Data> FinanceSection<Data>& sectionOf();
    template <class Data>
    QCoro::Task<> finishLoad(ReportSection section, quint64 number, DayRange days, QCoro::Task<Data> request);
    // The expenses load that runs now has ended, and so has any that started meanwhile.
    QCoro::Task<> expensesSettled();
    // After a write: the expenses reload, the summary too when shown; ends when both have ended.
    QCoro::Task<> reloadAfterWrite();
    // A delete or a photo removal: true when it succeeded, after the reloads.
    QCoro::Task<bool> write(QCoro::Task<> call);
    void beginWrite();
    void endWrite();
    // The new expense's id when the create answer lacks it: the first expense of a fresh listing
    // of the range that `known` did not hold.
    QCoro::Task<std::optional<QString>> findNewExpense(QSet<QString> known);

    ReportsApi& m_api;
    QString m_restaurantId;
    const Clock& m_clock;
    FinancePreset m_preset{FinancePreset::week};
    std::optional<QString> m_customFrom;
    std::optional<QString> m_customTo;
    bool m_compare{true};
    FinanceSection<FinanceSummary> m_summary;
    FinanceSection<Analytics> m_analytics;
    FinanceSection<CustomersReport> m_customers;
    FinanceSection<ExpensesList> m_expenses;
    int m_writes{0};
    std::array<quint64, kSections> m_requests{};
    // The period each part's data was loaded for.
    std::array<DayRange, kSections> m_dataRanges{};
    std::array<bool, kSections> m_active{};
    std::array<SharedOperation<>, kSections> m_running{SharedOperation<>::completed(), SharedOperation<>::completed(),
                                                       SharedOperation<>::completed(), SharedOperation<>::completed()};
};

} // namespace velmora
