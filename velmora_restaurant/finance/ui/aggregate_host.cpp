/*
 * Shows the aggregate reports page in a titled, scrolling frame, owns the controller that page
 * works on, and picks the title again whenever the locale changes.
 */
#include "velmora_restaurant/finance/ui/aggregate_host.h"

#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_restaurant/finance/l10n/sales_texts.h"
#include "velmora_restaurant/finance/state/aggregate_controller.h"
#include "velmora_restaurant/finance/ui/aggregate_reports_page.h"

#include <QVBoxLayout>

namespace velmora {

AggregateHost::AggregateHost(std::unique_ptr<AggregateController> controller, LocaleController& locale, QWidget* parent)
    : TitledPage{nullptr, parent}, m_controller{std::move(controller)}, m_locale{locale}
{
    setObjectName(QStringLiteral("agg-host"));
    QVBoxLayout* column = setScrollingColumn();
    column->addWidget(new AggregateReportsPage(*m_controller, &locale));
    connect(&locale, &LocaleController::changed, this, &AggregateHost::retitle);
    // The connection covers later changes only, so the first title is set here.
    retitle();
}

AggregateHost::~AggregateHost()
{
    // Answers still on their way end silently; the page goes before the controller it watches.
    m_controller->dispose();
    // Removes the page now, because members are destroyed before the base class deletes its child
    // widgets.
    setBody(nullptr);
}

void AggregateHost::retitle()
{
    setTitle(sales_texts::allRestaurants.pick(m_locale.locale()));
}

} // namespace velmora
