/*
 * Draws the supplier debts once, in the constructor, from the payables the controller holds at
 * that moment. An empty supplier list ends the drawing after the title and a note; otherwise one
 * card holds a head with the totals and, below it, rows that a lazy maker adds to the same layout.
 * A click on a row goes through openStatement(), which starts the statement dialog as a task.
 */
#include "velmora_restaurant/stock/ui/debts_section.h"

#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/text/display_text.h"
#include "velmora_foundation/ui/bidi_text.h"
#include "velmora_foundation/ui/flush_layout.h"
#include "velmora_foundation/ui/lazy_rows.h"
#include "velmora_foundation/ui/section_title.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/vm_card.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/stock/domain/stock_log_tag.h"
#include "velmora_restaurant/stock/l10n/inv_strings.h"
#include "velmora_restaurant/stock/state/stock_controller.h"
#include "velmora_restaurant/stock/ui/ledger_row.h"
#include "velmora_restaurant/stock/ui/statement_dialog.h"
#include "velmora_restaurant/stock/ui/stock_view_frame.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace velmora {

DebtsSection::DebtsSection(StockController& controller, QString language, QWidget* parent)
    : QWidget(parent), m_controller(&controller), m_language(std::move(language))
{
    setObjectName(QStringLiteral("debts-section"));
    const InvStrings strings(m_language);
    const VmColors& colors = vm(parent ? parent : this);
    const Payables& payables = controller.payables();
    QVBoxLayout* column = flushColumn(this, 8);
    column->addWidget(new SectionTitle(strings(u"debt_title"), m_language, this));
    // Whether anything is owed is the list's to say, not the total's.
    if (payables.suppliers.isEmpty()) {
        addNoteLine(column, "debts-empty", strings(u"debt_none"), colors.textMuted, m_language);
        return;
    }
    auto* rows = new QWidget;
    QVBoxLayout* list = flushColumn(rows, 0);

    auto* head = new QWidget(rows);
    auto* headLine = new QHBoxLayout(head);
    headLine->setContentsMargins(16, 12, 16, 12);
    headLine->setSpacing(12);
    // The total and the overdue amount share the width equally through their stretch of 1. When
    // nothing is overdue the second text is not made and the total has the whole line.
    headLine->addWidget(
        WidgetStyle::bidiText(head,
                              strings(u"debt_total", {{QStringLiteral("m"), money(m_language, payables.totalMinor)}}),
                              colors.text, m_language, VmTextRole::titleSmall, true, QStringLiteral("debts-total")),
        1);
    if (payables.overdueMinor > 0) {
        BidiText* overdue = WidgetStyle::bidiText(
            head, strings(u"debt_overdue", {{QStringLiteral("m"), money(m_language, payables.overdueMinor)}}),
            colors.error, m_language, VmTextRole::titleSmall, true, QStringLiteral("debts-overdue"));
        overdue->setAlignment(Qt::AlignTrailing);
        headLine->addWidget(overdue, 1);
    }
    // The head goes in before the lazy rows are set up, since those are appended to this same
    // layout and must come below it.
    list->addWidget(head);

    // Made as the list is scrolled: a long list never holds the window.
    const QList<PayableSupplier> suppliers = payables.suppliers;
    auto* lazy = new LazyRows(rows, [this, rows, list, suppliers](int index) {
        const InvStrings strings(m_language);
        const VmColors& colors = vm(this);
        const PayableSupplier& supplier = suppliers[index];
        // One minor unit overdue is enough to turn both the due date and the whole balance to the
        // error colour.
        const bool late = supplier.overdueMinor >= 1;
        auto* row = new LedgerRow(QStringLiteral("debt-") + supplier.id, true, rows);
        // Unlike in a list without a head, the first row is divided too, because the totals stand
        // above it.
        row->setDivided(true);
        row->addName(supplier.name, m_language, VmTextRole::titleSmall);
        if (supplier.nextDueDate) {
            row->start()->addWidget(WidgetStyle::bidiText(
                row, strings(u"debt_due_on", {{QStringLiteral("d"), ltrIsolate(*supplier.nextDueDate)}}),
                late ? colors.error : colors.textMuted, m_language, VmTextRole::bodySmall));
        }
        BidiText* balance =
            WidgetStyle::bidiText(row, money(m_language, supplier.balanceMinor), late ? colors.error : colors.text,
                                  m_language, VmTextRole::titleSmall, true);
        balance->setAlignment(Qt::AlignTrailing);
        row->end()->addWidget(balance, 0, Qt::AlignVCenter);
        // The click comes later than this call, so it takes its own copies of the id and the name.
        const QString id = supplier.id;
        const QString shownName = supplier.name;
        connect(row, &QAbstractButton::clicked, this, [this, id, shownName] { openStatement(id, shownName); });
        list->addWidget(row);
    });
    lazy->setCount(int(suppliers.size()));
    column->addWidget(VmCard::ofRows(rows, this));
}

void DebtsSection::openStatement(const QString& supplierId, const QString& name)
{
    if (!m_controller)
        return;
    // A payment made from the statement reloads the debts itself.
    launchTask(showStatement(window(), m_controller.data(), m_language, supplierId, name), kStockLogTag,
               m_controller.data());
}

} // namespace velmora
