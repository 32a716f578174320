/*
 * Paints a rounded pill with a flame and leaves the words to a child text widget laid over it. The
 * layout's margins keep the flame's place free, so placeText and paintEvent must agree on the same
 * distances and on the same side. setExtraMinutes fills in the text and what screen readers hear,
 * then fits the badge to them.
 */
#include "velmora_restaurant/shop/ui/rush_badge.h"

#include "velmora_foundation/core/text/bidi_isolates.h"

#include "velmora_foundation/ui/bidi_text.h"
#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/theme/vm_colors.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/shop/ui/shop_formatting.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>

namespace velmora {

namespace {

constexpr int kFlame = 14;

} // namespace

RushBadge::RushBadge(bool longForm, QWidget* parent) : QWidget(parent), m_longForm(longForm), m_text(new BidiText(this))
{
    setObjectName(QString::fromLatin1(testKey));
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_text);
    placeText();
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    if (VmThemeContext* theme = VmThemeContext::active())
        connect(theme, &VmThemeContext::changed, this, [this] { WidgetStyle::keepTextColor(m_text, vm(this).text); });
    WidgetStyle::keepTextColor(m_text, vm(this).text);
}

void RushBadge::setExtraMinutes(int extraMinutes, const QString& languageCode)
{
    WidgetStyle::keepFont(m_text, languageCode, 13, 700);
    const QString sentence = busyModeText(languageCode, extraMinutes);
    m_text->setText(m_longForm ? sentence : extraMinutesText(languageCode, extraMinutes));
    // Screen readers get the whole sentence, without the marks.
    const QString spoken = withoutMarks(sentence);
    setAccessibleName(spoken);
    m_text->setAccessibleName(spoken);
    // The size policy is fixed, so the badge takes its new size here when the text gets longer or
    // shorter.
    adjustSize();
}

void RushBadge::placeText()
{
    // 10 before the flame, 14 for it and 6 after it: the text starts 30 from the leading edge.
    // Margins are given as left and right, so they are swapped by hand for right-to-left.
    const int lead = 10 + kFlame + 6;
    if (layoutDirection() == Qt::RightToLeft)
        layout()->setContentsMargins(10, 4, lead, 4);
    else
        layout()->setContentsMargins(lead, 4, 10, 4);
}

void RushBadge::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange)
        placeText();
}

QString RushBadge::text() const
{
    return m_text->text();
}

void RushBadge::paintEvent(QPaintEvent*)
{
    const VmColors& colors = vm(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colors.brandSoft);
    const QRectF box = QRectF(rect());
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // In a right-to-left badge 120 wide the flame starts at 120 - 10 - 14 = 96, inside the 30 that
    // placeText left free.
    const qreal x = rtl ? width() - 10 - kFlame : 10;
    Icons::paint(painter, IconName::flame, QRectF(x, (height() - kFlame) / 2.0, kFlame, kFlame), colors.accent);
}

} // namespace velmora
