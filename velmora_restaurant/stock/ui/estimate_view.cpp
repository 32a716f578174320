/*
 * Turns the platform's estimate into a page of item cards followed by a card of material coverage.
 * current() gathers what the page depends on into one comparable snapshot, and draw() either hands
 * the waiting or failed state to the shared section states or shows the page from makeList(). The
 * size names are resolved while the snapshot is taken, so the cards need no access to the menu.
 * The reorder dialog is started from here as a task, and the button for it depends on the right to
 * manage found in the material list.
 */
#include "velmora_restaurant/stock/ui/estimate_view.h"

#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/bidi_text.h"
#include "velmora_foundation/ui/flush_layout.h"
#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/section_title.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/vm_card.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/stock/domain/stock_log_tag.h"
#include "velmora_restaurant/stock/l10n/estimate_texts.h"
#include "velmora_restaurant/stock/l10n/inv_strings.h"
#include "velmora_restaurant/stock/l10n/stock_counts.h"
#include "velmora_restaurant/stock/l10n/stock_texts.h"
#include "velmora_restaurant/stock/state/stock_controller.h"
#include "velmora_restaurant/stock/ui/estimate_item_card.h"
#include "velmora_restaurant/stock/ui/estimate_status_tag.h"
#include "velmora_restaurant/stock/ui/ledger_row.h"
#include "velmora_restaurant/stock/ui/reorder_dialog.h"
#include "velmora_restaurant/stock/ui/section_states.h"
#include "velmora_restaurant/stock/ui/stock_view_frame.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

EstimateView::EstimateView(StockController& controller, LocaleController& locale, QWidget* parent)
    : StockSectionView(controller, locale, QStringLiteral("estimate"), parent)
{
    // The first drawing is started here and not in the base constructor, where calls to current()
    // and draw() would not yet reach this class.
    rebuild();
}

// The controller is used without a null check, so this may be called only while it lives.
EstimateShown EstimateView::current() const
{
    const std::optional<StockMaterialList>& list = m_controller->list();
    const std::optional<Estimate>& estimate = m_controller->estimate();
    const QString language = m_locale.locale();
    // The names are part of the snapshot so that a menu arriving after the estimate makes the
    // snapshot unequal to the earlier one. An item without sizes gets no entry.
    QHash<QString, QHash<QString, QString>> sizeNames;
    if (estimate) {
        // A menu not loaded yet counts as an empty one, so the estimate does not wait for it.
        const QList<RecipeItem> menu = m_controller->recipes().value_or(QList<RecipeItem>{});
        for (const EstimateItem& item : estimate->items) {
            for (const EstimateSize& size : item.sizes)
                sizeNames[item.itemId].insert(size.sizeId, estimateSizeName(menu, item.itemId, size.sizeId, language));
        }
    }
    // Without a material list the right to manage counts as absent. The error is dropped while an
    // estimate is held, so a failed reload leaves the snapshot equal to the one before.
    return {estimate, sizeNames, list && list->canManage, estimate ? StockError::none : m_controller->error(),
            language};
}

void EstimateView::draw(const EstimateShown& shown)
{
    if (!shown.estimate) {
        // Waiting and failure both end here; loadEstimate is passed along as the call that asks
        // for the estimate again.
        showAwaitedStock(m_section, shown.error, m_controller->estimateComing(), shown.language, errorKey, m_controller,
                         &StockController::loadEstimate);
        return;
    }
    m_section.showContent(makeList(*shown.estimate, shown));
}

