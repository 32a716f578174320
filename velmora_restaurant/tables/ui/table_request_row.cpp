/*
 * Lays out one call in a single row: icon, wrapping label and, if an action label is given, a
 * button. Everything is set in the constructor from Input and there are no setters, so a changed
 * call or busy state needs a new row.
 */
#include "velmora_restaurant/tables/ui/table_request_row.h"

#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/widget_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace velmora {

QColor TableRequestRow::tintOf(QColor color)
{
    // The colour comes by value, so the caller's stays opaque; 0.12 leaves a light wash behind
    // text of the same colour.
    color.setAlphaF(0.12);
    return color;
}

TableRequestRow::TableRequestRow(const Input& input, std::function<void()> onAction, QWidget* parent)
    : RoundedStrip(tintOf(input.color), parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 4, 4, 4);
    row->setSpacing(8);
    auto* icon = new QLabel(this);
    icon->setPixmap(Icons::pixmap(input.icon, input.color, 18, devicePixelRatioF()));
    row->addWidget(icon);
    auto* label = new QLabel(input.label, this);
    label->setWordWrap(true);
    WidgetStyle::setTextStyle(label, input.color, input.language, VmTextRole::labelLarge, true);
    // The stretch of 1 gives the label the spare width and keeps the button at the row's end.
    row->addWidget(label, 1);
    if (input.actionLabel) {
        auto* action = WidgetStyle::button(nullptr, "text", this);
        action->setObjectName(input.actionKey);
        WidgetStyle::setText(action, *input.actionLabel);
        action->setMinimumHeight(44);
        // While busy the button stays visible but cannot be clicked, so the same call is not sent
        // twice from here.
        action->setEnabled(!input.busy);
        action->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
        connect(action, &QPushButton::clicked, this, [onAction] { onAction(); });
        row->addWidget(action);
    }
}

} // namespace velmora
