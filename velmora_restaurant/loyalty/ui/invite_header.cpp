/*
 * Lays out the labels and the optional back button once, fills them in display() and paints the
 * band behind them in paintEvent(). display() can be called again for each new language or theme,
 * but the layout direction must be set first because the back icon is drawn for it. Whether there
 * is a way back is decided at construction and does not change afterwards.
 */
#include "velmora_restaurant/loyalty/ui/invite_header.h"

#include "velmora_foundation/core/text/common_words.h"
#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/styled_text.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/loyalty/l10n/invite_texts.h"
#include "velmora_restaurant/loyalty/ui/loyalty_page_parts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

constexpr qreal kCorner = 24;

} // namespace

InviteHeader::InviteHeader(std::function<void()> back, QWidget* parent) : QWidget(parent), m_back(std::move(back))
{
    setObjectName(QString::fromLatin1(key));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 16, 20, 24);
    column->setSpacing(6);
    auto* top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    m_partners = WidgetStyle::label(this, "invite-partners");
    top->addWidget(m_partners, 1);
    // Tests the member because the parameter has already been moved from. Without a back action
    // m_backButton stays null, which display() checks before touching it.
    if (m_back) {
        m_backButton = makeLoyaltyBackButton(this, backKey);
        connect(m_backButton, &QToolButton::clicked, this, [this] { m_back(); });
        top->addWidget(m_backButton);
    }
    column->addLayout(top);
    m_title = WidgetStyle::label(this, "invite-title");
    column->addWidget(m_title);
    m_line = WidgetStyle::label(this, "invite-header-line");
    column->addWidget(m_line);
    // Plain text keeps QLabel from guessing at markup, so a translation with angle brackets is
    // shown as written.
    for (QLabel* label : {m_partners, m_title, m_line})
        label->setTextFormat(Qt::PlainText);
}

void InviteHeader::display(const QString& language)
{
    // The band keeps the brand's colours in both themes.
    const QColor navy = vm(this).navy;
    setStyledText(m_partners, invite_texts::partners.pick(language), navy, language, VmTextRole::labelLarge, true);
    setStyledText(m_title, invite_texts::title.pick(language), navy, language, VmTextRole::headlineSmall, true);
    setStyledText(m_line, invite_texts::headerLine.pick(language), navy, language, VmTextRole::bodyMedium);
    if (m_backButton) {
        // The arrow depends on layoutDirection(), which InvitePage::rebuild sets before it calls
        // display(); in the other order the icon would keep the previous language's direction.
        m_backButton->setIcon(Icons::icon(IconName::back, navy, layoutDirection()));
        m_backButton->setToolTip(words::back.pick(language));
        m_backButton->setAccessibleName(words::back.pick(language));
    }
}

void InviteHeader::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A QRectF's right() is left plus width, whereas QRect's is one less: for a width of 400 it
    // gives 400, not 399, so the band reaches the last pixel column.
    const QRectF box = rect();
    // Square upper corners, rounded lower ones.
    QPainterPath band;
    band.moveTo(box.topLeft());
    band.lineTo(box.topRight());
    band.lineTo(box.right(), box.bottom() - kCorner);
    // The corner itself is the control point. In a 400 × 200 header the curve leaves the right
    // edge at (400, 176), bends towards (400, 200) and meets the lower edge at (376, 200).
    band.quadTo(box.bottomRight(), QPointF(box.right() - kCorner, box.bottom()));
    band.lineTo(box.left() + kCorner, box.bottom());
    band.quadTo(box.bottomLeft(), QPointF(box.left(), box.bottom() - kCorner));
    band.closeSubpath();
    // The two areas outside the curves are left unpainted, so the page's own fill shows there.
    painter.fillPath(band, vm(this).brand);
}

} // namespace velmora
