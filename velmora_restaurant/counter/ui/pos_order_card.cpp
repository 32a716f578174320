/*
 * Builds a card for one order from a snapshot of it: everything shown is read once in the
 * constructor, and nothing here follows the order afterwards, so a changed order needs a new card.
 * Child widgets are named after the order's number, which keeps the cards of a list apart. Taps
 * leave through the callback given to the constructor, one call with the action of the button. The
 * card's background and outline are painted by hand, under the child widgets.
 */
#include "velmora_restaurant/counter/ui/pos_order_card.h"

#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/core/text/display_text.h"
#include "velmora_foundation/ui/elided_text.h"
#include "velmora_foundation/ui/flow_layout.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/counter/l10n/order_title.h"
#include "velmora_restaurant/counter/l10n/pos_strings.h"
#include "velmora_restaurant/counter/ui/pos_kv.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

// Gives the key of the text for an action, not the text itself; the constructor looks it up in the
// language of the card.
QString labelKey(TabAction action)
{
    switch (action) {
    case TabAction::add:
        return QStringLiteral("addition");
    case TabAction::pay:
        return QStringLiteral("pay");
    case TabAction::ready:
        return QStringLiteral("tb_mark_ready");
    case TabAction::reprint:
        return QStringLiteral("reprint_receipt");
    case TabAction::kitchen:
        return QStringLiteral("print_kitchen");
    case TabAction::cancel:
        return QStringLiteral("cancel_order");
    }
    // Reached only by a value outside the cases above, as the switch has no default.
    return {};
}

// Two teas and one cake read "2× Tea  ·  1× Cake". Each name is isolated for text direction, so
// that an Arabic name among Latin ones does not pull the quantities and dots around it out of
// order.
QString linesSummary(const PosOrder& order, const QString& lang)
{
    QStringList lines;
    for (const PosLine& line : order.lines)
        lines.append(QString::number(line.quantity) + QStringLiteral("× ") + isolate(line.name.inOrArabic(lang)));
    return lines.join(QStringLiteral("  ·  "));
}

} // namespace

QWidget* PosOrderCard::statusChip(const QString& status, const QString& languageCode)
{
    const VmColors& colors = vm(nullptr);
    // The status is matched by its exact text, and one not named here takes the warning colour.
    const QColor color = status == u"READY"       ? colors.success
                         : status == u"CANCELLED" ? colors.error
                         : status == u"COMPLETED" ? colors.textMuted
                                                  : colors.warning;
    // The text is looked up by a key made of the status, so READY needs an entry "status_READY".
    auto* chip = new QLabel(PosStrings(languageCode)(QStringLiteral("status_") + status));
    chip->setObjectName(QStringLiteral("status-chip"));
    QColor ground = color;
    // The ground is the text's own colour at 14 percent opacity, so one choice of colour sets
    // both.
    ground.setAlphaF(0.14);
    chip->setContentsMargins(10, 2, 10, 2);
    WidgetStyle::setFill(chip, ground, 11);
    chip->setFont(WidgetStyle::sizedFont(languageCode, 12, 800));
    WidgetStyle::setTextColor(chip, color);
    return chip;
}

PosOrderCard::PosOrderCard(const PosOrder& order, const QList<TabAction>& actions, const QString& languageCode,
                           std::function<void(TabAction)> onAction, QWidget* parent)
    : QFrame(parent)
{
    const QString& lang = languageCode;
    const PosStrings strings(lang);
    const VmColors& colors = vm(this);
    const QString number = QString::number(order.number);
    setObjectName(QStringLiteral("order-") + number);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(6);

    auto* top = new QHBoxLayout;
    auto* title = new QLabel(orderTitle(strings, order));
    title->setObjectName(QStringLiteral("order-title-") + number);
    title->setWordWrap(true);
    WidgetStyle::setTextStyle(title, colors.text, lang, VmTextRole::titleSmall, 800);
    top->addWidget(title, 1);
    top->addWidget(statusChip(order.status, lang));
    // The title and the chip were made without a parent; adding their row to the card's layout
    // makes them its children.
    column->addLayout(top);

    if (!order.lines.isEmpty()) {
        // Two lines at most, the second cut with an ellipsis when the order has more.
        auto* lines = new ElidedText(2);
        lines->setObjectName(QStringLiteral("order-lines-") + number);
        WidgetStyle::setRole(lines, lang, VmTextRole::bodySmall);
        lines->setColor(colors.textMuted);
        lines->setText(linesSummary(order, lang));
        column->addWidget(lines);
    }

    auto* amounts = new QHBoxLayout;
    auto* total = new QLabel(strings(u"total") + QStringLiteral(": ") + money(lang, order.totalMinor));
    total->setObjectName(QStringLiteral("order-total-") + number);
    WidgetStyle::setTextStyle(total, colors.text, lang, VmTextRole::bodyMedium, 600);
    amounts->addWidget(total);
    // What is due is shown only once part has been paid, as before that the total says it already.
    // With 5000 to pay and 2000 paid, a due of 3000 appears in the accent; an unpaid or cancelled
    // order shows the total alone.
    if (order.paidMinor > 0 && !order.isCancelled()) {
        auto* due = new QLabel(strings(u"due") + QStringLiteral(": ") + money(lang, order.dueMinor));
        due->setObjectName(QStringLiteral("order-due-") + number);
        WidgetStyle::setTextStyle(due, posDueColor(colors, order.dueMinor), lang, VmTextRole::bodyMedium, 800);
        amounts->addSpacing(12);
        amounts->addWidget(due);
    }
    amounts->addStretch(1);
    auto* time = new QLabel(clock(order.placedAt));
    time->setObjectName(QStringLiteral("order-time-") + number);
    WidgetStyle::setTextStyle(time, colors.textMuted, lang, VmTextRole::bodySmall);
    amounts->addWidget(time);
    column->addLayout(amounts);

    auto* buttons = new QWidget;
    auto* flow = new FlowLayout(buttons, 8, 8);
    for (const TabAction action : actions) {
        // Cancel, pay and the other actions each ask for a different look, so paying stands apart
        // from the rest and cancelling stays quiet but for its colour.
        QPushButton* button = WidgetStyle::variant(action == TabAction::cancel ? "text"
                                                   : action == TabAction::pay  ? nullptr
                                                                               : "outlined",
                                                   nullptr);
        WidgetStyle::setText(button, strings(labelKey(action)));
        button->setObjectName(QStringLiteral("act-") + toCode(action) + u'-' + number);
        button->setCursor(Qt::PointingHandCursor);
        if (action == TabAction::cancel)
            WidgetStyle::setTextColor(button, colors.error);
        // The button keeps its own copy of the callback, which therefore outlives the
        // constructor's argument. It is called without a check and must not be empty.
        connect(button, &QPushButton::clicked, this, [onAction, action] { onAction(action); });
        flow->addWidget(button);
    }
    column->addWidget(buttons);
}

void PosOrderCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // The inset of half a pixel puts the middle of the one-pixel outline on the middle of the edge
    // pixels. Without it half the line would fall outside the widget and be cut off.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
    painter.fillPath(shape, vm(this).surfaceLow);
    painter.setPen(vm(this).outlineVariant);
    painter.drawPath(shape);
}

} // namespace velmora
