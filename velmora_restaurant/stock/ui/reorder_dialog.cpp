/*
 * Fetches the suggested supplier order as soon as the dialog is built and draws it as one card per
 * supplier group, or as a single sentence when there is no plan or the plan has no groups. The
 * constructor starts load(), which waits for the controller, stores its plan in m_plan and passes
 * on to showPlan(); that one makes the cards through groupCard(). A group's index in m_plan links
 * the two directions: it names the card's widgets, and the copy button hands it back to copy().
 * The cards therefore stay right only while m_plan keeps the groups they were drawn from.
 */
#include "velmora_restaurant/stock/ui/reorder_dialog.h"

#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/text/display_text.h"
#include "velmora_foundation/core/text/text_table.h"
#include "velmora_foundation/ui/bidi_text.h"
#include "velmora_foundation/ui/flush_layout.h"
#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/notice.h"
#include "velmora_foundation/ui/section_title.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/vm_card.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/stock/domain/stock_log_tag.h"
#include "velmora_restaurant/stock/l10n/inv_strings.h"
#include "velmora_restaurant/stock/l10n/reorder_message.h"
#include "velmora_restaurant/stock/l10n/stock_counts.h"
#include "velmora_restaurant/stock/l10n/stock_texts.h"
#include "velmora_restaurant/stock/state/stock_controller.h"
#include "velmora_restaurant/stock/ui/ledger_row.h"
#include "velmora_restaurant/stock/ui/owned_dialog.h"
#include "velmora_restaurant/stock/ui/stock_view_frame.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

// A number of days inside the hint: the form its number takes, the figure written plain.
QString plainDays(const CountWords& words, const QString& language, qint64 days)
{
    return fillPlaceholders(words.pick(language, days), {{QStringLiteral("n"), QString::number(days)}});
}

} // namespace

ReorderDialog::ReorderDialog(StockController& controller, QString language, QWidget* parent)
    : LedgerDialog(std::move(language), QString::fromLatin1(testKey), QStringLiteral("reorder-close"), parent, width),
      m_controller(&controller)
{
    // The parameter `language` was moved into the base class, so the text comes from the accessor,
    // and `this->` is needed to get past the parameter of the same name.
    setTitle(InvStrings(this->language())(u"ro_title"));
    // A QCoro task begins to run when it is called, so load() is already under way before
    // launchTask() receives it. Anything load() or showPlan() reads must be set up above this
    // line.
    launchTask(load(), kStockLogTag, this);
}

// Ends in showPlan() whether the request succeeded, threw or found no controller, as long as the
// dialog still exists. Success is judged by whether the controller has a plan afterwards, not by
// how the wait ended.
QCoro::Task<> ReorderDialog::load()
{
    QPointer<ReorderDialog> self(this);
    if (m_controller) {
        try {
            auto loading = m_controller->loadReorder();
            co_await std::move(loading);
        } catch (...) {
            // The controller keeps its own account of what failed; the dialog must still leave its
            // spinner.
        }
    }
    // The user may close the dialog during the wait, and the coroutine then resumes without its
    // object. No member may be touched before this check.
    if (!self)
        co_return;
    m_loading = false;
    // The controller is tested a second time because it too may have gone during the wait. No
    // controller gives no plan, which showPlan() treats as a failure.
    m_plan = m_controller ? m_controller->reorder() : std::nullopt;
    showPlan();
}

void ReorderDialog::showPlan()
{
    const InvStrings strings(language());
    if (!m_plan) {
        // A missing plan with no recorded error, or with no controller to ask, is still a failure
        // to the user, so both fall back to the generic sentence.
        const StockError error = m_controller ? m_controller->error() : StockError::generic;
        showSentence(stockErrorText(strings, error == StockError::none ? StockError::generic : error),
                     QStringLiteral("reorder-error"), true);
        return;
    }
    // A plan without groups is a good answer meaning nothing needs buying, so it gets its own
    // sentence and not the error's.
    if (m_plan->groups.isEmpty()) {
        showSentence(strings(u"ro_none"), QStringLiteral("reorder-empty"), false);
        return;
    }
    // The content is filled first and shown by showContent() at the end; a section added here
    // belongs between the two calls.
    QVBoxLayout* column = startContent();
    QWidget* content = column->parentWidget();
    const VmColors& colors = vm(this);
    column->addWidget(WidgetStyle::bidiText(
        content,
        strings(u"ro_hint", {{QStringLiteral("l"), plainDays(stock_counts::leadDays, language(), m_plan->leadDays)},
                             {QStringLiteral("c"), plainDays(stock_counts::days, language(), m_plan->coverDays)}}),
        colors.textMuted, language(), VmTextRole::bodySmall, false, QStringLiteral("reorder-hint")));
    for (int i = 0; i < m_plan->groups.size(); ++i) {
        const ReorderGroup& group = m_plan->groups[i];
        column->addSpacing(4);
        // A group without a supplier name gathers the materials that have no supplier to order
        // from, and gets a title saying so.
        column->addWidget(new SectionTitle(group.supplierName ? *group.supplierName : strings(u"ro_no_supplier"),
                                           language(), content));
        column->addWidget(groupCard(i, group, content));
    }
    // Takes up the spare height, so that a short plan keeps its cards together at the top.
    column->addStretch();
    showContent();
}

