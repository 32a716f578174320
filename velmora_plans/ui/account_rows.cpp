/*
 * Makes the row, card and divider widgets without a parent, so whoever calls places them in a
 * layout or widget that takes ownership.
 */
#include "velmora_plans/ui/account_rows.h"

#include "velmora_foundation/ui/style_kinds.h"
#include "velmora_foundation/ui/vm_card.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace velmora {

QWidget* AccountRows::row(QWidget* start, QWidget* end)
{
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 4, 0, 4);
    line->setSpacing(12);
    line->addWidget(start, 1);
    // A null `end` leaves `start` alone across the full width.
    if (end)
        line->addWidget(end, 0, Qt::AlignVCenter);
    return row;
}

QWidget* AccountRows::card(QVBoxLayout*& column, const QString& key)
{
    auto* inner = new QWidget;
    // The column belongs to the inner widget, so rows added after the return still land inside the
    // card.
    column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto* card = new VmCard(inner);
    if (!key.isEmpty())
        card->setObjectName(key);
    return card;
}

QWidget* AccountRows::divider()
{
    auto* line = new VmDivider;
    return line;
}

} // namespace velmora
