/*
 * Shows one figure as a column of labels inside a card. The widgets are built once and then
 * refilled by set, which hides the lines the figure does not have and ends in restyle. Restyle
 * also runs on a palette change, since it reads the theme's colours at that moment, and it ends in
 * fitValue, which picks the value's font size for the width. A resize needs only fitValue.
 */
#include "velmora_restaurant/finance/ui/kpi_tile.h"

#include "velmora_foundation/ui/flush_layout.h"
#include "velmora_foundation/ui/start_aligned.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/vm_card.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/finance/ui/change_badge.h"
#include "velmora_restaurant/finance/ui/figure_blocks.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace velmora {

namespace {

QLabel* smallLine(QWidget* parent, const char* key)
{
    QLabel* line = WidgetStyle::label(parent, key);
    line->setContentsMargins(0, 2, 0, 0);
    return line;
}

} // namespace

KpiTile::KpiTile(Figure figure, const QString& languageCode, QWidget* parent) : QWidget{parent}
{
    auto* inside = new QWidget;
    QVBoxLayout* column = flushColumn(inside, 0);
    m_label = WidgetStyle::label(inside);
    m_label->setObjectName(QStringLiteral("kpi-label"));
    m_value = new QLabel(inside);
    m_value->setContentsMargins(0, 4, 0, 0);
    // The text's width must not count here: a long value would otherwise push the tile wider
    // instead of being shrunk to it by fitValue.
    m_value->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // These first values are placeholders; set fills the badge or hides it before the constructor
    // ends.
    m_badge = new ChangeBadge(0, true, languageCode, inside);
    m_badge->setContentsMargins(0, 2, 0, 0);
    m_compare = smallLine(inside, "kpi-compare");
    m_hint = smallLine(inside, "kpi-hint");
    column->addWidget(m_label);
    column->addWidget(m_value);
    column->addWidget(m_badge);
    column->addWidget(m_compare);
    column->addWidget(m_hint);
    // Tiles in one grid row share the height of the tallest, and the spare height goes below the
    // last line.
    column->addStretch(1);
    // A value that is only a number has no reading side of its own: every line keeps the tile's.
    for (QLabel* line : {m_label, m_value, m_compare, m_hint})
        alignToReadingSide(line);
    m_card = new VmCard(inside, QMargins(12, 12, 12, 12), std::nullopt, 1, this);
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(m_card);
    set(std::move(figure), languageCode);
}

void KpiTile::set(Figure figure, const QString& languageCode)
{
    m_figure = std::move(figure);
    m_language = languageCode;
    m_label->setText(m_figure.label);
    m_value->setText(m_figure.value);
    m_value->setObjectName(m_figure.valueKey);
    WidgetStyle::setVisible(m_badge, m_figure.change.has_value());
    if (m_figure.change)
        m_badge->set(*m_figure.change, m_figure.upIsGood, languageCode);
    WidgetStyle::setVisible(m_compare, m_figure.compareLine.has_value());
    m_compare->setText(m_figure.compareLine.value_or(QString()));
    WidgetStyle::setVisible(m_hint, m_figure.hint.has_value());
    m_hint->setText(m_figure.hint.value_or(QString()));
    restyle();
}

void KpiTile::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        restyle();
}

void KpiTile::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitValue();
}

void KpiTile::restyle()
{
    const VmColors& colors = vm(this);
    m_card->setBorderColor(m_figure.highlighted ? std::optional<QColor>(colors.outline) : std::nullopt);
    m_label->setMaximumHeight(2 * m_label->fontMetrics().lineSpacing() + 2);
    WidgetStyle::setTextStyle(m_label, colors.textMuted, m_language, VmTextRole::bodySmall);
    WidgetStyle::setTextColor(m_value, m_figure.valueColor.value_or(colors.text));
    for (QLabel* line : {m_compare, m_hint}) {
        line->setFont(WidgetStyle::sizedFont(m_language, 11, QFont::Normal));
        WidgetStyle::setTextColor(line, colors.textMuted);
    }
    fitValue();
}

void KpiTile::fitValue()
{
    // Starts from the full size on each call, so a value shrunk in a narrow tile grows back in a
    // wider one. Until the label has a width, the tile's own is used less 24, the card's 12 on
    // either side.
    QFont font =
        WidgetStyle::font(m_language, m_figure.highlighted ? VmTextRole::headlineSmall : VmTextRole::titleLarge, 800);
    // Shrunk until the whole value fits the tile's width: a figure is never cut or wrapped.
    const int room = m_value->width() > 0 ? m_value->width() : width() - 24;
    // Goes down one pixel at a time and stops at 10 even if the text is still wider. With no room
    // known yet, the full size stays.
    while (room > 0 && font.pixelSize() > 10 && QFontMetrics(font).horizontalAdvance(m_value->text()) > room)
        font.setPixelSize(font.pixelSize() - 1);
    // A new font makes the label ask for layout again, so an equal one is not set.
    if (m_value->font() != font)
        m_value->setFont(font);
}

} // namespace velmora
