#pragma once

#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_restaurant/finance/domain/finance_preset.h"
#include "velmora_restaurant/finance/state/finance_controller.h"
#include "velmora_restaurant/finance/state/finance_section.h"
#include "velmora_restaurant/finance/ui/section_view.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace velmora {

class PeriodBar;

// What the Overview, Analytics and Customers tabs share: a scrolling column with the period bar,
// a 12-point gap and their part of the finance controller in its states. Showing the tab activates
// that part (its first activation loads it). The part's content is made again only when its answer,
// the language or the theme changed, so a notification that changes nothing costs next to nothing.
class FigureTab : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(FigureTab)

public:
    ~FigureTab() override;

    void setRestaurantName(QString name) { m_restaurantName = std::move(name); }
    const QString& restaurantName() const { return m_restaurantName; }
    // The content shown now, or null before the part's first answer.
    QWidget* content() const { return m_content; }

protected:
    // `finance` must outlive the tab or be destroyed first. The section view's texts are keyed
    // `keyPrefix` + "-error" and "-retry".
    FigureTab(FinanceController& finance, ReportSection section, std::function<void()> onCustom, bool showCompare,
              const QString& keyPrefix, QString restaurantName, LocaleController* locale, QWidget* parent);

    FinanceController* finance() const { return m_finance; }
    QString language() const;
    LocaleController* locale() const { return m_locale; }

    // The part as the section view shows it.
    virtual SectionView::State state() const = 0;
    // True when the part's answer differs from the one the content shows; it then counts as shown.
    virtual bool takeAnswer() = 0;
    // The content for the part's answer (there is one) in `languageCode`.
    virtual QWidget* makeContent(const QString& languageCode) = 0;

    // Derived tabs call it once built, and it runs on every notification.
    void rebuild();
    void showEvent(QShowEvent* event) override;

    // The answer shown, given the one held now: true (and `shown` updated) when it differs.
    template <class Data> static bool takeNew(std::optional<Data>& shown, const std::optional<Data>& held)
    {
        if (!held || shown == held)
            return false;
        shown = held;
        return true;
    }

private:
    QPointer<FinanceController> m_finance;
    ReportSection m_section;
    QString m_restaurantName;
    QPointer<LocaleController> m_locale;
    PeriodBar* m_period{nullptr};
    SectionView* m_view{nullptr};
    QPointer<QWidget> m_content;
    QString m_contentLanguage;
    bool m_restyle{false};
};

} // namespace velmora
