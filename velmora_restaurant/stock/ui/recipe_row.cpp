/*
 * Shows a clickable row made of labels laid out on a button. The layout places the texts and the
 * icon and supplies the sizes, while paintEvent() draws only what lies behind them: the hover or
 * press fill and the dividing line. All three size methods keep the row at least 56 high.
 */
#include "velmora_restaurant/stock/ui/recipe_row.h"

#include "velmora_foundation/core/text/app_l10n.h"
#include "velmora_foundation/ui/bidi_text.h"
#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace velmora {

namespace {

constexpr int kIconSize = 20;

} // namespace

RecipeRow::RecipeRow(const QString& title, const QString& subtitle, const QColor& subtitleColor, IconName trailing,
                     const QString& language, QWidget* parent)
    : QAbstractButton(parent), m_subtitleColor(subtitleColor), m_trailing(trailing)
{
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(title);
    const VmColors& colors = vm(this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 10, 16, 10);
    row->setSpacing(12);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    m_title = new QLabel(title, this);
    m_title->setTextFormat(Qt::PlainText);
    m_title->setWordWrap(true);
    WidgetStyle::keepFont(m_title, language, 15, 800);
    WidgetStyle::keepTextColor(m_title, colors.text);
    texts->addWidget(m_title);
    m_subtitle = WidgetStyle::bidiText(this, subtitle, subtitleColor, language, VmTextRole::bodyMedium);
    texts->addWidget(m_subtitle);
    row->addLayout(texts, 1);
    auto* icon = new QLabel(this);
    const Qt::LayoutDirection direction = AppL10n::of(language).layoutDirection();
    icon->setPixmap(Icons::pixmap(trailing, colors.textMuted, kIconSize, devicePixelRatioF(), direction));
    row->addWidget(icon, 0, Qt::AlignVCenter);
    // The labels only show; the row takes the clicks.
    m_title->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_subtitle->setAttribute(Qt::WA_TransparentForMouseEvents);
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void RecipeRow::setDivided(bool divided)
{
    m_divided = divided;
    // A repaint is enough: the line is drawn over the row's top pixel and takes no space in the
    // layout.
    update();
}

QString RecipeRow::subtitle() const
{
    return m_subtitle->text();
}

QSize RecipeRow::sizeHint() const
{
    // expandedTo() takes the larger value of each dimension, so the width stays the layout's own,
    // a height of 40 becomes 56 and one of 70 stays 70.
    return layout()->sizeHint().expandedTo(QSize(0, 56));
}

QSize RecipeRow::minimumSizeHint() const
{
    return layout()->minimumSize().expandedTo(QSize(0, 56));
}

int RecipeRow::heightForWidth(int width) const
{
    // The title wraps, so a narrower row can need more height than sizeHint() gives.
    return std::max(56, layout()->totalHeightForWidth(width));
}

void RecipeRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const VmColors& colors = vm(this);
    // Children are painted after their parent, so the fill stays behind the labels.
    if (underMouse() || isDown())
        painter.fillRect(rect(), colors.surfaceHigh);
    // Drawn after the fill, which would otherwise cover it.
    if (m_divided)
        painter.fillRect(QRect(0, 0, width(), 1), colors.outlineVariant);
}

} // namespace velmora
