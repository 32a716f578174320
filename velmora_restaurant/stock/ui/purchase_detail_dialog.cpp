/*
 * Loads one purchase and lays it out as a ledger, with a way to pay what remains. load() starts a
 * request whose answer reaches loaded(), which stores it in m_detail and shows either the failure
 * or the detail. showDetail() builds the content from m_detail and offers the pay button, whose
 * coroutine fetches the supplier's statement, runs the payment dialog and loads again. The
 * controller and the dialog itself may go away during those waits, so both are watched through
 * QPointers.
 */
#include "velmora_restaurant/stock/ui/purchase_detail_dialog.h"

#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/core/text/display_text.h"
#include "velmora_foundation/ui/bidi_text.h"
#include "velmora_foundation/ui/section_title.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/stock/domain/purchase_draft.h"
#include "velmora_restaurant/stock/domain/stock_log_tag.h"
#include "velmora_restaurant/stock/l10n/inv_strings.h"
#include "velmora_restaurant/stock/l10n/stock_texts.h"
#include "velmora_restaurant/stock/state/stock_controller.h"
#include "velmora_restaurant/stock/ui/invoice_amounts.h"
#include "velmora_restaurant/stock/ui/ledger_row.h"
#include "velmora_restaurant/stock/ui/owned_dialog.h"
#include "velmora_restaurant/stock/ui/payment_dialog.h"
#include "velmora_restaurant/stock/ui/stock_view_frame.h"

#include <QLabel>

#include <QPushButton>
#include <QVBoxLayout>

#include <limits>

