/*
 * Tracks the cashier's choices for one menu item and turns them into a cart line. Chosen options
 * are kept as sets of ids per group, and the full options are looked up in the item when a line is
 * built. toggle enforces a group's maximum at once, while its minimum is checked in isValid alone,
 * so a choice may be incomplete while it is being made. Neither preview nor line checks validity;
 * that is up to the caller.
 */
#include "velmora_restaurant/counter/domain/modifier_choice.h"

#include "velmora_foundation/core/text/localized_text.h"

#include <algorithm>

namespace velmora {

std::optional<ModifierChoice> ModifierChoice::start(MenuItem item)
{
    if (item.sizes.isEmpty())
        return std::nullopt;
    return ModifierChoice(std::move(item));
}

// Needs an item with at least one size, which start ensures. m_size is read from m_item, as the
// parameter has already been moved from; this relies on m_item being declared first.
ModifierChoice::ModifierChoice(MenuItem item) : m_item{std::move(item)}, m_size{m_item.sizes.first()} {}

void ModifierChoice::chooseSize(const QString& sizeId)
{
    for (const MenuSize& size : m_item.sizes) {
        if (size.id == sizeId) {
            m_size = size;
            return;
        }
    }
}

void ModifierChoice::toggle(const QString& groupId, const QString& optionId)
{
    QSet<QString>& chosen = m_chosen[groupId];
    if (chosen.contains(optionId)) {
        chosen.remove(optionId);
        return;
    }
    const auto group = std::find_if(m_item.optionGroups.cbegin(), m_item.optionGroups.cend(),
                                    [&groupId](const MenuGroup& g) { return g.id == groupId; });
    if (group == m_item.optionGroups.cend())
        return;
    // Emptying the set first makes room, so the new option passes the size check below and
    // replaces the old one.
    if (group->max == 1)
        chosen.clear();
    if (chosen.size() < group->max)
        chosen.insert(optionId);
}

bool ModifierChoice::isChosen(const QString& groupId, const QString& optionId) const
{
    return m_chosen.value(groupId).contains(optionId);
}

void ModifierChoice::setQuantity(int quantity)
{
    m_quantity = std::clamp(quantity, 1, kMaxQuantity);
}

QList<MenuOption> ModifierChoice::options() const
{
    QList<MenuOption> options;
    for (const MenuGroup& group : m_item.optionGroups) {
        const QSet<QString> chosen = m_chosen.value(group.id);
        for (const MenuOption& option : group.options) {
            if (chosen.contains(option.id))
                options.append(option);
        }
    }
    return options;
}

bool ModifierChoice::isValid() const
{
    return std::all_of(m_item.optionGroups.cbegin(), m_item.optionGroups.cend(), [this](const MenuGroup& group) {
        const qsizetype count = m_chosen.value(group.id).size();
        // With a least of 1 and a most of 3, no option fails and one to three pass; a group never
        // touched counts as 0 and passes when its least is 0.
        return count >= group.min && count <= group.max;
    });
}

CartLine ModifierChoice::preview() const
{
    return CartLine{m_item, m_size, options(), m_quantity, QString()};
}

qint64 ModifierChoice::previewMinor() const
{
    return preview().unitMinor() * m_quantity;
}

CartLine ModifierChoice::line(const QString& note) const
{
    CartLine made = preview();
    made.note = note.trimmed();
    return made;
}

QString choiceName(const LocalizedText& name, const QString& languageCode, const QString& id)
{
    const QMap<QString, QString>& values = name.values();
    // An empty translation is treated like a missing one, so the dialog does not show a blank
    // name.
    if (const auto it = values.constFind(languageCode); it != values.cend() && !it->isEmpty())
        return *it;
    if (const auto it = values.constFind(QStringLiteral("ar")); it != values.cend() && !it->isEmpty())
        return *it;
    return id;
}

} // namespace velmora
