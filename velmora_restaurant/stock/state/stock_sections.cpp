/*
 * Works out which stock sections the user sees and starts a section's load when it is opened. The
 * visible sections are computed anew at each call from the controller's current list, so a refresh
 * needs no extra step here, and the shown section is checked against them. Opening records the
 * choice and the visit, then launches the load without waiting; the data stays in the controller.
 */
#include "velmora_restaurant/stock/state/stock_sections.h"

#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_restaurant/stock/domain/stock_log_tag.h"
#include "velmora_restaurant/stock/state/stock_controller.h"

namespace velmora {

QString sectionName(StockSection section)
{
    switch (section) {
    case StockSection::materials:
        return QStringLiteral("materials");
    case StockSection::estimate:
        return QStringLiteral("estimate");
    case StockSection::recipes:
        return QStringLiteral("recipes");
    case StockSection::purchases:
        return QStringLiteral("purchases");
    case StockSection::counts:
        return QStringLiteral("counts");
    case StockSection::reports:
        return QStringLiteral("reports");
    case StockSection::direct:
        return QStringLiteral("direct");
    }
    // Reached only by a value outside the enum. The switch has no default, so a compiler can warn
    // when a new section is left out.
    return {};
}

StockSections::StockSections(StockController& controller, bool hasDirect, StockSection initial)
    : m_controller(controller), m_hasDirect(hasDirect), m_chosen(initial)
{
}

// The order of the appends is the order of the result: with canOps but neither canManage nor the
// direct page it is materials, estimate, recipes, counts.
QList<StockSection> StockSections::visible() const
{
    const auto& list = m_controller.list();
    const bool manage = list && list->canManage;
    const bool ops = list && list->canOps;
    QList<StockSection> sections{StockSection::materials, StockSection::estimate, StockSection::recipes};
    if (manage)
        sections.append(StockSection::purchases);
    if (ops)
        sections.append(StockSection::counts);
    if (manage)
        sections.append(StockSection::reports);
    if (m_hasDirect)
        sections.append(StockSection::direct);
    return sections;
}

StockSection StockSections::current() const
{
    return visible().contains(m_chosen) ? m_chosen : StockSection::materials;
}

void StockSections::open(StockSection section)
{
    m_chosen = section;
    // Must be read before the insert below, or it would always be false and the first visit would
    // load nothing. The set records visits, not whether a load succeeded.
    const bool first = !m_opened.contains(section);
    m_opened.insert(section);
    const QString tag = kStockLogTag;
    switch (section) {
    case StockSection::estimate:
        // What lasts today changes with every sale: it loads at each visit.
        launchTask(m_controller.loadEstimate(), tag, &m_controller);
        break;
    case StockSection::recipes:
        if (first)
            launchTask(m_controller.loadRecipes(), tag, &m_controller);
        break;
    case StockSection::purchases:
        if (first)
            launchTask(m_controller.loadPurchases(), tag, &m_controller);
        break;
    case StockSection::counts:
        if (first)
            launchTask(m_controller.loadCounts(), tag, &m_controller);
        break;
    case StockSection::materials:
    case StockSection::reports:
    case StockSection::direct:
        // The materials come with the refresh; the reports and the direct page load their own.
        break;
    }
}

} // namespace velmora
