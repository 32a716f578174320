/*
 * Shows up to two tags for an order, one for its scheduled time and one for automatic acceptance.
 * Both tags are created once and stay in the layout; each setOrder call rewrites the look of those
 * that apply and hides the others, so the widget can be reused for another order. texts reads the
 * result back from the tags themselves.
 */
#include "velmora_restaurant/orders/ui/schedule_tags.h"

#include "velmora_foundation/core/text/app_l10n.h"
#include "velmora_foundation/ui/flow_layout.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/orders/domain/order.h"
#include "velmora_restaurant/orders/l10n/order_card_text.h"
#include "velmora_restaurant/orders/ui/order_tag.h"

namespace velmora {

namespace {
QColor scheduleTagsTint(QColor color)
{
    // The parameter is a copy, so the caller's own colour keeps its full strength for the same
    // look.
    color.setAlphaF(0.12f);
    return color;
}
} // namespace

ScheduleTags::ScheduleTags(QWidget* parent) : QWidget(parent)
{
    auto* layout = new FlowLayout(this, 6, 6);
    layout->setRowAlignment(Qt::AlignTop);
    m_scheduled = new OrderTag(this);
    m_scheduled->setObjectName(QStringLiteral("schedule-tag"));
    m_auto = new OrderTag(this);
    m_auto->setObjectName(QStringLiteral("auto-accepted-tag"));
    layout->addWidget(m_scheduled);
    layout->addWidget(m_auto);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void ScheduleTags::setOrder(const Order& order, const QString& language, const QDateTime& now)
{
    const QList<ScheduleTag> tags = scheduleTags(AppL10n::of(language), order, now);
    bool scheduled = false;
    bool automatic = false;
    for (const ScheduleTag& tag : tags) {
        if (tag.kind == ScheduleTag::Kind::scheduled) {
            scheduled = true;
            const QColor red = QColor::fromRgba(scheduledColor);
            m_scheduled->setLook({tag.text, IconName::clock, red, scheduleTagsTint(red), 12});
        } else {
            // Any kind other than scheduled lands here, so a further kind would share this tag and
            // the last one in the list would win.
            automatic = true;
            const QColor muted = vm(this).textMuted;
            m_auto->setLook({tag.text, IconName::bolt, muted, scheduleTagsTint(muted), 12});
        }
    }
    WidgetStyle::setRole(m_scheduled, language, VmTextRole::labelSmall, 700);
    WidgetStyle::setRole(m_auto, language, VmTextRole::labelSmall, 700);
    // Visibility follows this call's flags alone, so a tag left over from an earlier order
    // disappears.
    WidgetStyle::setVisible(m_scheduled, scheduled);
    WidgetStyle::setVisible(m_auto, automatic);
    WidgetStyle::setVisible(this, scheduled || automatic);
}

QStringList ScheduleTags::texts() const
{
    QStringList shown;
    for (const OrderTag* tag : {m_scheduled, m_auto}) {
        if (!tag->isHidden())
            shown << tag->text();
    }
    return shown;
}

} // namespace velmora
