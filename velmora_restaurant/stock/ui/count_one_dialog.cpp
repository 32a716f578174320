/*
 * Asks for the counted quantity of one material, with the expected one shown above the field, and
 * sends it as a count of one line; the base dialog supplies the body, the error display and the
 * sending.
 */
#include "velmora_restaurant/stock/ui/count_one_dialog.h"

#include "velmora_foundation/ui/bidi_text.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/stock/l10n/inv_strings.h"
#include "velmora_restaurant/stock/l10n/stock_texts.h"
#include "velmora_restaurant/stock/state/stock_controller.h"
#include "velmora_restaurant/stock/ui/qty_controller.h"
#include "velmora_restaurant/stock/ui/qty_input.h"

#include <QVBoxLayout>

namespace velmora {

// The base is initialised before m_material, so the title reads material.name before the material
// is moved from.
CountOneDialog::CountOneDialog(StockController& controller, QString language, StockMaterial material, QWidget* parent)
    : StockFormDialog(controller, language,
                      InvStrings(language)(u"c_one_title", {{QStringLiteral("name"), material.name}}),
                      QStringLiteral("count-one"), QStringLiteral("count-one-save"), std::nullopt, parent),
      m_material(std::move(material))
{
    setObjectName(QString::fromLatin1(testKey));
    const InvStrings strings(this->language());
    body()->addWidget(WidgetStyle::bidiText(
        this, strings(u"c_expected", {{QStringLiteral("q"), qtyText(strings, m_material.onHand, m_material.unit)}}),
        vm(this).textMuted, this->language(), VmTextRole::bodyMedium, false, QStringLiteral("count-one-expected")));
    // Made first because the input is built on this controller, which save() reads later; both are
    // children of the dialog.
    m_counted = new QtyController(QString(), this);
    m_countedInput = new QtyInput(*m_counted, m_material.unit, strings(u"c_counted"), QStringLiteral("count-one-qty"),
                                  this->language(), this);
    body()->addWidget(m_countedInput);
}

void CountOneDialog::save()
{
    StockController* stock = controller();
    if (!stock)
        return;
    const std::optional<qint64> counted = m_counted->quantity();
    // The test is on the optional and not on the number, so a counted 0 is sent, while text that
    // gives no quantity puts the error at the field.
    if (!counted) {
        setOwnError(InvStrings(language())(u"invalid_input"), m_countedInput->field());
        return;
    }
    send(stock->count({CountLine{m_material.id, *counted}}));
}

} // namespace velmora
