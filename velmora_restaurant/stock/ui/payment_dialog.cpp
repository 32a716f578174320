/*
 * Builds the supplier payment form and turns its fields into one payment request. The constructor
 * fills the fields and preselects an invoice. On save the raw texts go through checkPayment,
 * together with the statement kept since the dialog was made, and the result is either a refusal
 * to show or a payment handed to the controller through send(). The chosen invoice lives in
 * m_purchase, which follows the choice box, and save() reads it from there.
 */
#include "velmora_restaurant/stock/ui/payment_dialog.h"

#include "velmora_foundation/core/restaurant/algiers_calendar.h"
#include "velmora_foundation/core/tasks/clock.h"
#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/core/text/display_text.h"
#include "velmora_foundation/ui/choice_box.h"
#include "velmora_foundation/ui/dialog_frame.h"
#include "velmora_restaurant/stock/domain/payment_draft.h"
#include "velmora_restaurant/stock/l10n/inv_strings.h"
#include "velmora_restaurant/stock/state/stock_controller.h"
#include "velmora_restaurant/stock/ui/owned_dialog.h"

#include <QComboBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace velmora {

QString todayText()
{
    // The machine's day, not UTC's: in Algiers the hour after midnight is still yesterday in UTC.
    return isoDay(Clock::system().now().toLocalTime().date());
}

// m_purchase is worked out from m_statement, not from the moved-from parameter, so the statement
// must stay declared before it: members are initialised in declaration order.
PaymentDialog::PaymentDialog(StockController& controller, QString language, QString supplierId,
                             SupplierStatement statement, std::optional<QString> purchaseId, QWidget* parent)
    : StockFormDialog(controller, language, InvStrings(language)(u"debt_pay"), QStringLiteral("payment"),
                      QStringLiteral("payment-save"), std::nullopt, parent),
      m_supplierId(std::move(supplierId)), m_statement(std::move(statement)),
      m_purchase(openInvoiceChoice(m_statement, purchaseId))
{
    setObjectName(QString::fromLatin1(testKey));
    const InvStrings strings(this->language());
    m_amount = addField(strings(u"debt_amount"), "payment-amount", true);
    m_date = addField(strings(u"pu_date"), "payment-date", true);
    m_date->setText(todayText());
    body()->addWidget(DialogFrame::caption(this->language(), strings(u"debt_apply_to")));
    m_applyTo = new ChoiceBox(this);
    m_applyTo->setObjectName(QStringLiteral("payment-purchase"));
    m_applyTo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // This row carries an invalid QVariant, which stands for no invoice; the open invoices after
    // it carry their ids.
    m_applyTo->addItem(strings(u"debt_oldest"), QVariant());
    for (const OpenInvoice& invoice : m_statement.open) {
        m_applyTo->addItem(ltrIsolate(invoice.date) + QStringLiteral(" · ") +
                               money(this->language(), invoice.remainingMinor),
                           invoice.id);
    }
    // setCurrentIndex does not emit activated, so this first selection leaves m_purchase as it is.
    m_applyTo->setCurrentIndex(m_purchase ? m_applyTo->findData(*m_purchase) : 0);
    connect(m_applyTo, &QComboBox::activated, this, [this](int index) {
        const QVariant id = m_applyTo->itemData(index);
        m_purchase = id.isValid() ? std::optional<QString>(id.toString()) : std::nullopt;
    });
    body()->addWidget(m_applyTo);
    m_note = addField(strings(u"pu_note"), "payment-note");
}

void PaymentDialog::save()
{
    StockController* stock = controller();
    if (!stock)
        return;
    const PaymentCheck checked =
        checkPayment(m_statement, m_purchase, m_amount->text(), m_date->text(), m_note->text());
    // A QString in the result is the key of the refusal's text, not the text itself, so it is
    // looked up in the dialog's language. Nothing is sent then.
    if (const QString* failed = std::get_if<QString>(&checked)) {
        setOwnError(InvStrings(language())(*failed));
        return;
    }
    const PaymentRequest& payment = std::get<PaymentRequest>(checked);
    send(stock->paySupplier(m_supplierId, payment.amountMinor, payment.date, payment.note, payment.purchaseId));
}

// This is no coroutine itself: it hands on the task of showOwned, which takes its parameters by
// value and so keeps them while the dialog runs.
QCoro::Task<> showPaymentDialog(QWidget* parent, StockController* controller, QString language, QString supplierId,
                                SupplierStatement statement, std::optional<QString> purchaseId)
{
    return showOwned<PaymentDialog>(parent, controller, std::move(language), std::move(supplierId),
                                    std::move(statement), std::move(purchaseId));
}

} // namespace velmora
