#include "velmora_restaurant/finance/ui/overview_tab.h"

#include "velmora_restaurant/finance/state/finance_controller.h"
#include "velmora_restaurant/finance/ui/overview_body.h"

namespace velmora {

OverviewTab::OverviewTab(FinanceController& finance, std::function<void()> onCustom, QString restaurantName,
                         LocaleController* locale, QWidget* parent)
    : FigureTab{finance,
                ReportSection::summary,
                std::move(onCustom),
                true,
                QStringLiteral("fin-summary"),
                std::move(restaurantName),
                locale,
                parent}
{
    setObjectName(QStringLiteral("reports-body-overview"));
    rebuild();
}

SectionView::State OverviewTab::state() const
{
    return finance() ? SectionView::of(finance()->summary()) : SectionView::State{};
}

bool OverviewTab::takeAnswer()
{
    return finance() && takeNew(m_shown, finance()->summary().data);
}

QWidget* OverviewTab::makeContent(const QString& languageCode)
{
    const FinanceSummary summary = *m_shown;
    auto document = [this, summary] { return doc(language(), summary, restaurantName()); };
    return new OverviewBody(summary, languageCode, std::move(document), locale());
}

} // namespace velmora
