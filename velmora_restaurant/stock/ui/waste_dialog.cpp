/*
 * Records the loss of one material. The constructor keeps its own copy of the material and builds
 * the quantity, reason and note fields. The quantity controller links the two halves: the input is
 * built on it, and save() reads the number from it. save() answers a missing or out-of-range
 * quantity with the form's error and otherwise passes the controller's task to send().
 */
#include "velmora_restaurant/stock/ui/waste_dialog.h"

#include "velmora_foundation/ui/choice_box.h"
#include "velmora_foundation/ui/dialog_frame.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/stock/l10n/inv_strings.h"
#include "velmora_restaurant/stock/state/stock_controller.h"
#include "velmora_restaurant/stock/ui/qty_controller.h"
#include "velmora_restaurant/stock/ui/qty_input.h"

#include <QComboBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace velmora {

// Each code serves twice: it is sent as it is, and with "w_" in front it is the key of its label,
// so a new reason needs a text such as "w_EXPIRED". The list shows them in this order.
const QStringList WasteDialog::reasons{QStringLiteral("EXPIRED"), QStringLiteral("DAMAGED"), QStringLiteral("SPILLED"),
                                       QStringLiteral("OTHER")};

// The base is built before m_material, so the title reads `material.name` before the parameter is
// moved from; the body must use m_material.
WasteDialog::WasteDialog(StockController& controller, QString language, StockMaterial material, QWidget* parent)
    : StockFormDialog(controller, language, InvStrings(language)(u"w_title") + QStringLiteral(": ") + material.name,
                      QStringLiteral("waste"), QStringLiteral("waste-save"), std::nullopt, parent),
      m_material(std::move(material))
{
    setObjectName(QString::fromLatin1(testKey));
    const InvStrings strings(this->language());
    m_qty = new QtyController(QString(), this);
    body()->addWidget(
        new QtyInput(*m_qty, m_material.unit, strings(u"w_qty"), QStringLiteral("waste-qty"), this->language(), this));
    body()->addWidget(DialogFrame::caption(this->language(), strings(u"w_reason")));
    m_reason = new ChoiceBox(this);
    m_reason->setObjectName(QStringLiteral("waste-reason"));
    for (const QString& reason : reasons)
        m_reason->addItem(strings(QString(QStringLiteral("w_") + reason)), reason);
    body()->addWidget(m_reason);
    m_note = addField(strings(u"w_note"), "waste-note");
}

void WasteDialog::save()
{
    StockController* stock = controller();
    if (!stock)
        return;
    // Measured against what was on hand when the dialog opened: the figure the user saw.
    const std::optional<qint64> qty = m_qty->quantity();
    // With 500 on hand, 1 and 500 pass while 0 and 501 are refused; with 0 on hand no quantity
    // passes.
    if (!qty || *qty < 1 || *qty > m_material.onHand) {
        setOwnError(InvStrings(language())(u"invalid_input"));
        return;
    }
    const QString note = m_note->text().trimmed();
    send(stock->waste(m_material.id, *qty, m_reason->currentData().toString(),
                      note.isEmpty() ? std::nullopt : std::optional<QString>(note)));
}

} // namespace velmora
