#include "velmora_restaurant/shell/ui/home_pages.h"

#include "velmora_plans/ui/plans_entry.h"
#include "velmora_restaurant/shell/ui/home_features.h"
#include "velmora_restaurant/shell/ui/soon_page.h"

#include <QVBoxLayout>

namespace velmora {

namespace {

QWidget* emptyHolder(const QString& key, QWidget* parent)
{
    auto* holder = new QWidget(parent);
    holder->setObjectName(key);
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    return holder;
}

} // namespace

HomePages::HomePages(HomeContext& context, PlanGates& gates, QWidget* morePage, QWidget* parent)
    : ShownPageStack(parent), m_context(context), m_locale(context.session.locale)
{
    setObjectName(QStringLiteral("home-pages"));
    for (int position = 0; position < kHomeTabCount; ++position) {
        const auto tab = static_cast<HomeTab>(position);
        const QString key = QStringLiteral("page-") + toName(tab);
        if (tab == HomeTab::more) {
            addWidget(morePage);
            continue;
        }
        const FeatureTab* offered = featureTab(tab);
        QWidget* page = nullptr;
        QWidget* holder = nullptr;
        if (offered && offered->onFirstShow)
            page = holder = emptyHolder(key, this);
        else if (offered)
            page = offered->page(m_context, this);
        if (page) {
            m_shown.append(Shown{offered, holder, holder ? nullptr : page});
        } else {
            // Sections whose packages are not part of this build yet.
            page = new SoonPage(&m_locale, this);
            page->setObjectName(key);
        }
        addWidget(
            gates.gate(offered ? offered->planFeature : QString(), QStringLiteral("gate-") + toName(tab), page, this));
    }
}

const FeatureTab* HomePages::featureTab(HomeTab tab)
{
    for (const FeatureEntry& feature : homeFeatures()) {
        for (const FeatureTab& offered : feature.tabs) {
            if (offered.tab == tab)
                return &offered;
        }
    }
    return nullptr;
}

void HomePages::open(HomeTab tab)
{
    if (const FeatureTab* offered = featureTab(tab); offered && offered->refresh)
        offered->refresh(m_context.session.controllers);
    for (Shown& shown : m_shown) {
        if (shown.tab->tab != tab || shown.page)
            continue;
        shown.page = shown.tab->page(m_context, shown.holder);
        if (!shown.page)
            shown.page = new SoonPage(&m_locale, shown.holder);
        shown.holder->layout()->addWidget(shown.page);
    }
}

void HomePages::relayout(const PageLayout& layout)
{
    for (const Shown& shown : std::as_const(m_shown)) {
        if (shown.page && shown.tab->relayout)
            shown.tab->relayout(m_context, shown.page, layout);
    }
}

} // namespace velmora
