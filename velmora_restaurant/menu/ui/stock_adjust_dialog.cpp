/*
 * Asks for an amount to restock or waste and sends it as one adjustment of the item. The
 * constructor builds the frame, then the field, then the closing lines, in the order the base
 * class needs. Save checks the text against the stock known when the dialog opened, and the base
 * class handles the answer.
 */
#include "velmora_restaurant/menu/ui/stock_adjust_dialog.h"

#include "velmora_restaurant/menu/data/inventory_api.h"
#include "velmora_restaurant/menu/domain/stock_input.h"
#include "velmora_restaurant/menu/l10n/inventory_strings.h"
#include "velmora_restaurant/menu/state/inventory_controller.h"

#include <QLineEdit>
#include <QPushButton>

namespace velmora {

StockAdjustDialog::StockAdjustDialog(StockItem item, InventoryController& controller, QString language, bool waste,
                                     QWidget* parent)
    : StockDialog(std::move(item), controller, std::move(language), parent), m_waste(waste)
{
    setObjectName(QString::fromLatin1(testKey));
    // The parameters were moved into the base class, so the language and the item are read from
    // its copies from here on.
    const QString& lang = this->language();
    const UiText& action = waste ? inventory_strings::waste : inventory_strings::restock;
    buildFrame(inventory_strings::adjustTitle.fill(lang, {{QStringLiteral("name"), this->item().name.pick(lang)},
                                                          {QStringLiteral("action"), action.pick(lang)}}),
               QStringLiteral("adjust"), QStringLiteral("adjust-save"));
    m_amount = numberField(inventory_strings::amount.pick(lang), QStringLiteral("1"), QStringLiteral("adjust-amount"));
    connect(frame().confirm, &QPushButton::clicked, this, &StockAdjustDialog::save);
    // Typing replaces the proposed amount.
    m_amount->selectAll();
    m_amount->setFocus();
    finishLayout(inventory_strings::adjustInvalid.pick(lang), QStringLiteral("adjust-invalid"));
}

void StockAdjustDialog::save()
{
    // No value means the text was refused: the line is shown, the dialog stays open and nothing is
    // sent.
    const std::optional<int> delta = stock_input::adjustment(m_amount->text(), m_waste, item().stockQty);
    if (!delta) {
        markInvalid();
        return;
    }
    // With the controller gone, Save does nothing.
    if (InventoryController* inventory = controller())
        send(inventory->adjust(item().itemId, *delta,
                               QString::fromLatin1(m_waste ? InventoryApi::waste : InventoryApi::restock)));
}

} // namespace velmora
