/*
 * Lists the items still counted the old way and moves them all with a single controller call.
 * Control runs from save(), which guards against a second start, into the coroutine run(), which
 * awaits the controller and then either shows its error in the dialog or accepts and raises a
 * notice over the parent. The list is rebuilt from the controller's pending items at construction
 * and on follow(). Since dialog and controller can both go away during the await, run() holds
 * guarded pointers to them.
 */
#include "velmora_restaurant/stock/ui/legacy_migrate_dialog.h"

#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/text/app_l10n.h"
#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/ui/flush_layout.h"
#include "velmora_foundation/ui/notice.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/stock/domain/stock_log_tag.h"
#include "velmora_restaurant/stock/l10n/inv_strings.h"
#include "velmora_restaurant/stock/l10n/stock_counts.h"
#include "velmora_restaurant/stock/l10n/stock_texts.h"
#include "velmora_restaurant/stock/state/stock_controller.h"
#include "velmora_restaurant/stock/ui/owned_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

QLabel* paragraph(const QString& text, const QColor& color, const QString& language, bool bold, QWidget* parent)
{
    auto* label = WidgetStyle::label(parent);
    label->setText(text);
    label->setWordWrap(true);
    WidgetStyle::setTextStyle(label, color, language, VmTextRole::bodyMedium, bold);
    return label;
}

// Isolated left to right, so the digits keep their order and place inside a right-to-left
// sentence.
QString number(qint64 value)
{
    return ltrIsolate(QString::number(value));
}

} // namespace

LegacyMigrateDialog::LegacyMigrateDialog(StockController& controller, QString language, QWidget* parent)
    : StockFormDialog(controller, language, InvStrings(language)(u"lg_title"), QStringLiteral("legacy"),
                      QString::fromLatin1(runKey), InvStrings(language)(u"lg_run"), parent)
{
    setObjectName(QString::fromLatin1(testKey));
    setLayoutDirection(AppL10n::of(language).layoutDirection());
    const InvStrings strings(language);
    const VmColors& colors = vm(this);
    body()->addWidget(paragraph(strings(u"lg_help"), colors.text, language, false, this));
    m_soldOutNote = paragraph(strings(u"lg_soldout_note"), colors.textMuted, language, false, this);
    m_soldOutNote->setObjectName(QStringLiteral("legacy-soldout-note"));
    body()->addWidget(m_soldOutNote);
    QLabel* backup = paragraph(strings(u"lg_backup"), colors.error, language, true, this);
    backup->setObjectName(QStringLiteral("legacy-backup-note"));
    body()->addWidget(backup);
    m_items = new QWidget(this);
    flushColumn(m_items, 4);
    body()->addWidget(m_items);
    // Needs m_items and m_soldOutNote, so it comes after both are created.
    rebuildItems();
}

void LegacyMigrateDialog::follow()
{
    StockFormDialog::follow();
    // The base follows the controller from its own construction, before the rows exist.
    if (m_items)
        rebuildItems();
}

void LegacyMigrateDialog::rebuildItems()
{
    StockController* stock = controller();
    // Without a controller the list is empty: the button's count becomes 0, the rows go and the
    // sold-out note hides.
    const QList<LegacyItem> pending = stock ? stock->legacy().pending : QList<LegacyItem>();
    const InvStrings strings(language());
    const VmColors& colors = vm(this);
    WidgetStyle::setText(frame().confirm, strings(u"lg_run", {{QStringLiteral("n"), number(pending.size())}}));
    bool soldOut = false;
    QLayout* rows = m_items->layout();
    // takeAt(0) hands over the layout item but not its widget, so both are deleted; the labels go
    // with their row as its children.
    while (QLayoutItem* item = rows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const LegacyItem& item : pending) {
        // One sold-out item is enough to show the note; such an item has the sold-out text in
        // place of its quantity.
        soldOut = soldOut || item.soldOut;
        auto* row = new QWidget(m_items);
        row->setObjectName(QStringLiteral("legacy-item-") + item.itemId);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 2, 0, 2);
        auto* name = WidgetStyle::label(row);
        name->setText(item.name.pick(language()));
        WidgetStyle::setTextStyle(name, colors.text, language(), VmTextRole::bodyMedium);
        line->addWidget(name, 1);
        auto* value = WidgetStyle::label(row);
        value->setObjectName(QStringLiteral("legacy-value-") + item.itemId);
        value->setText(item.soldOut ? strings(u"lg_out")
                                    : strings(u"lg_qty", {{QStringLiteral("q"), number(item.qty)}}));
        WidgetStyle::keepFont(value, language(), 14, 800);
        WidgetStyle::keepTextColor(value, item.soldOut ? colors.error : colors.text);
        line->addWidget(value);
        rows->addWidget(row);
    }
    m_soldOutNote->setVisible(soldOut);
}

void LegacyMigrateDialog::save()
{
    // A second press while the move is running would send it twice. The controller check also
    // covers run(), which uses the pointer before it first suspends.
    if (m_running || !controller())
        return;
    m_running = true;
    launchTask(run(), kStockLogTag, this);
}

QCoro::Task<> LegacyMigrateDialog::run()
{
    // These live in the coroutine's frame, not in the dialog, so they can still be tested after
    // the await when the dialog is destroyed.
    QPointer<LegacyMigrateDialog> self(this);
    QPointer<StockController> stock(controller());
    auto moving = stock->migrateLegacy();
    const std::optional<LegacyMigrated> moved = co_await std::move(moving);
    if (!self)
        co_return;
    // Cleared before the early returns below, so a refused move can be tried again from the same
    // dialog.
    m_running = false;
    // Closed meanwhile: nothing more to say.
    if (!isVisible())
        co_return;
    const InvStrings strings(language());
    if (!moved) {
        // The controller may have been destroyed during the await; the generic error is shown
        // then.
        setOwnError(stockErrorText(strings, stock ? stock->error() : StockError::generic));
        co_return;
    }
    // The parent carries the notice because accept() hides the dialog itself; without a parent the
    // move ends silently.
    QWidget* anchor = parentWidget();
    accept();
    if (anchor)
        Notice::show(
            anchor,
            strings(u"lg_done",
                    {{QStringLiteral("n"), stock_counts::legacyMoved.fill(language(), moved->count)},
                     {QStringLiteral("s"), stock_counts::legacyHidden.fill(language(), moved->keptSoldOutCount)},
                     {QStringLiteral("r"), stock_counts::legacyRenamed.fill(language(), moved->renamedCount)}}),
            QStringLiteral("legacy-done"));
}

QCoro::Task<> showLegacyMigrate(QWidget* parent, StockController* controller, QString language)
{
    return showOwned<LegacyMigrateDialog>(parent, controller, std::move(language));
}

} // namespace velmora
