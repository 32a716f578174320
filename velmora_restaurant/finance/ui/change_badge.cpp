/*
 * Shows a change as an arrow and an unsigned percent. set() stores the change and writes the text,
 * then paint() derives the icon and colour from the stored values. A palette change therefore
 * needs only paint(), without the caller passing the figures again.
 */
#include "velmora_restaurant/finance/ui/change_badge.h"

#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/ui/flush_layout.h"
#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/finance/domain/report_reading.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

namespace velmora {

ChangeBadge::ChangeBadge(qint64 changeBp, bool upIsGood, const QString& languageCode, QWidget* parent) : QWidget{parent}
{
    setObjectName(QStringLiteral("kpi-change"));
    QHBoxLayout* row = flushRow(this, 2);
    m_arrow = new QLabel(this);
    m_arrow->setFixedSize(14, 14);
    m_text = new QLabel(this);
    // Keeps digits and percent sign in order on a right-to-left page.
    m_text->setLayoutDirection(Qt::LeftToRight);
    row->addWidget(m_arrow);
    row->addWidget(m_text);
    row->addStretch(1);
    // The badge may shrink but does not grow past its content's width.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    set(changeBp, upIsGood, languageCode);
}

void ChangeBadge::set(qint64 changeBp, bool upIsGood, const QString& languageCode)
{
    m_change = changeBp;
    m_upIsGood = upIsGood;
    // No text from bpText leaves the label empty.
    QString percent = bpText(changeBp).value_or(QString());
    // The arrow already tells the direction, so "-2.5%" becomes "2.5%".
    if (percent.startsWith(u'-'))
        percent.remove(0, 1);
    m_text->setText(ltrIsolate(percent));
    m_text->setFont(WidgetStyle::font(languageCode, VmTextRole::bodySmall, 700));
    paint();
}

QString ChangeBadge::text() const
{
    return m_text->text();
}

void ChangeBadge::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        paint();
}

void ChangeBadge::paint()
{
    const VmColors& colors = vm(this);
    if (m_change == 0) {
        m_icon = IconName::dash;
        m_color = colors.textMuted;
    } else {
        m_icon = m_change > 0 ? IconName::arrowUp : IconName::arrowDown;
        // A fall in a figure that should fall compares false with false, which is equal and so
        // gives the success colour.
        m_color = (m_change > 0) == m_upIsGood ? colors.success : colors.error;
    }
    m_arrow->setPixmap(Icons::pixmap(m_icon, m_color, 14, devicePixelRatioF()));
    WidgetStyle::setTextColor(m_text, m_color);
}

} // namespace velmora