QWidget* EstimateView::makeList(const Estimate& estimate, const EstimateShown& shown)
{
    const QString& language = shown.language;
    const InvStrings strings(language);
    const VmColors& colors = vm(this);
    auto* page = new QWidget;
    QVBoxLayout* column = stockViewColumn(page);
    addNoteLine(column, "e_hint", strings(u"e_hint"), colors.textMuted, language, VmTextRole::bodySmall);

    // The button's text carries the number of materials in need from estimateNeedCount(), taken
    // from the same estimate as the page, so the two agree until the next drawing.
    if (shown.canManage) {
        QPushButton* reorder = WidgetStyle::button("reorder-open", nullptr, page);
        WidgetStyle::setText(
            reorder, strings(u"ro_open", {{QStringLiteral("n"), QString::number(estimateNeedCount(estimate))}}));
        reorder->setIcon(Icons::glyphIcon(u"shopping_cart", true, VmColors::readableOn(colors.brand)));
        connect(reorder, &QPushButton::clicked, this, &EstimateView::openReorder);
        column->addWidget(reorder, 0, Qt::AlignLeading);
    }

    // An estimate without items does not end the page: the materials below are still shown when
    // there are some.
    if (estimate.items.isEmpty()) {
        addNoteLine(column, "estimate-empty", strings(u"e_empty"), colors.textMuted, language, VmTextRole::bodyLarge)
            ->setAlignment(Qt::AlignCenter);
    }
    // For an item without an entry, value() gives an empty hash, and the card then falls back to
    // the size ids.
    for (const EstimateItem& item : estimate.items)
        column->addWidget(new EstimateItemCard(item, shown.sizeNames.value(item.itemId), language, page));

    // The title, the line about the days of sales and the card stand or fall together, so an empty
    // coverage leaves no heading over nothing.
    const QList<EstimateMaterial> coverage = estimateCoverage(estimate);
    if (!coverage.isEmpty()) {
        column->addSpacing(4);
        column->addWidget(new SectionTitle(strings(u"e_materials"), language, page));
        addNoteLine(column, "e_basis", stock_counts::basisDays.fill(language, estimate.salesDays), colors.textMuted,
                    language, VmTextRole::bodySmall);
        column->addWidget(coverageCard(coverage, language, page));
    }
    column->addStretch();
    return page;
}

QWidget* EstimateView::coverageCard(const QList<EstimateMaterial>& materials, const QString& language, QWidget* parent)
{
    const InvStrings strings(language);
    const VmColors& colors = vm(this);
    auto* rows = new QWidget;
    QVBoxLayout* column = flushColumn(rows, 0);
    for (const EstimateMaterial& material : materials) {
        auto* row = new LedgerRow(QStringLiteral("material-") + material.id, false, rows);
        row->line()->setContentsMargins(16, 8, 16, 8);
        // The count is read before this row is added: it is 0 for the first, which gets no divider
        // since nothing stands above it in the card, and 1 for the second, which does.
        row->setDivided(column->count() > 0);
        row->addName(material.name, language, VmTextRole::bodyMedium);
        const QString use = qtyText(strings, material.onHand, material.unit) + QStringLiteral(" · ") +
                            strings(u"e_per_day", {{QStringLiteral("q"), estimateRealText(material.avgDailyUse)}});
        row->start()->addWidget(WidgetStyle::bidiText(row, use, colors.textMuted, language, VmTextRole::bodySmall,
                                                      false, QStringLiteral("material-use-") + material.id));
        auto* tag = new EstimateStatusTag(material.status, material.enoughToday, language, row);
        tag->setObjectName(QStringLiteral("material-status-") + material.id);
        row->start()->addWidget(tag);
        // The need to order comes from its own flag, not from the status, so this line can stand
        // below a tag or without a visible one.
        if (material.needsOrder) {
            QLabel* needs = WidgetStyle::label(row, nullptr);
            needs->setObjectName(QStringLiteral("material-needs-order-") + material.id);
            needs->setText(strings(u"e_needs_order"));
            WidgetStyle::setTextStyle(needs, colors.warning, language, VmTextRole::bodySmall, true);
            WidgetStyle::keepAccentsInside(needs);
            row->start()->addWidget(needs);
        }
        // A material without a figure leaves the end of its row empty. As on the item cards, 1 day
        // takes the error colour and 2 days do not.
        if (material.daysLeft) {
            BidiText* days =
                WidgetStyle::bidiText(row, estimateDaysText(language, *material.daysLeft),
                                      *material.daysLeft < 2 ? colors.error : colors.text, language,
                                      VmTextRole::bodySmall, true, QStringLiteral("material-days-") + material.id);
            days->setAlignment(Qt::AlignTrailing);
            row->end()->addWidget(days);
        }
        column->addWidget(row);
    }
    return VmCard::ofRows(rows, parent);
}

void EstimateView::openReorder()
{
    // The language is read at the press, so the dialog opens in the one chosen at that moment.
    launchTask(showReorderDialog(this, m_controller.data(), m_locale.locale()), kStockLogTag, this);
}

} // namespace velmora
