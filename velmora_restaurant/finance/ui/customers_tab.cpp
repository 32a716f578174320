#include "velmora_restaurant/finance/ui/customers_tab.h"

#include "velmora_restaurant/finance/state/finance_controller.h"
#include "velmora_restaurant/finance/ui/customers_body.h"

namespace velmora {

CustomersTab::CustomersTab(FinanceController& finance, std::function<void()> onCustom, QString restaurantName,
                           LocaleController* locale, QWidget* parent)
    : FigureTab{finance,
                ReportSection::customers,
                std::move(onCustom),
                false,
                QStringLiteral("fin-customers"),
                std::move(restaurantName),
                locale,
                parent}
{
    setObjectName(QStringLiteral("reports-body-customers"));
    rebuild();
}

SectionView::State CustomersTab::state() const
{
    return finance() ? SectionView::of(finance()->customers()) : SectionView::State{};
}

bool CustomersTab::takeAnswer()
{
    return finance() && takeNew(m_shown, finance()->customers().data);
}

QWidget* CustomersTab::makeContent(const QString& languageCode)
{
    const CustomersReport report = *m_shown;
    auto document = [this, report] { return doc(language(), report, restaurantName()); };
    return new CustomersBody(report, languageCode, std::move(document), locale());
}

} // namespace velmora
