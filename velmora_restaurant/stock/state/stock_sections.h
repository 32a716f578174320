#pragma once

#include <QList>
#include <QSet>
#include <QString>

namespace velmora {

class StockController;

// The sections of the stock tab, in the order of their chips.
enum class StockSection { materials, estimate, recipes, purchases, counts, reports, direct };

// The section's name in keys and texts: "materials", "estimate", ... ("section-" + name, "sec_" + name).
QString sectionName(StockSection section);

// Which sections of the stock tab the user sees and which one is shown: the platform's rights that
// come with the materials list decide the sections (none while no list is loaded), and the chosen
// section is kept while it is out of sight, so it returns with the right that shows it. A section's
// data loads the first time it is opened; the estimate loads at every visit.
class StockSections
{
public:
    // `controller` outlives this. `hasDirect`: the tab also shows the stock per menu item.
    StockSections(StockController& controller, bool hasDirect, StockSection initial = StockSection::materials);

    QList<StockSection> visible() const;
    // The chosen section when it is visible, else the materials.
    StockSection current() const;
    StockSection chosen() const { return m_chosen; }
    // Chooses `section` (a chip, also the current one) and starts the load it needs, without waiting.
    void open(StockSection section);
    bool opened(StockSection section) const { return m_opened.contains(section); }

private:
    StockController& m_controller;
    bool m_hasDirect{false};
    StockSection m_chosen{StockSection::materials};
    QSet<StockSection> m_opened;
};

} // namespace velmora
