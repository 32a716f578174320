/*
 * Collects a new supplier and hands it to the controller. The constructor lays out the fields
 * through the base form; save() trims them, stops with the form's own error when the name is
 * blank, and otherwise passes the controller's task to send(). The controller is fetched at each
 * save, and without one nothing happens.
 */
#include "velmora_restaurant/stock/ui/supplier_dialog.h"

#include "velmora_restaurant/stock/l10n/inv_strings.h"
#include "velmora_restaurant/stock/state/stock_controller.h"
#include "velmora_restaurant/stock/ui/owned_dialog.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace velmora {

namespace {

// Blank optional fields become no value instead of an empty text: "  " gives nullopt, " 12 " gives
// "12".
std::optional<QString> unlessEmpty(const QString& text)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

} // namespace

SupplierDialog::SupplierDialog(StockController& controller, QString language, QWidget* parent)
    : StockFormDialog(controller, language, InvStrings(language)(u"pu_add_supplier"), QStringLiteral("supplier"),
                      QStringLiteral("supplier-save"), std::nullopt, parent)
{
    setObjectName(QString::fromLatin1(testKey));
    const InvStrings strings(this->language());
    m_name = addField(strings(u"pu_name"), "supplier-name");
    m_phone = addField(strings(u"pu_phone"), "supplier-phone", true);
    m_phone->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    m_note = addField(strings(u"pu_note"), "supplier-note");
}

void SupplierDialog::save()
{
    StockController* stock = controller();
    if (!stock)
        return;
    const QString name = m_name->text().trimmed();
    if (name.isEmpty()) {
        setOwnError(InvStrings(language())(u"invalid_input"));
        return;
    }
    // The note goes before the phone here, unlike on the form; both are optional texts, so
    // swapping them would still compile.
    send(stock->createSupplier(name, unlessEmpty(m_note->text()), unlessEmpty(m_phone->text())));
}

QCoro::Task<> showSupplierDialog(QWidget* parent, StockController* controller, QString language)
{
    return showOwned<SupplierDialog>(parent, controller, std::move(language));
}

} // namespace velmora
