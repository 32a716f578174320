#pragma once

#include "velmora_restaurant/counter/domain/modifier_choice.h"
#include "velmora_restaurant/counter/l10n/pos_strings.h"
#include "velmora_restaurant/counter/ui/pos_dialog_shell.h"
#include "velmora_restaurant/menu/domain/cart_line.h"

#include <QHash>
#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace velmora {

// Turns a menu item into one cart line: its size, the options of each group within the group's
// limits, the quantity and a note, with the line's price on the add button as the choices change.
//
// Keys: "mod-size-" + size id, "mod-group-" + group id (its heading), "mod-option-" + group id +
// "-" + option id, "mod-qty-minus", "mod-qty", "mod-qty-plus", "mod-note", and the frame's
// "mod-cancel" and "mod-confirm".
class ModifierDialog : public PosDialogShell
{
    Q_OBJECT
    Q_DISABLE_COPY(ModifierDialog)

public:
    // The widest the content gets.
    static constexpr int kWidth = 460;
    // `choice` starts the dialog (an item with sizes).
    ModifierDialog(QWidget* context, ModifierChoice choice, const QString& languageCode);

    // The line once added.
    std::optional<CartLine> line() const { return m_line; }

private:
    struct OptionChip
    {
        QString groupId;
        QString optionId;
        QPushButton* chip;
    };

    void addSizes();
    void addGroups();
    void addQuantity();
    void showChoice();
    void submit();

    PosStrings m_strings;
    ModifierChoice m_choice;
    QHash<QString, QPushButton*> m_sizeChips;
    QList<OptionChip> m_optionChips;
    QPushButton* m_minus{nullptr};
    QPushButton* m_plus{nullptr};
    QLabel* m_quantity{nullptr};
    QLineEdit* m_note{nullptr};
    std::optional<CartLine> m_line;
};

// Opens the modifier dialog over the window of `context` and gives the composed line, or none
// when the cashier goes back or taps beside it. An item without sizes cannot become a line: none
// at once, without a dialog.
QCoro::Task<std::optional<CartLine>> showModifierSheet(QWidget* context, MenuItem item, QString languageCode);

} // namespace velmora
