#include "velmora_restaurant/finance/ui/analytics_tab.h"

#include "velmora_restaurant/finance/state/finance_controller.h"
#include "velmora_restaurant/finance/ui/analytics_body.h"

namespace velmora {

AnalyticsTab::AnalyticsTab(FinanceController& finance, std::function<void()> onCustom, QString restaurantName,
                           LocaleController* locale, QWidget* parent)
    : FigureTab{finance,
                ReportSection::analytics,
                std::move(onCustom),
                false,
                QStringLiteral("fin-analytics"),
                std::move(restaurantName),
                locale,
                parent}
{
    setObjectName(QStringLiteral("reports-body-analytics"));
    rebuild();
}

SectionView::State AnalyticsTab::state() const
{
    return finance() ? SectionView::of(finance()->analytics()) : SectionView::State{};
}

bool AnalyticsTab::takeAnswer()
{
    return finance() && takeNew(m_shown, finance()->analytics().data);
}

QWidget* AnalyticsTab::makeContent(const QString& languageCode)
{
    const Analytics report = *m_shown;
    auto document = [this, report] { return doc(language(), report, restaurantName()); };
    return new AnalyticsBody(report, languageCode, std::move(document), locale());
}

} // namespace velmora
