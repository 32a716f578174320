/*
 * Draws the purchases section as one block of widgets and replaces that block whole when what it
 * shows has changed. The controller's changed signal and a change of language or theme both lead
 * to rebuild, which takes a snapshot, compares it with the last one drawn and lets build fill a
 * new column. Rows are made on demand, so their makers hold copies of the lists. Clicks start
 * tasks that open a dialog or load again; no dialog result is written into the widgets here, and a
 * redraw goes through rebuild.
 */
#include "velmora_restaurant/stock/ui/purchases_view.h"

#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/core/text/display_text.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/bidi_text.h"
#include "velmora_foundation/ui/discard_later.h"
#include "velmora_foundation/ui/fitted_scroll.h"
#include "velmora_foundation/ui/flow_layout.h"
#include "velmora_foundation/ui/flush_layout.h"
#include "velmora_foundation/ui/follow_language_and_theme.h"
#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/lazy_rows.h"
#include "velmora_foundation/ui/section_title.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/vm_card.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/stock/domain/stock_log_tag.h"
#include "velmora_restaurant/stock/l10n/inv_strings.h"
#include "velmora_restaurant/stock/l10n/stock_counts.h"
#include "velmora_restaurant/stock/l10n/stock_texts.h"
#include "velmora_restaurant/stock/state/stock_controller.h"
#include "velmora_restaurant/stock/ui/debts_section.h"
#include "velmora_restaurant/stock/ui/ledger_row.h"
#include "velmora_restaurant/stock/ui/purchase_detail_dialog.h"
#include "velmora_restaurant/stock/ui/purchase_dialog.h"
#include "velmora_restaurant/stock/ui/stock_message.h"
#include "velmora_restaurant/stock/ui/stock_view_frame.h"
#include "velmora_restaurant/stock/ui/supplier_dialog.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

// A titled list of the view at the end of `column`: the muted `emptyText` keyed `emptyKey` when it
// has no rows, else a card of the rows `make` builds, made as the list is scrolled: a long list
// never holds the window.
void addLazyList(QVBoxLayout* column, const QString& title, const QString& language, const QColor& muted,
                 const char* emptyKey, const QString& emptyText, int count,
                 const std::function<QWidget*(int index, QWidget* rows)>& make)
{
    // The section title and the card are parented to the widget that carries the layout, so
    // `column` must already be installed on one.
    QWidget* content = column->parentWidget();
    column->addWidget(new SectionTitle(title, language, content));
    if (count == 0) {
        addNoteLine(column, emptyKey, emptyText, muted, language);
        return;
    }
    auto* rows = new QWidget;
    QVBoxLayout* list = flushColumn(rows, 0);
    // `make` is captured by copy because rows can be asked for after this function has returned,
    // when the caller's function object is gone.
    auto* lazy = new LazyRows(rows, [rows, list, make](int index) { list->addWidget(make(index, rows)); });
    lazy->setCount(count);
    column->addWidget(VmCard::ofRows(rows, content));
}

} // namespace

PurchasesView::PurchasesView(StockController& controller, LocaleController& locale, ScanBarcode scan, QWidget* parent)
    : QWidget(parent), m_controller(&controller), m_locale(locale), m_scan(std::move(scan))
{
    setObjectName(QStringLiteral("purchases-view"));
    // The holder must exist before the first rebuild, which adds the content to it.
    m_holder = scrolledColumn(fillWithScroll(this), QMargins(16, 12, 16, 96));

    connect(&controller, &StockController::changed, this, &PurchasesView::rebuild);
    followLanguageAndTheme(this, &m_locale, &PurchasesView::rebuild);
    // Draws what the controller already holds, without waiting for its next signal.
    rebuild();
}

