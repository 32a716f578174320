#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace velmora {

class AggregateController;
class ChoiceChips;
class LocaleController;
class ProgressSpinner;

// The sales of all the user's restaurants side by side: today, the last 7 or the last 30 days,
// the totals over all of them (saying when some are missing), and one card per restaurant with a
// bar of its sales against the best one's. Loads when made; a reload keeps the last figures on
// screen until the new ones come.
class AggregateReportsPage : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(AggregateReportsPage)

public:
    // The bars' red, whatever the theme.
    static constexpr QRgb barColor = 0xFFD93A2B;

    // `controller` must outlive the page or be destroyed first. `locale` chooses the language
    // (null: Arabic).
    AggregateReportsPage(AggregateController& controller, LocaleController* locale, QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;

private:
    class Bar;

    QString language() const;
    void rebuild();
    void rebuildCards();

    QPointer<AggregateController> m_controller;
    QPointer<LocaleController> m_locale;
    ChoiceChips* m_ranges{nullptr};
    QLabel* m_salesLabel{nullptr};
    QLabel* m_sales{nullptr};
    QLabel* m_ordersLabel{nullptr};
    QLabel* m_orders{nullptr};
    QLabel* m_avgLabel{nullptr};
    QLabel* m_avg{nullptr};
    QLabel* m_partial{nullptr};
    ProgressSpinner* m_spinner{nullptr};
    QVBoxLayout* m_cards{nullptr};
    QList<QWidget*> m_cardWidgets;
};

} // namespace velmora
