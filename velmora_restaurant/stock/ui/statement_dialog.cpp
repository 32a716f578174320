/*
 * Loads one supplier's statement and lays it out as a balance, the open invoices and the ledger
 * lines. load() hands the controller's task to m_loads, and the answer goes to loaded(), which
 * keeps it and draws either the failure or the whole content anew. Clicks on invoices and on the
 * pay button launch coroutines that wait for another dialog and then call load() again, so the
 * figures follow what was done there. The controller is held weakly, so load(), pay() and
 * openDetail() check it first.
 */
#include "velmora_restaurant/stock/ui/statement_dialog.h"

#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/core/text/display_text.h"
#include "velmora_foundation/ui/bidi_text.h"
#include "velmora_foundation/ui/flush_layout.h"
#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/section_title.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/vm_card.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/stock/domain/stock_log_tag.h"
#include "velmora_restaurant/stock/l10n/inv_strings.h"
#include "velmora_restaurant/stock/state/stock_controller.h"
#include "velmora_restaurant/stock/ui/invoice_amounts.h"
#include "velmora_restaurant/stock/ui/ledger_row.h"
#include "velmora_restaurant/stock/ui/owned_dialog.h"
#include "velmora_restaurant/stock/ui/payment_dialog.h"
#include "velmora_restaurant/stock/ui/purchase_detail_dialog.h"
#include "velmora_restaurant/stock/ui/stock_view_frame.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

// The fixed 20 by 20 logical pixels match the size at which both callers draw their pictures.
QLabel* iconLabel(const QPixmap& picture, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setPixmap(picture);
    label->setFixedSize(20, 20);
    return label;
}

// An invoice goes up and to the right, a payment down and to the left: the rise and fall arrows
// of the icon set turned by an eighth of a turn.
QPixmap slantedArrow(bool payment, const QColor& color, qreal ratio)
{
    // The pixmap is allocated in device pixels but painted in logical ones: at a ratio of 1.5 it
    // holds 30 by 30 pixels while the painter still works in a 20 by 20 square.
    constexpr int side = 20;
    QPixmap picture(QSize(side, side) * ratio);
    picture.setDevicePixelRatio(ratio);
    // A new pixmap holds undefined pixels, so it is cleared before anything is painted.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // Rotation turns about the origin, so the origin is moved to the centre (10, 10) for the turn
    // and back afterwards. A positive angle turns clockwise on screen.
    painter.translate(side / 2.0, side / 2.0);
    painter.rotate(45);
    painter.translate(-side / 2.0, -side / 2.0);
    Icons::paint(painter, payment ? IconName::arrowDown : IconName::arrowUp, QRectF(0, 0, side, side), color);
    return picture;
}

} // namespace

StatementDialog::StatementDialog(StockController& controller, QString language, QString supplierId,
                                 QString supplierName, QWidget* parent)
    : LedgerDialog(std::move(language), QString::fromLatin1(testKey), QStringLiteral("statement-close"), parent),
      m_controller(&controller), m_supplierId(std::move(supplierId)), m_supplierName(std::move(supplierName))
{
    // The parameter `language` hides the getter and was already moved into the base, so the getter
    // is called through `this`.
    setTitle(InvStrings(this->language())(u"debt_statement") + QStringLiteral(" — ") + m_supplierName);
    load();
}

void StatementDialog::load()
{
    if (m_controller)
        m_loads.start(this, m_controller->loadStatement(m_supplierId), &StatementDialog::loaded, kStockLogTag);
}

void StatementDialog::loaded(std::optional<SupplierStatement> statement)
{
    // An empty answer replaces an earlier statement too, so after a failed reload pay() finds no
    // statement and returns.
    m_statement = std::move(statement);
    if (!m_statement)
        showFailure();
    else
        showStatement();
}

// Needs m_statement to hold a value, which loaded() checks before it calls. The content is built
// from scratch each time, between startContent() and showContent(), so no row is ever updated in
// place.
void StatementDialog::showStatement()
{
    const InvStrings strings(language());
    const VmColors& colors = vm(this);
    const SupplierStatement& statement = *m_statement;
    QVBoxLayout* column = startContent();
    QWidget* content = column->parentWidget();
    column->addWidget(WidgetStyle::bidiText(
        content, strings(u"debt_balance", {{QStringLiteral("m"), money(language(), statement.balanceMinor)}}),
        colors.text, language(), VmTextRole::titleLarge, true, QStringLiteral("statement-balance")));
    if (!statement.open.isEmpty()) {
        column->addSpacing(4);
        column->addWidget(new SectionTitle(strings(u"debt_open"), language(), content));
        for (const OpenInvoice& invoice : statement.open)
            addOpenInvoice(column, invoice);
    }
    column->addSpacing(4);
    column->addWidget(new SectionTitle(strings(u"debt_statement"), language(), content));
    // The rows' widget has no parent yet, so it must either go into a card or be deleted by hand
    // below; with no lines it would otherwise leak.
    auto* rows = new QWidget;
    QVBoxLayout* list = flushColumn(rows, 0);
    // The index names the row, and only rows after the first are divided: three lines give
    // stline-0 undivided, then stline-1 and stline-2 divided.
    for (int i = 0; i < statement.lines.size(); ++i)
        addLine(list, statement.lines[i], i, i > 0);
    if (!statement.lines.isEmpty())
        column->addWidget(VmCard::ofRows(rows, content));
    else
        delete rows;
    column->addStretch();
    showContent();

    // A balance of 0 or less gets no pay button.
    if (statement.balanceMinor > 0) {
        QPushButton* pay = addAction(strings(u"debt_pay"), QStringLiteral("statement-pay"));
        connect(pay, &QPushButton::clicked, this, [this] { launch(this->pay()); });
    }
}

