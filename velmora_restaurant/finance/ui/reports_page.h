#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace velmora {

class Clock;
class FinanceController;
class LocaleController;
class ReportsController;

// The Reports tab of the home: the title, one chip per tab (Overview, Sales, Expenses, Customers &
// points, Analytics) and the chosen tab's body. The finance tabs share the restaurant's finance
// controller, so they keep one period; the Expenses chip is left out once the summary says this
// user may not see costs and profit.
class ReportsPage : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(ReportsPage)

public:
    enum class Tab { overview, sales, expenses, customers, analytics };

    // `reports`, `finance` and `clock` must outlive the page or be destroyed first. `locale` chooses
    // the language (null: Arabic).
    ReportsPage(ReportsController& reports, FinanceController& finance, QString restaurantName,
                LocaleController* locale, const Clock& clock, QWidget* parent = nullptr);
    ~ReportsPage() override;

    static QString nameOf(Tab tab);

    FinanceController& finance() const;
    // The tab whose body is shown.
    Tab shownTab() const { return m_shown; }
    void setRestaurantName(QString name);

private:
    QString language() const;
    QList<Tab> visibleTabs() const;
    void rebuild();
    // Another theme: the colours set in code follow it.
    void restyle();
    void select(Tab tab);
    QWidget* makeBody(Tab tab);
    void custom();
    static QCoro::Task<> runCustom(QPointer<ReportsPage> self);

    QPointer<ReportsController> m_reports;
    QPointer<FinanceController> m_finance;
    QString m_restaurantName;
    QPointer<LocaleController> m_locale;
    const Clock& m_clock;
    Tab m_tab{Tab::overview};
    Tab m_shown{Tab::overview};
    QLabel* m_title{nullptr};
    QList<QPushButton*> m_chips;
    QVBoxLayout* m_bodyLayout{nullptr};
    QWidget* m_body{nullptr};
};

} // namespace velmora
