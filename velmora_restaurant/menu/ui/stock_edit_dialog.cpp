/*
 * Sets an item's counted quantity and alert level, or ends its tracking. Both go through the
 * controller's set(): Save passes the checked numbers, and stopping passes no values. The stop
 * button exists only for an item tracked when the dialog opened, so code that touches it tests the
 * pointer.
 */
#include "velmora_restaurant/menu/ui/stock_edit_dialog.h"

#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/menu/domain/stock_input.h"
#include "velmora_restaurant/menu/l10n/inventory_strings.h"
#include "velmora_restaurant/menu/state/inventory_controller.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace velmora {

namespace {

// An unset value gives an empty field, while a count of zero gives "0", so the two stay distinct.
QString numberText(const std::optional<int>& value)
{
    return value ? QString::number(*value) : QString();
}

} // namespace

StockEditDialog::StockEditDialog(StockItem item, InventoryController& controller, QString language, QWidget* parent)
    : StockDialog(std::move(item), controller, std::move(language), parent)
{
    setObjectName(QString::fromLatin1(testKey));
    const QString& lang = this->language();
    buildFrame(inventory_strings::countTitle.fill(lang, {{QStringLiteral("name"), this->item().name.pick(lang)}}),
               QStringLiteral("stock-edit"), QStringLiteral("stock-save"));
    m_quantity = numberField(inventory_strings::quantityLeft.pick(lang), numberText(this->item().stockQty),
                             QStringLiteral("stock-qty-field"));
    m_alert = numberField(inventory_strings::alertAt.pick(lang), numberText(this->item().lowThreshold),
                          QStringLiteral("stock-low-field"));
    if (this->item().tracked()) {
        m_stop = WidgetStyle::button("stock-stop", "text", this);
        WidgetStyle::setText(m_stop, inventory_strings::stopTracking.pick(lang));
        // Placed at index 1 of the action row, after its first entry.
        frame().actionRow->insertWidget(1, m_stop);
        connect(m_stop, &QPushButton::clicked, this, &StockEditDialog::stopTracking);
    }
    connect(frame().confirm, &QPushButton::clicked, this, &StockEditDialog::save);
    m_quantity->setFocus();
    // Called last: it runs follow(), which already has to find the stop button to set its state.
    finishLayout(inventory_strings::countInvalid.pick(lang), QStringLiteral("stock-invalid"));
}

// The stop button sends a change as Save does, so it waits for a running one too.
void StockEditDialog::follow()
{
    StockDialog::follow();
    if (m_stop)
        WidgetStyle::setEnabled(m_stop, !changing());
}

void StockEditDialog::save()
{
    // Both fields are checked together, and one refused text stops the whole save.
    const std::optional<stock_input::Count> count = stock_input::count(m_quantity->text(), m_alert->text());
    if (!count) {
        markInvalid();
        return;
    }
    if (InventoryController* inventory = controller())
        send(inventory->set(item().itemId, count->quantity, count->lowThreshold));
}

// Sends no quantity and no alert level. The fields are not read, so invalid text in them does not
// stand in the way.
void StockEditDialog::stopTracking()
{
    if (InventoryController* inventory = controller())
        send(inventory->set(item().itemId, std::nullopt, std::nullopt));
}

} // namespace velmora