namespace velmora {

// An entry of 3 in purchase units named "box" reads "3 box"; without a name the general word for a
// purchase unit stands in. Other entries are written by qtyText in the line's own unit.
QString enteredQtyText(const QString& language, const PurchaseDetailLine& line)
{
    const InvStrings strings(language);
    if (line.enteredUnit == u"PURCHASE") {
        return ltrIsolate(QString::number(line.enteredQty)) + QLatin1Char(' ') +
               (line.purchaseUnit.isEmpty() ? strings(u"pu_unit_purchase") : line.purchaseUnit);
    }
    return qtyText(strings, line.enteredQty, line.unit);
}

// The language is moved into the base class, so the body must ask this->language() for it: the
// parameter no longer holds the text.
PurchaseDetailDialog::PurchaseDetailDialog(StockController& controller, QString language, QString purchaseId,
                                           QWidget* parent)
    : LedgerDialog(std::move(language), QString::fromLatin1(testKey), QStringLiteral("pd-close"), parent),
      m_controller(&controller), m_purchaseId(std::move(purchaseId))
{
    // Gives the dialog a title while the load runs; showDetail() sets it again, with the invoice
    // number when there is one.
    setTitle(InvStrings(this->language())(u"inv_details"));
    load();
}

// Called from the constructor and again after a payment. Without a controller nothing starts and
// what is shown stays.
void PurchaseDetailDialog::load()
{
    if (m_controller)
        m_loads.start(this, m_controller->loadPurchaseDetail(m_purchaseId), &PurchaseDetailDialog::loaded,
                      kStockLogTag);
}

void PurchaseDetailDialog::loaded(std::optional<PurchaseDetail> detail)
{
    // A refused load empties m_detail too, so an earlier detail does not outlive it and pay()
    // finds nothing to pay.
    m_detail = std::move(detail);
    if (!m_detail)
        showFailure();
    else
        showDetail();
}

// Needs m_detail to be set, as it is dereferenced unchecked; loaded() calls this just in that
// case.
void PurchaseDetailDialog::showDetail()
{
    const InvStrings strings(language());
    const VmColors& colors = vm(this);
    const PurchaseDetail& detail = *m_detail;
    QString title = strings(u"inv_details");
    if (detail.invoiceNo)
        title += QStringLiteral(" · ") + ltrIsolate(*detail.invoiceNo);
    setTitle(title);

    QVBoxLayout* column = startContent();
    // The widgets below are made as children of the widget that holds the column, so they belong
    // to the content and not directly to the dialog.
    QWidget* content = column->parentWidget();
    QStringList facts;
    if (detail.supplierName)
        facts << strings(u"inv_supplier") + QStringLiteral(": ") + *detail.supplierName;
    facts << ltrIsolate(detail.date);
    // The due date is left out once nothing remains, even if the invoice has one.
    if (detail.dueDate && detail.remainingMinor > 0)
        facts << strings(u"debt_due_on", {{QStringLiteral("d"), ltrIsolate(*detail.dueDate)}});
    column->addWidget(WidgetStyle::bidiText(content, facts.join(QStringLiteral(" · ")), colors.textMuted, language(),
                                            VmTextRole::bodySmall, false, QStringLiteral("pd-info")));
    column->addSpacing(4);
    column->addWidget(
        new InvoiceAmounts(detail.totalMinor, detail.paidMinor, detail.remainingMinor, language(), content));
    column->addSpacing(4);
    column->addWidget(new SectionTitle(strings(u"inv_materials") + QStringLiteral(" (") +
                                           ltrIsolate(QString::number(detail.lines.size())) + QLatin1Char(')'),
                                       language(), content));
    qint64 linesSum = 0;
    for (int i = 0; i < detail.lines.size(); ++i) {
        const PurchaseDetailLine& line = detail.lines[i];
        // The sum is shown beside the platform's total, which it may differ from: it must not wrap.
        if (__builtin_add_overflow(linesSum, line.totalMinor, &linesSum))
            linesSum = line.totalMinor > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
        auto* row = new LedgerRow(QStringLiteral("pd-line-") + QString::number(i), false, content);
        row->line()->setContentsMargins(0, 6, 0, 6);
        // The first row gets no divider; the section title stands right above it.
        row->setDivided(i > 0);
        row->addName(line.material, language(), VmTextRole::bodyMedium);
        // The unit cost comes from the line's total and its base quantity, not from the entered
        // one. A line entered as 3 boxes therefore still shows a cost per base unit.
        const QString facts = enteredQtyText(language(), line) + QStringLiteral(" · ") + strings(u"inv_unit_price") +
                              QLatin1Char(' ') +
                              unitCostText(strings, lineUnitCostMicro(line.totalMinor, line.qtyBase), line.unit);
        row->start()->addWidget(WidgetStyle::bidiText(row, facts, colors.textMuted, language(), VmTextRole::bodySmall,
                                                      false, QStringLiteral("pd-line-facts-") + QString::number(i)));
        BidiText* amount = WidgetStyle::bidiText(row, money(language(), line.totalMinor), colors.text, language(),
                                                 VmTextRole::bodyMedium, true);
        amount->setAlignment(Qt::AlignTrailing);
        row->end()->addWidget(amount);
        column->addWidget(row);
    }
    // The sum row is added even when the invoice has no lines, and then shows a sum of 0.
    auto* sum = new LedgerRow(QStringLiteral("pd-lines-sum-row"), false, content);
    sum->line()->setContentsMargins(0, 6, 0, 6);
    sum->setDivided(true);
    sum->start()->addWidget(
        WidgetStyle::bidiText(sum, strings(u"inv_lines_sum"), colors.textMuted, language(), VmTextRole::bodySmall));
    BidiText* sumAmount = WidgetStyle::bidiText(sum, money(language(), linesSum), colors.text, language(),
                                                VmTextRole::bodyMedium, true, QStringLiteral("pd-lines-sum"));
    sumAmount->setAlignment(Qt::AlignTrailing);
    sum->end()->addWidget(sumAmount);
    column->addWidget(sum);

    column->addSpacing(4);
    column->addWidget(new SectionTitle(strings(u"inv_payments"), language(), content));
    if (detail.payments.isEmpty()) {
        addNoteLine(column, "pd-no-payments", strings(u"inv_no_payments"), colors.textMuted, language());
    }
    for (int i = 0; i < detail.payments.size(); ++i) {
        const PurchasePayment& payment = detail.payments[i];
        auto* row = new LedgerRow(QStringLiteral("pd-pay-") + QString::number(i), false, content);
        row->line()->setContentsMargins(0, 6, 0, 6);
        row->setDivided(i > 0);
        QString said = ltrIsolate(payment.date);
        if (payment.note)
            said += QStringLiteral(" · ") + *payment.note;
        row->start()->addWidget(WidgetStyle::bidiText(row, said, colors.text, language(), VmTextRole::bodyMedium));
        BidiText* amount = WidgetStyle::bidiText(row, money(language(), payment.amountMinor), colors.success,
                                                 language(), VmTextRole::bodyMedium, true);
        amount->setAlignment(Qt::AlignTrailing);
        row->end()->addWidget(amount);
        column->addWidget(row);
    }
    // The stretch takes the spare height, so a short invoice keeps its rows together at the top.
    column->addStretch();
    showContent();

    // Paying needs a supplier because the statement is loaded by supplier id; pay() checks this
    // again when it runs.
    if (detail.remainingMinor > 0 && detail.supplierId) {
        QPushButton* pay = addAction(strings(u"inv_pay_for"), QStringLiteral("pd-pay"));
        // Inside this block `pay` names the button, so the method has to be called through this.
        connect(pay, &QPushButton::clicked, this, [this] { launch(this->pay()); });
    }
}

// Runs across two waits, for the statement and for the payment dialog. After each one it looks at
// `self` before it touches a member, as this dialog may have been destroyed meanwhile.
QCoro::Task<> PurchaseDetailDialog::pay()
{
    QPointer<PurchaseDetailDialog> self(this);
    if (!m_controller || !m_detail || !m_detail->supplierId)
        co_return;
    // The ids are copied out before the first wait, since another load may replace or empty
    // m_detail during it.
    const QString supplierId = *m_detail->supplierId;
    const QString purchaseId = m_detail->id;
    auto loading = m_controller->loadStatement(supplierId);
    std::optional<SupplierStatement> statement = co_await std::move(loading);
    // Without the statement there is nothing to pay against; the controller holds the error.
    if (!self || !statement || !m_controller)
        co_return;
    // The payment dialog gets the statement just loaded and the id of this invoice, so that it can
    // preselect it.
    auto paying =
        showPaymentDialog(this, m_controller.data(), language(), supplierId, std::move(*statement), purchaseId);
    co_await std::move(paying);
    // The finished task does not say whether a payment was made, so the detail is loaded again
    // either way.
    if (self)
        load();
}

QCoro::Task<> showPurchaseDetail(QWidget* parent, StockController* controller, QString language, QString purchaseId)
{
    return showOwned<PurchaseDetailDialog>(parent, controller, std::move(language), std::move(purchaseId));
}

} // namespace velmora