void PurchasesView::rebuild()
{
    // The pointer turns null when the controller is destroyed; the last drawn content then stays.
    if (!m_controller)
        return;
    const StockController& stock = *m_controller;
    // The values follow the order of the fields in Shown, so the two must change together.
    // Language and darkness are part of the snapshot so that a change of either redraws equal
    // data. Lightness runs from 0 to 255: a surface at 30 counts as dark, one at 240 does not.
    Shown shown{stock.suppliers(),
                stock.purchases(),
                stock.payables(),
                false,
                StockError::none,
                m_locale.locale(),
                vm(this).surface.lightness() < 128};
    // Nothing loaded and the load refused: only the failure, with Retry. Once something is listed,
    // a later failure leaves it as it was.
    if (stock.error() != StockError::none && shown.suppliers.isEmpty() && shown.purchases.isEmpty()) {
        // The error enters the snapshot only in this case. With one supplier listed, a failed
        // reload that leaves the data alone gives an equal snapshot, and nothing is redrawn.
        shown.failed = true;
        shown.error = stock.error();
    }
    // m_shown is empty before the first drawing, so the first call gets past this test even when
    // the lists are empty.
    if (m_shown && *m_shown == shown)
        return;
    // A click inside the old content (Retry, a row) may have led here.
    discardLater(m_content);
    // Made without a parent; adding it to the holder further down gives it one.
    auto* content = new QWidget;
    QVBoxLayout* column = flushColumn(content, 12);
    build(column, shown);
    m_holder->addWidget(content);
    m_content = content;
    // Moved last, because build reads `shown` by reference.
    m_shown = std::move(shown);
}

// Fills `column` with either the failure message alone or the full section. It must run with a
// live controller, which rebuild has checked, since the debts section dereferences it.
void PurchasesView::build(QVBoxLayout* column, const Shown& shown)
{
    const QString& language = shown.language;
    const InvStrings strings(language);
    const VmColors& colors = vm(this);
    QWidget* content = column->parentWidget();
    if (shown.failed) {
        // Retry works through a guarded copy of the pointer, so a click after the controller is
        // gone does nothing.
        QPointer<StockController> controller = m_controller;
        column->addWidget(new StockMessage(
            stockErrorText(strings, shown.error), QStringLiteral("purchases-error"), language,
            [controller] {
                if (controller)
                    launchTask(controller->loadPurchases(), kStockLogTag, controller);
            },
            content));
        column->addStretch();
        return;
    }

    auto* actions = new QWidget(content);
    auto* flow = new FlowLayout(actions, 8, 8);
    QPushButton* record = WidgetStyle::button("purchase-new", nullptr, actions);
    WidgetStyle::setText(record, strings(u"pu_new"));
    record->setIcon(Icons::icon(IconName::receipt, VmColors::readableOn(colors.brand)));
    connect(record, &QPushButton::clicked, this, &PurchasesView::openPurchase);
    flow->addWidget(record);
    QPushButton* supplier = WidgetStyle::button("supplier-new", "outlined", actions);
    WidgetStyle::setText(supplier, strings(u"pu_add_supplier"));
    supplier->setIcon(Icons::icon(IconName::person, colors.text));
    connect(supplier, &QPushButton::clicked, this, &PurchasesView::openSupplier);
    flow->addWidget(supplier);
    column->addWidget(actions);

    // The debts section is given the controller and not shown.payables. The payables are in the
    // snapshot for the comparison, so that changed debts alone cause a new drawing.
    column->addWidget(new DebtsSection(*m_controller, language, content));
    addSuppliers(column, shown.suppliers);
    addPurchases(column, shown.purchases);
    column->addStretch();
}

void PurchasesView::addSuppliers(QVBoxLayout* column, const QList<Supplier>& suppliers)
{
    const QString& language = m_locale.locale();
    const InvStrings strings(language);
    // The list and the language are captured by value, as a row may be built long after the
    // snapshot these references point into has been moved or replaced.
    addLazyList(column, strings(u"pu_suppliers"), language, vm(this).textMuted, "suppliers-empty",
                strings(u"pu_no_suppliers"), int(suppliers.size()),
                [this, suppliers, language](int index, QWidget* rows) -> QWidget* {
                    const Supplier& supplier = suppliers[index];
                    const VmColors& colors = vm(this);
                    auto* row = new LedgerRow(QStringLiteral("supplier-") + supplier.id, false, rows);
                    row->setDivided(index > 0);
                    row->addName(supplier.name, language, VmTextRole::titleSmall);
                    // Only the facts that are present are joined, so no separator is left hanging:
                    // a phone 0100 and a note "mornings" give "0100 · mornings", the phone alone
                    // gives "0100". With neither, the line is still added, with empty text.
                    QStringList facts;
                    // The isolate keeps the number in left-to-right order inside a right-to-left
                    // line.
                    if (supplier.phone)
                        facts << ltrIsolate(*supplier.phone);
                    if (supplier.note)
                        facts << *supplier.note;
                    row->start()->addWidget(WidgetStyle::bidiText(
                        row, facts.join(QStringLiteral(" · ")), colors.textMuted, language, VmTextRole::bodySmall,
                        false, QStringLiteral("supplier-facts-") + supplier.id));
                    return row;
                });
}

