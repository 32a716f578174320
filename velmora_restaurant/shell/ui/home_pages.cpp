/*
 * Keeps one holder per feature tab in the stack from the start and fills it with the feature's
 * page only when open() or show() first needs it. Both go through make(), so a page is built at
 * most once, and a layout given earlier by relayout() still reaches pages built later. show() also
 * remembers the tab on screen, which decides what the features' watch callbacks hear and which
 * rest timer runs.
 */
#include "velmora_restaurant/shell/ui/home_pages.h"

#include "velmora_foundation/ui/page_rest.h"
#include "velmora_plans/ui/plans_entry.h"
#include "velmora_restaurant/shell/ui/home_features.h"
#include "velmora_restaurant/shell/ui/soon_page.h"

#include <QTimer>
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

HomePages::HomePages(HomeContext& context, PlanGates& gates, QWidget* morePage, std::chrono::milliseconds restAfter,
                     QWidget* parent)
    : ShownPageStack(parent), m_context(context), m_locale(context.session.locale)
{
    setObjectName(QStringLiteral("home-pages"));
    for (const FeatureTab& listed : homeTabs()) {
        if (listed.tab == kMoreTab) {
            m_moreIndex = addWidget(morePage);
            continue;
        }
        QWidget* holder = emptyHolder(QStringLiteral("page-") + toName(listed.tab), this);
        // The index belongs to whatever gate() returns, which need not be the holder; make() needs
        // the holder itself to put the page in.
        const int index =
            addWidget(gates.gate(listed.planFeature, QStringLiteral("gate-") + toName(listed.tab), holder, this));
        auto* resting = new QTimer(this);
        resting->setSingleShot(true);
        resting->setInterval(restAfter);
        // Captures the tab and not its entry: m_shown still grows in this loop and may move its
        // entries.
        connect(resting, &QTimer::timeout, this, [this, tab = listed.tab] { rest(tab); });
        m_shown.append(Shown{listed.tab, &listed, holder, nullptr, index, resting});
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
    if (shown.offered->page)
        shown.page = shown.offered->page(m_context, shown.holder);
    if (!shown.page) {
        // A section that has nothing to show here.
        shown.page = new SoonPage(&m_locale, shown.holder);
    } else if (shown.offered->relayout) {
        shown.offered->relayout(m_context, shown.page, m_layout);
    }
    shown.holder->layout()->addWidget(shown.page);
}

void HomePages::open(HomeTab tab)
{
    for (Shown& shown : m_shown) {
        if (shown.tab != tab)
            continue;
        // Runs on every open, before the page exists on the first one; More has no entry here and
        // refreshes nothing.
        if (shown.offered->refresh)
            shown.offered->refresh(m_context.session.controllers);
        make(shown);
    }
}

void HomePages::show(HomeTab tab)
{
    int index = m_moreIndex;
    for (Shown& shown : m_shown) {
        if (shown.tab == tab) {
            make(shown);
            index = shown.index;
        }
    }
    setCurrentIndex(index);
    // Home rebuilds show the same tab again; callbacks and timers react only to a change of tab.
    if (m_watched == tab)
        return;
    // Kept before m_watched is overwritten, to tell which timer to start. Going from orders to
    // More, each watch callback hears false and the orders timer starts; on the first show this is
    // empty and no timer starts.
    const std::optional<HomeTab> left = m_watched;
    m_watched = tab;
    for (const Shown& shown : std::as_const(m_shown)) {
        if (shown.offered->watch)
            shown.offered->watch(m_context.session.controllers, shown.tab == tab);
        if (shown.tab == tab)
            shown.resting->stop();
        else if (shown.tab == left && shown.page)
            shown.resting->start();
    }
}

void HomePages::rest(HomeTab tab)
{
    for (const Shown& shown : std::as_const(m_shown)) {
        if (shown.tab == tab && shown.page && m_watched != tab)
            PageRest::tell(shown.page);
    }
}

bool HomePages::made(HomeTab tab) const
{
    // The home fills this page itself, so an item in its layout is the sign; the page must come
    // with a layout.
    if (tab == kMoreTab)
        return widget(m_moreIndex)->layout()->count() > 0;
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
        if (shown.page && shown.offered->relayout)
            shown.offered->relayout(m_context, shown.page, layout);
    }
}

} // namespace velmora