void StatementDialog::addOpenInvoice(QVBoxLayout* column, const OpenInvoice& invoice)
{
    const InvStrings strings(language());
    const VmColors& colors = vm(this);
    auto* row = new LedgerRow(QStringLiteral("open-") + invoice.id, true, column->parentWidget());
    row->line()->setContentsMargins(12, 8, 12, 8);
    // Date and number are each isolated left to right, so their digits and separators keep their
    // order around the dot in a right-to-left language.
    QString heading = ltrIsolate(invoice.date);
    if (invoice.invoiceNo)
        heading += QStringLiteral(" · ") + ltrIsolate(*invoice.invoiceNo);
    auto* top = new QHBoxLayout;
    top->addWidget(WidgetStyle::bidiText(row, heading, colors.text, language(), VmTextRole::titleSmall, true), 1);
    top->addWidget(
        iconLabel(Icons::pixmap(IconName::chevron, colors.textMuted, 20, devicePixelRatioF(), layoutDirection()), row));
    row->start()->addLayout(top);
    if (invoice.dueDate) {
        row->start()->addWidget(WidgetStyle::bidiText(
            row, strings(u"debt_due_on", {{QStringLiteral("d"), ltrIsolate(*invoice.dueDate)}}),
            invoice.overdue ? colors.error : colors.textMuted, language(), VmTextRole::bodySmall));
    }
    row->start()->addSpacing(4);
    row->start()->addWidget(
        new InvoiceAmounts(invoice.totalMinor, invoice.paidMinor, invoice.remainingMinor, language(), row));
    // The click handler gets its own copy of the id because `invoice` refers into m_statement,
    // which a reload replaces.
    const QString id = invoice.id;
    connect(row, &QAbstractButton::clicked, this, [this, id] { launch(openDetail(id)); });
    column->addWidget(VmCard::ofRows(row, column->parentWidget()));
}

void StatementDialog::addLine(QVBoxLayout* column, const StatementLine& line, int number, bool divided)
{
    const InvStrings strings(language());
    const VmColors& colors = vm(this);
    // A line of any type other than PAYMENT is drawn as a purchase: the error colour, the rising
    // arrow, the purchase label and the debit amount.
    const bool payment = line.type == u"PAYMENT";
    // Only an invoice that names its purchase has a detail to open.
    const bool opens = line.type == u"PURCHASE" && line.id.has_value();
    auto* row = new LedgerRow(QStringLiteral("stline-") + QString::number(number), opens, column->parentWidget());
    row->setDivided(divided);
    // Index 0 puts the arrow ahead of what the row already holds, and the top alignment keeps it
    // beside the first text line when the facts add a second one.
    row->line()->insertWidget(
        0, iconLabel(slantedArrow(payment, payment ? colors.success : colors.error, devicePixelRatioF()), row), 0,
        Qt::AlignTop);
    row->start()->addWidget(WidgetStyle::bidiText(
        row, strings(payment ? u"debt_payment" : u"debt_purchase") + QStringLiteral(" · ") + ltrIsolate(line.date),
        colors.text, language(), VmTextRole::bodyMedium));
    // Number and note are both optional and share one line: number 17 with the note "late" reads
    // "17 · late", one alone has no dot, and with neither the line is left out.
    QStringList facts;
    if (line.invoiceNo)
        facts << ltrIsolate(*line.invoiceNo);
    if (line.note)
        facts << *line.note;
    if (!facts.isEmpty()) {
        row->start()->addWidget(WidgetStyle::bidiText(row, facts.join(QStringLiteral(" · ")), colors.textMuted,
                                                      language(), VmTextRole::bodySmall));
    }
    BidiText* amount = WidgetStyle::bidiText(row, money(language(), payment ? line.creditMinor : line.debitMinor),
                                             colors.text, language(), VmTextRole::titleSmall, true);
    amount->setAlignment(Qt::AlignTrailing);
    row->end()->addWidget(amount);
    BidiText* balance = WidgetStyle::bidiText(row, money(language(), line.balanceMinor), colors.textMuted, language(),
                                              VmTextRole::bodySmall);
    balance->setAlignment(Qt::AlignTrailing);
    row->end()->addWidget(balance);
    if (opens) {
        const QString id = *line.id;
        connect(row, &QAbstractButton::clicked, this, [this, id] { launch(openDetail(id)); });
    }
    column->addWidget(row);
}

// Reloads however the payment dialog closed, since its task gives no result that is looked at
// here.
QCoro::Task<> StatementDialog::pay()
{
    // The dialog may be destroyed while the coroutine waits, so after the co_await `this` is
    // touched only if the guard still points to it.
    QPointer<StatementDialog> self(this);
    if (!m_controller || !m_statement)
        co_return;
    auto paying = showPaymentDialog(this, m_controller.data(), language(), m_supplierId, *m_statement, std::nullopt);
    co_await std::move(paying);
    if (self)
        load();
}

// The id is taken by value: a reference parameter of a coroutine would dangle if the caller's
// string went away while the coroutine is suspended. The caller's handler, and the row that owns
// it, may be gone by then.
QCoro::Task<> StatementDialog::openDetail(QString purchaseId)
{
    QPointer<StatementDialog> self(this);
    if (!m_controller)
        co_return;
    auto showing = showPurchaseDetail(this, m_controller.data(), language(), purchaseId);
    co_await std::move(showing);
    if (self)
        load();
}

// Not a coroutine itself: it moves the strings on and returns the task of showOwned() directly.
QCoro::Task<> showStatement(QWidget* parent, StockController* controller, QString language, QString supplierId,
                            QString supplierName)
{
    return showOwned<StatementDialog>(parent, controller, std::move(language), std::move(supplierId),
                                      std::move(supplierName));
}

} // namespace velmora