void PurchasesView::addPurchases(QVBoxLayout* column, const QList<PurchaseRow>& purchases)
{
    const QString& language = m_locale.locale();
    const InvStrings strings(language);
    addLazyList(column, strings(u"pu_history"), language, vm(this).textMuted, "purchases-empty", strings(u"pu_empty"),
                int(purchases.size()), [this, purchases, language](int index, QWidget* rows) -> QWidget* {
                    // The index goes along with the purchase because the row uses it to leave the
                    // divider off the first entry.
                    return purchaseRow(purchases[index], index, language, rows);
                });
}

QWidget* PurchasesView::purchaseRow(const PurchaseRow& purchase, int index, const QString& language, QWidget* rows)
{
    const InvStrings strings(language);
    const VmColors& colors = vm(this);
    auto* row = new LedgerRow(QStringLiteral("purchase-") + purchase.id, true, rows);
    row->setDivided(index > 0);
    row->addName(purchase.supplierName.value_or(strings(u"pu_no_supplier")), language, VmTextRole::titleSmall);
    // The date and the number of materials are there for every purchase, the invoice number only
    // if it has one: two facts or three.
    QStringList facts{ltrIsolate(purchase.date), stock_counts::materials.fill(language, purchase.lines)};
    if (purchase.invoiceNo)
        facts << ltrIsolate(*purchase.invoiceNo);
    row->start()->addWidget(WidgetStyle::bidiText(row, facts.join(QStringLiteral(" · ")), colors.textMuted, language,
                                                  VmTextRole::bodySmall));
    BidiText* total =
        WidgetStyle::bidiText(row, money(language, purchase.totalMinor), colors.text, language, VmTextRole::titleSmall,
                              true, QStringLiteral("purchase-total-") + purchase.id);
    total->setAlignment(Qt::AlignTrailing);
    row->end()->addWidget(total);
    // What is owed now, as the invoice's detail and the supplier's debts say it.
    const qint64 owed = purchase.owedMinor();
    // A debt of 30000 minor units adds a second amount under the total; zero or less adds nothing.
    if (owed > 0) {
        BidiText* due = WidgetStyle::bidiText(
            row, strings(u"debt_remaining", {{QStringLiteral("m"), money(language, owed)}}), colors.error, language,
            VmTextRole::bodySmall, true, QStringLiteral("purchase-debt-") + purchase.id);
        due->setAlignment(Qt::AlignTrailing);
        row->end()->addWidget(due);
    }
    // The click handler keeps its own copy of the id, since `purchase` is a reference that may no
    // longer be valid when the row is clicked.
    const QString id = purchase.id;
    connect(row, &QAbstractButton::clicked, this, [this, id] { launchTask(openDetail(id), kStockLogTag, this); });
    return row;
}

void PurchasesView::openPurchase()
{
    // The dialog gets the locale controller itself, whereas the supplier dialog below is handed
    // just the language in use at the click.
    if (m_controller)
        launchTask(showPurchaseDialog(window(), m_controller.data(), m_locale, m_scan), kStockLogTag, this);
}

void PurchasesView::openSupplier()
{
    if (m_controller)
        launchTask(showSupplierDialog(window(), m_controller.data(), m_locale.locale()), kStockLogTag, this);
}

// The id is taken by value because the coroutine outlives the call that started it. The list is
// loaded again however the detail was closed, as nothing here tells whether a payment was made.
QCoro::Task<> PurchasesView::openDetail(QString purchaseId)
{
    // Both guards are taken before the wait, during which the view or the controller may be
    // destroyed. After it, only these locals may be read until they have been checked; touching a
    // member first could reach a deleted view.
    QPointer<PurchasesView> self(this);
    QPointer<StockController> controller = m_controller;
    if (!controller)
        co_return;
    auto showing = showPurchaseDetail(window(), controller.data(), m_locale.locale(), purchaseId);
    co_await std::move(showing);
    // A payment made from the detail moved the debts and the list.
    if (self && controller)
        launchTask(controller->loadPurchases(), kStockLogTag, controller);
}

} // namespace velmora
