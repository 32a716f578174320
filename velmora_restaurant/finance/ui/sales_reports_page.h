#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

class QPushButton;
class QVBoxLayout;

namespace velmora {

class ChoiceChips;
class Clock;
class LoadFrame;
class LocaleController;
class ReportsController;
class SalesReportBody;

// The Sales chip of the Reports page: the period (four presets or a custom range on the Algiers
// calendar) and the grouping by day or by week, then the restaurant's sales report as the
// controller holds it: progress until the first answer, the error with a retry, or the report
// (veiled while a reload runs), with its CSV and printable exports. Loads each time it is made.
class SalesReportsPage : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(SalesReportsPage)

public:
    // `reports` and `clock` must outlive the page or be destroyed first. `restaurantName` heads the
    // printable page. `locale` chooses the language (null: Arabic).
    SalesReportsPage(ReportsController& reports, QString restaurantName, LocaleController* locale, const Clock& clock,
                     QWidget* parent = nullptr);

    void setRestaurantName(QString name) { m_restaurantName = std::move(name); }

protected:
    void changeEvent(QEvent* event) override;

private:
    QString language() const;
    void rebuild();
    // The icons in the theme's ink, made once per theme rather than at every rebuild.
    void recolourIcons();
    void showContent();
    void custom();
    static QCoro::Task<> runCustom(QPointer<SalesReportsPage> self);

    QPointer<ReportsController> m_reports;
    QString m_restaurantName;
    QPointer<LocaleController> m_locale;
    const Clock& m_clock;
    QPushButton* m_pdf{nullptr};
    QPushButton* m_csv{nullptr};
    ChoiceChips* m_presets{nullptr};
    ChoiceChips* m_group{nullptr};
    LoadFrame* m_loadFrame{nullptr};
    QVBoxLayout* m_bodySlot{nullptr};
    SalesReportBody* m_body{nullptr};
    // The theme the body was drawn in: another one draws it anew.
    bool m_stale{false};
};

} // namespace velmora
