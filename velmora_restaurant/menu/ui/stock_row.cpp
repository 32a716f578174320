/*
 * Draws one stock item as a row: name, status pill and quantity on one side, actions on the other.
 * The row changes nothing itself. It emits a request to edit or to adjust, and whoever listens
 * decides what to open. The widgets are built once from the item given to the constructor, and an
 * untracked item gets a different set of buttons from a tracked one.
 */
#include "velmora_restaurant/menu/ui/stock_row.h"

#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/start_aligned.h"
#include "velmora_foundation/ui/style_kinds.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/menu/l10n/inventory_strings.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

// The button shows only an icon, so the tip also serves as its accessible name. The icon is made
// for the parent's layout direction at this moment and is not remade here if that changes.
QToolButton* iconButton(const QString& key, IconName icon, const QColor& color, const QString& tip, QWidget* parent)
{
    auto* button = new VmTextToolButton(parent);
    button->setObjectName(key);
    button->setIcon(Icons::icon(icon, color, parent->layoutDirection()));
    button->setIconSize(QSize(26, 26));
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    return button;
}

} // namespace

// Gives the theme colour of a status, looked up through the widget. Untracked leaves the switch
// and gets the muted text colour, as would a value outside the enum.
QColor StockRow::statusColor(const QWidget* widget, StockStatus status)
{
    const VmColors& colors = vm(widget);
    switch (status) {
    case StockStatus::ok:
        return colors.success;
    case StockStatus::low:
        return colors.warning;
    case StockStatus::out:
        return colors.error;
    case StockStatus::untracked:
        break;
    }
    return colors.textMuted;
}

StockRow::StockRow(const StockItem& item, const QString& language, QWidget* parent) : QWidget(parent)
{
    const QString& id = item.itemId;
    setObjectName(QStringLiteral("stock-") + id);
    setCursor(Qt::PointingHandCursor);
    const VmColors& colors = vm(this);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 10, 8, 10);
    row->setSpacing(8);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(6);
    QLabel* name = WidgetStyle::label(this);
    name->setText(item.name.pick(language));
    alignToStart(name, language);
    WidgetStyle::setTextStyle(name, colors.text, language, VmTextRole::titleMedium, true);
    texts->addWidget(name);

    auto* facts = new QHBoxLayout;
    facts->setSpacing(10);
    const QColor tone = statusColor(this, item.status);
    auto* pill = new QLabel(inventory_strings::statusLabel(language, item.status), this);
    pill->setObjectName(QStringLiteral("stock-status-") + id);
    WidgetStyle::setTextStyle(pill, tone, language, VmTextRole::labelMedium, true);
    pill->setContentsMargins(10, 2, 10, 2);
    // The pill's ground is the status colour at alpha 36 of 255, about 14 %, so text and ground
    // keep the same hue.
    QColor ground = tone;
    ground.setAlpha(36);
    WidgetStyle::setFill(pill, ground, 10);
    facts->addWidget(pill);
    // Tests whether a quantity is known, not whether it is above zero: a stock of 0 is shown as
    // "0", and only an unknown one is left out.
    if (item.stockQty) {
        // Isolated so that the number keeps its left-to-right order whatever the direction of the
        // text around it.
        auto* quantity = new QLabel(ltrIsolate(QString::number(*item.stockQty)), this);
        quantity->setObjectName(QStringLiteral("stock-qty-") + id);
        WidgetStyle::setTextStyle(quantity, colors.text, language, VmTextRole::bodyLarge, true);
        facts->addWidget(quantity);
    }
    facts->addStretch();
    texts->addLayout(facts);
    row->addLayout(texts, 1);

    // An item without tracking has no stock to add to or take from, so it offers only the way to
    // start, through the same signal as a tap on the row.
    if (!item.tracked()) {
        QPushButton* track = WidgetStyle::button("", "text", this);
        track->setObjectName(QStringLiteral("stock-track-") + id);
        WidgetStyle::setText(track, inventory_strings::track.pick(language));
        connect(track, &QPushButton::clicked, this, &StockRow::editRequested);
        row->addWidget(track, 0, Qt::AlignVCenter);
    } else {
        QToolButton* restock = iconButton(QStringLiteral("stock-restock-") + id, IconName::addCircle, colors.success,
                                          inventory_strings::restock.pick(language), this);
        QToolButton* waste = iconButton(QStringLiteral("stock-waste-") + id, IconName::removeCircle, colors.error,
                                        inventory_strings::waste.pick(language), this);
        // The flag says whether the adjustment is a waste: false from the restock button, true
        // from the waste button.
        connect(restock, &QToolButton::clicked, this, [this] { emit adjustRequested(false); });
        connect(waste, &QToolButton::clicked, this, [this] { emit adjustRequested(true); });
        row->addWidget(restock, 0, Qt::AlignVCenter);
        row->addWidget(waste, 0, Qt::AlignVCenter);
    }
}

// Makes the whole row act as a button for editing.
void StockRow::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    // Qt sends the release to the widget that was pressed even if the pointer has left it. The
    // test of the position lets a user cancel by dragging out of the row before letting go.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit editRequested();
}

} // namespace velmora
