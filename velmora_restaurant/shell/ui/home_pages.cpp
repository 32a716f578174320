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
        if (tab == HomeTab::more) {
            addWidget(morePage);
            continue;
        }
        const FeatureTab* offered = featureTab(tab);
        QWidget* holder = emptyHolder(QStringLiteral("page-") + toName(tab), this);
        m_shown.append(Shown{tab, offered, holder, nullptr});
        addWidget(gates.gate(offered ? offered->planFeature : QString(), QStringLiteral("gate-") + toName(tab), holder,
                             this));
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

void HomePages::make(Shown& shown)
{
    if (shown.page)
        return;
    if (shown.offered)
        shown.page = shown.offered->page(m_context, shown.holder);
    if (!shown.page) {
        // A section whose package is not part of this build yet, or that has nothing to show here.
        shown.page = new SoonPage(&m_locale, shown.holder);
    } else if (shown.offered->relayout) {
        shown.offered->relayout(m_context, shown.page, m_layout);
    }
    shown.holder->layout()->addWidget(shown.page);
}

void HomePages::open(HomeTab tab)
{
    if (const FeatureTab* offered = featureTab(tab); offered && offered->refresh)
        offered->refresh(m_context.session.controllers);
    for (Shown& shown : m_shown) {
        if (shown.tab == tab)
            make(shown);
    }
}

void HomePages::show(HomeTab tab)
{
    for (Shown& shown : m_shown) {
        if (shown.tab == tab)
            make(shown);
    }
    setCurrentIndex(static_cast<int>(tab));
    if (m_watched == tab)
        return;
    m_watched = tab;
    for (const Shown& shown : std::as_const(m_shown)) {
        if (shown.offered && shown.offered->watch)
            shown.offered->watch(m_context.session.controllers, shown.tab == tab);
    }
}

bool HomePages::made(HomeTab tab) const
{
    if (tab == HomeTab::more)
        return widget(static_cast<int>(tab))->layout()->count() > 0;
    for (const Shown& shown : m_shown) {
        if (shown.tab == tab)
            return shown.page != nullptr;
    }
    return false;
}

void HomePages::relayout(const PageLayout& layout)
{
    m_layout = layout;
    for (const Shown& shown : std::as_const(m_shown)) {
        if (shown.page && shown.offered && shown.offered->relayout)
            shown.offered->relayout(m_context, shown.page, layout);
    }
}

} // namespace velmora
