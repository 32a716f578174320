#pragma once

#include "velmora_restaurant/menu/domain/cart_line.h"
#include "velmora_restaurant/menu/domain/menu_item.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace velmora {

class LocalizedText;

// What the cashier has chosen for one menu item before it becomes a cart line: the size, the
// options of each option group within the group's limits and the quantity.
class ModifierChoice
{
public:
    static constexpr int kMaxQuantity = 99;
    static constexpr int kMaxNoteLength = 200;

    // Starts at the item's first size, no option and one piece. None for an item without sizes:
    // no line can be made of it.
    static std::optional<ModifierChoice> start(MenuItem item);

    const MenuItem& item() const { return m_item; }
    const MenuSize& size() const { return m_size; }
    int quantity() const { return m_quantity; }

    // Makes the item's size of that id the chosen one; an unknown id changes nothing.
    void chooseSize(const QString& sizeId);
    // Chooses the option, or takes it back when it was chosen. In a group of at most one option the
    // new option replaces the old one; in other groups an option beyond the group's most is
    // ignored.
    void toggle(const QString& groupId, const QString& optionId);
    bool isChosen(const QString& groupId, const QString& optionId) const;
    // Within 1..99.
    void setQuantity(int quantity);

    // The chosen options, in the item's order of groups and of options within each.
    QList<MenuOption> options() const;
    // Every group holds at least its least and at most its most options.
    bool isValid() const;
    // The line as chosen with an empty note, and what it costs at that quantity.
    CartLine preview() const;
    qint64 previewMinor() const;
    // The line to add, with the note trimmed.
    CartLine line(const QString& note) const;

private:
    explicit ModifierChoice(MenuItem item);

    MenuItem m_item;
    MenuSize m_size;
    QHash<QString, QSet<QString>> m_chosen;
    int m_quantity{1};
};

// The name of a size, option group or option in the modifier dialog: its text in `languageCode`,
// else its Arabic text, else its id.
QString choiceName(const LocalizedText& name, const QString& languageCode, const QString& id);

} // namespace velmora
