#pragma once

#include "velmora_restaurant/finance/domain/day_range.h"
#include "velmora_restaurant/finance/domain/expenses_list.h"
#include "velmora_restaurant/finance/domain/report_doc.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QPushButton;
class QVBoxLayout;

namespace velmora {

class Clock;
class ExportButtons;
class FinanceController;
class KpiTile;
class LocaleController;
class PeriodBar;
class SectionView;

// The Expenses tab of the finance screen: the period, then the period's expenses with their total,
// an Add button and the exports; a tap on an expense opens it in the expense dialog. Its first
// showing loads the list.
class ExpensesTab : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(ExpensesTab)

public:
    static constexpr const char* addKey = "fin-expense-add";
    static constexpr const char* totalKey = "fin-expenses-total";
    static constexpr const char* emptyKey = "fin-expenses-empty";

    // `finance` and `clock` must outlive the tab or be destroyed first. `onCustom` opens the range
    // picker; `restaurantName` heads the exports.
    ExpensesTab(FinanceController& finance, std::function<void()> onCustom, QString restaurantName,
                LocaleController* locale, const Clock& clock, QWidget* parent = nullptr);
    ~ExpensesTab() override;

    void setRestaurantName(QString name) { m_restaurantName = std::move(name); }

    // The export of the list as shown: one table of the expenses in list order.
    static ReportDoc doc(const QString& languageCode, const ExpensesList& list, const DayRange& range,
                         const QString& restaurantName);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString language() const;
    void rebuild();
    // Another theme: the colours set in code follow it.
    void restyle();
    void rebuildList(const ExpensesList& list, const QString& languageCode);
    void open(std::optional<Expense> expense);

    QPointer<FinanceController> m_finance;
    QString m_restaurantName;
    QPointer<LocaleController> m_locale;
    const Clock& m_clock;
    PeriodBar* m_period{nullptr};
    SectionView* m_section{nullptr};
    QPushButton* m_add{nullptr};
    ExportButtons* m_exports{nullptr};
    KpiTile* m_total{nullptr};
    QWidget* m_list{nullptr};
    QVBoxLayout* m_listLayout{nullptr};
    // What the cards show now: the list is laid out again only when it or the language changed.
    std::optional<ExpensesList> m_shown;
    QString m_shownLanguage;
};

} // namespace velmora