// Builds one row per material and then a footer with the estimate and the copy button. `number`
// must be the group's index in m_plan, because the footer's button later looks the group up by it.
QWidget* ReorderDialog::groupCard(int number, const ReorderGroup& group, QWidget* parent)
{
    const InvStrings strings(language());
    const VmColors& colors = vm(this);
    // Made without a parent, since the card that takes it in is created only after the last row.
    auto* rows = new QWidget;
    QVBoxLayout* column = flushColumn(rows, 0);
    for (const ReorderLine& line : group.lines) {
        auto* row = new LedgerRow(QStringLiteral("reorder-line-") + line.materialId, false, rows);
        // The column is still empty for the first line, so it gets no divider; each later line is
        // divided from the one before.
        row->setDivided(column->count() > 0);
        row->addName(line.name, language(), VmTextRole::bodyMedium);
        // The reason's code completes the text key: "OUT" looks up "ro_r_OUT". A new reason code
        // needs a text under that prefix.
        const QString facts = strings(QStringLiteral("ro_r_") + line.reason) + QStringLiteral(" · ") +
                              strings(u"ro_left", {{QStringLiteral("q"), qtyText(strings, line.onHand, line.unit)}});
        row->start()->addWidget(
            WidgetStyle::bidiText(row, facts, line.reason == u"OUT" ? colors.error : colors.textMuted, language(),
                                  VmTextRole::bodySmall, false, QStringLiteral("reorder-why-") + line.materialId));
        BidiText* order = WidgetStyle::bidiText(
            row, strings(u"ro_line", {{QStringLiteral("q"), reorderLineQty(strings, line)}}), colors.text, language(),
            VmTextRole::bodyMedium, true, QStringLiteral("reorder-qty-") + line.materialId);
        order->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
        row->end()->addWidget(order);
        column->addWidget(row);
    }

    const QString key = QString::number(number);
    auto* footer = new LedgerRow(QStringLiteral("reorder-footer-") + key, false, rows);
    footer->setDivided(true);
    footer->line()->setContentsMargins(16, 4, 8, 4);
    // When some costs are unknown the sum covers only part of the order, and the text says so with
    // their number: unknownCost 2 picks "ro_est_partial" with n = 2, while 0 picks the plain
    // "ro_est".
    const QString total = group.unknownCost != 0
                              ? strings(u"ro_est_partial", {{QStringLiteral("m"), money(language(), group.totalMinor)},
                                                            {QStringLiteral("n"), QString::number(group.unknownCost)}})
                              : strings(u"ro_est", {{QStringLiteral("m"), money(language(), group.totalMinor)}});
    BidiText* estimate = WidgetStyle::bidiText(footer, total, colors.textMuted, language(), VmTextRole::bodySmall, true,
                                               QStringLiteral("reorder-total-") + key);
    footer->start()->addWidget(estimate, 0, Qt::AlignVCenter);
    QPushButton* copy = WidgetStyle::button(nullptr, "text", footer);
    copy->setObjectName(QStringLiteral("reorder-copy-") + key);
    WidgetStyle::setText(copy, strings(u"ro_copy"));
    copy->setIcon(Icons::glyphIcon(u"content_copy", true, colors.link));
    // Captures the index by value, not the `group` reference, so the click reads the plan the
    // dialog holds at that time.
    connect(copy, &QPushButton::clicked, this, [this, number] { this->copy(number); });
    footer->end()->addWidget(copy, 0, Qt::AlignVCenter);
    column->addWidget(footer);
    auto* card = VmCard::ofRows(rows, parent);
    card->setObjectName(QStringLiteral("reorder-group-") + key);
    return card;
}

void ReorderDialog::copy(int number)
{
    // An index outside the plan, or a call before there is one, leaves the clipboard as it was and
    // shows no notice.
    if (!m_plan || number < 0 || number >= m_plan->groups.size())
        return;
    const InvStrings strings(language());
    QGuiApplication::clipboard()->setText(reorderMessage(strings, m_plan->groups[number]));
    // Above the row of Close, which the notice must not hide.
    Notice::Placement placement;
    placement.bottomMargin = [](int) { return 72; };
    Notice::show(this, strings(u"ro_copied"), QStringLiteral("reorder-copied"), placement);
}

QCoro::Task<> showReorderDialog(QWidget* parent, StockController* controller, QString language)
{
    return showOwned<ReorderDialog>(parent, controller, std::move(language));
}

} // namespace velmora
