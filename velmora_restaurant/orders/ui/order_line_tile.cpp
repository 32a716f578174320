/*
 * Shows one line of an order: quantity, name with size, extras and note below it, and, for those
 * who may see money, the line total. The constructor builds the row once and has no update path,
 * so a changed line needs a new tile. adjustable() decides whether a button is added, whose click
 * leads through openAdjust() to the adjust dialog.
 */
#include "velmora_restaurant/orders/ui/order_line_tile.h"

#include "velmora_foundation/core/restaurant/permissions.h"
#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/core/text/display_text.h"
#include "velmora_foundation/core/text/text_table.h"
#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/orders/domain/orders_log_tag.h"
#include "velmora_restaurant/orders/l10n/order_detail_texts.h"
#include "velmora_restaurant/orders/l10n/receipt_texts.h"
#include "velmora_restaurant/orders/state/orders_controller.h"
#include "velmora_restaurant/orders/ui/adjust_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

// Makes one of the small lines under the name. It is plain text, so characters typed into a note
// are not read as markup. The caller still has to add it to a layout.
QLabel* small(const QString& text, const QString& language, const QColor& color, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    WidgetStyle::setRole(label, language, VmTextRole::bodySmall);
    WidgetStyle::setTextColor(label, color);
    return label;
}
} // namespace

// All conditions must hold: an editable page, a line id from 1 up, an order that is placed or
// accepted, the right to see money, and something left to remove. An accepted order with
// maxRemovable() at 2 passes; at 0, or once the order has moved on, it does not. The calculation
// comes last and is skipped when a simpler test has failed.
bool OrderLineTile::adjustable(const OrderLine& line, const Order& order, bool editable, bool moneyRole)
{
    return editable && line.lineId >= 1 &&
           (order.status == OrderStatus::placed || order.status == OrderStatus::accepted) && moneyRole &&
           maxRemovable(order, line) > 0;
}

OrderLineTile::OrderLineTile(const OrderLine& line, const Order& order, bool editable, OrdersController& orders,
                             const QString& language, QWidget* parent)
    : QWidget(parent), m_line{line}, m_order{order}, m_orders{orders}, m_language{language}
{
    setObjectName(QStringLiteral("line-") + QString::number(line.lineId));
    const VmColors& colors = vm(this);
    // Read once while building, so a change of roles shows only in a new tile.
    const bool moneyRole = orders.permissions().viewFinance();

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 6, 0, 6);
    row->setSpacing(12);
    auto* quantity = new QLabel(QString::number(line.quantity) + QStringLiteral("×"), this);
    WidgetStyle::setRole(quantity, language, VmTextRole::bodyLarge, 700);
    WidgetStyle::setTextColor(quantity, colors.text);
    // Aligned to the top, like the total and the button, so that it stays level with the name when
    // the text column grows.
    row->addWidget(quantity, 0, Qt::AlignTop);

    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    // Each text carries its own translations, and pick() chooses by the language given at
    // construction.
    auto* name = new QLabel(line.name.pick(language), this);
    name->setTextFormat(Qt::PlainText);
    name->setWordWrap(true);
    WidgetStyle::setRole(name, language, VmTextRole::bodyLarge);
    WidgetStyle::setTextColor(name, colors.text);
    column->addWidget(name);
    const MenuLookup& menu = orders.menu();
    // A line gets a size row only when the menu can supply a name for its size.
    if (const std::optional<QString> size = menu.sizeName(line.itemId, line.sizeId, language))
        column->addWidget(small(receipt_texts::kSize.pick(language) + *size, language, colors.textMuted, this));
    const QStringList extras = menu.optionNames(line.itemId, line.optionIds, language);
    // Extras go into a single label, joined by the separator of the language; an empty list adds
    // no label.
    if (!extras.isEmpty())
        column->addWidget(small(receipt_texts::kExtras.pick(language) + extras.join(listSep(language)), language,
                                colors.textMuted, this));
    if (line.note && !line.note->isEmpty())
        column->addWidget(
            small(receipt_texts::kLineNote.pick(language) + isolate(*line.note), language, colors.textMuted, this));
    // The text column takes the spare width, which keeps the total and the button at the end of
    // the row.
    row->addLayout(column, 1);

    if (moneyRole) {
        auto* total = new QLabel(money(language, line.totalMinor), this);
        total->setObjectName(QStringLiteral("line-total-") + QString::number(line.lineId));
        WidgetStyle::setRole(total, language, VmTextRole::bodyMedium, 600);
        WidgetStyle::setTextColor(total, colors.text);
        row->addWidget(total, 0, Qt::AlignTop);
    }
    if (adjustable(line, order, editable, moneyRole)) {
        auto* adjust = new QToolButton(this);
        adjust->setObjectName(QStringLiteral("adjust-line-") + QString::number(line.lineId));
        adjust->setAutoRaise(true);
        adjust->setCursor(Qt::PointingHandCursor);
        adjust->setIcon(Icons::icon(IconName::removeCircle, colors.error));
        adjust->setIconSize(QSize(22, 22));
        adjust->setToolTip(order_detail_texts::adjustLine.pick(language));
        // The button has an icon and no text, so the accessible name is what a screen reader can
        // announce.
        adjust->setAccessibleName(order_detail_texts::adjustLine.pick(language));
        connect(adjust, &QToolButton::clicked, this, &OrderLineTile::openAdjust);
        row->addWidget(adjust, 0, Qt::AlignTop);
    }
}

// Starts the dialog as a task and returns at once. Its parent is the top-level window, not this
// tile, because the order page discards its tiles whenever it builds a new body, which can happen
// while the dialog is open.
void OrderLineTile::openAdjust()
{
    launchTask(openAdjustDialog(window(), &m_orders, m_order, m_line, m_language), kOrdersLogTag);
}

} // namespace velmora
