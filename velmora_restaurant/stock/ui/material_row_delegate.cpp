/*
 * Measures and paints the rows of the materials list. paint fetches the prepared MaterialRow from
 * the model, clips a tinted row to the card's corners and hands over to paintRow, which places the
 * end column first and gives the rest of the width to the name and the facts. Fonts are cached for
 * one language and renewed by useLanguage, so rowHeight and paintRow both call it before they use
 * them.
 */
#include "velmora_restaurant/stock/ui/material_row_delegate.h"

#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/vm_card.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/stock/ui/level_pill.h"
#include "velmora_restaurant/stock/ui/material_row.h"
#include "velmora_restaurant/stock/ui/materials_model.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace velmora {

namespace {

constexpr int kRowSide = 16;
constexpr int kRowTop = 10;
constexpr int kRowGap = 8;
constexpr int kRowPill = 24;

} // namespace

MaterialRowDelegate::MaterialRowDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

void MaterialRowDelegate::useLanguage(const QString& language) const
{
    // A null m_language means that no fonts were made yet, so the first call builds them even when
    // the language given is an empty string.
    if (language == m_language && !m_language.isNull())
        return;
    m_language = language;
    m_nameFont = WidgetStyle::font(language, VmTextRole::titleSmall, 700);
    m_smallFont = WidgetStyle::font(language, VmTextRole::bodySmall);
    // Copied from the small font, so the two differ in weight alone and sit well on the same line.
    m_boldSmallFont = m_smallFont;
    m_boldSmallFont.setWeight(QFont::Bold);
    m_quantityFont = WidgetStyle::font(language, VmTextRole::titleSmall, 700);
}

int MaterialRowDelegate::rowHeight(const QString& language) const
{
    useLanguage(language);
    // Padding above and below, the name, a gap of 4 and the pill: a name font 20 pixels high gives
    // 20 + 20 + 4 + 24 = 68. The list multiplies this figure by its row count, so it must not
    // depend on a single row's content.
    return qMax(MaterialRow::minHeight, 2 * kRowTop + QFontMetrics(m_nameFont).height() + 4 + kRowPill);
}

QSize MaterialRowDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const
{
    const auto* model = qobject_cast<const MaterialsModel*>(index.model());
    // An index of another model type has no language to measure with and gets the minimum height.
    return {320, model ? rowHeight(model->language()) : MaterialRow::minHeight};
}

void MaterialRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto* model = qobject_cast<const MaterialsModel*>(index.model());
    if (!model || !index.isValid())
        return;
    const VmColors& colors = vm(option.widget);
    const bool tinted = option.state & (QStyle::State_MouseOver | QStyle::State_HasFocus);
    painter->save();
    // The first and the last row keep to the card's rounded corners.
    const bool first = index.row() == 0;
    const bool last = index.row() == model->rowCount() - 1;
    if (tinted && (first || last)) {
        QPainterPath shape;
        const QRectF row(option.rect);
        // A side that is not at the card's edge is pushed out by one radius, so its rounded
        // corners fall outside the row and the clip to the row's rectangle cuts them off. A sole
        // row is first and last at once and keeps all four corners round.
        shape.addRoundedRect(row.adjusted(0, first ? 0 : -VmCard::radius, 0, last ? 0 : VmCard::radius), VmCard::radius,
                             VmCard::radius);
        // Both clips intersect with the one already set, so painting stays within the region the
        // view asked for. The restore below lifts them for the next row.
        painter->setClipRect(option.rect, Qt::IntersectClip);
        painter->setClipPath(shape, Qt::IntersectClip);
    }
    paintRow(*painter, option.rect, model->rowAt(index.row()), colors, option.direction, tinted, index.row() > 0);
    painter->restore();
}

void MaterialRowDelegate::paintRow(QPainter& painter, const QRect& box, const MaterialRow& row, const VmColors& colors,
                                   Qt::LayoutDirection direction, bool tinted, bool divided) const
{
    useLanguage(row.language());
    // The card behind draws the row; hovering and the keyboard's current row tint it.
    if (tinted) {
        // The text colour at 5 percent darkens a light theme and lightens a dark one, provided its
        // text contrasts with the surface.
        QColor tint = colors.text;
        tint.setAlphaF(0.05);
        painter.fillRect(box, tint);
    }
    if (divided)
        painter.fillRect(QRect(box.left(), box.top(), box.width(), 1), colors.outlineVariant);

    const bool rtl = direction == Qt::RightToLeft;
    const int width = box.width();
    // Laid out from the start of the line, then mirrored in right-to-left languages.
    const auto placed = [&box, width, rtl](const QRect& at) {
        // With a width of 320, a box 100 wide at left 16 has its right() at 115 and moves to 320 -
        // 115 - 1 = 204. It then ends 16 pixels before the right edge, as it began 16 after the
        // left one.
        const int left = rtl ? width - at.right() - 1 : at.left();
        return QRect(box.left() + left, box.top() + at.top(), at.width(), at.height());
    };
    // Absolute: the boxes are already placed for the direction.
    const int startAlign = Qt::AlignAbsolute | (rtl ? Qt::AlignRight : Qt::AlignLeft);
    const int endAlign = Qt::AlignAbsolute | (rtl ? Qt::AlignLeft : Qt::AlignRight);

    const QFontMetrics nameMetrics(m_nameFont);
    const QFontMetrics smallMetrics(m_smallFont);
    const QFontMetrics quantityMetrics(m_quantityFont);
    // The wider of the quantity and the value sets the end column, with 2 pixels to spare, so
    // neither is shortened.
    const int endWidth =
        qMax(quantityMetrics.horizontalAdvance(row.quantityText()), smallMetrics.horizontalAdvance(row.valueText())) +
        2;
    const int endLeft = width - kRowSide - endWidth;
    // The start side gets what is left: at a width of 320 and an end column of 60, endLeft is 244
    // and startWidth 244 - 16 - 12 = 216. A very narrow row gives 0 rather than a negative width.
    const int startWidth = qMax(0, endLeft - kRowSide - 12);
    const StockMaterial& material = row.material();

    painter.setFont(m_quantityFont);
    painter.setPen(LevelPill::colorOf(colors, material.level));
    const int quantityHeight = quantityMetrics.height();
    painter.drawText(placed(QRect(endLeft, kRowTop, endWidth, quantityHeight)), endAlign | Qt::AlignVCenter,
                     row.quantityText());
    if (!row.valueText().isEmpty()) {
        painter.setFont(m_smallFont);
        painter.setPen(colors.textMuted);
        painter.drawText(placed(QRect(endLeft, kRowTop + quantityHeight + 2, endWidth, smallMetrics.height())),
                         endAlign | Qt::AlignVCenter, row.valueText());
    }

    painter.setFont(m_nameFont);
    painter.setPen(colors.text);
    const int nameHeight = nameMetrics.height();
    painter.drawText(placed(QRect(kRowSide, kRowTop, startWidth, nameHeight)), startAlign | Qt::AlignVCenter,
                     nameMetrics.elidedText(material.name, Qt::ElideRight, startWidth));

    // The facts under the name on one line: the level, the minimum, the cost; the last ones are cut
    // short when the line is narrow.
    const int factsTop = kRowTop + nameHeight + 4;
    int x = kRowSide;
    const int end = kRowSide + startWidth;
    // Capped at the start column, so a narrow row squeezes the pill instead of letting it run into
    // the quantity.
    const int pill = qMin(LevelPill::widthOf(material.level, row.language()), startWidth);
    LevelPill::paint(painter, QRectF(placed(QRect(x, factsTop, pill, kRowPill))), material.level, row.language(),
                     colors, direction);
    x += pill + kRowGap;
    const auto fact = [&](const QString& text, const QColor& color, bool bold) {
        // A missing text takes no room and no gap, so the next fact moves up. Once x has reached
        // the end, the remaining facts are left out altogether.
        if (text.isEmpty() || x >= end)
            return;
        const QFont& font = bold ? m_boldSmallFont : m_smallFont;
        painter.setFont(font);
        painter.setPen(color);
        const QFontMetrics metrics(font);
        const int room = end - x;
        const QString shown = metrics.elidedText(text, Qt::ElideRight, room);
        // One pixel is added so that rounding does not clip the text, but never beyond the room
        // left. With x at 94 and the end at 232, a fact gets at most 138 pixels.
        const int used = qMin(room, metrics.horizontalAdvance(shown) + 1);
        painter.drawText(placed(QRect(x, factsTop, used, kRowPill)), startAlign | Qt::AlignVCenter, shown);
        x += used + kRowGap;
    };
    // The order of these calls is the order on the line, since each one moves x on for the next.
    fact(row.minimumText(), colors.textMuted, false);
    // An unknown price stands out in bold and in the warning colour; a known cost is as muted as
    // the minimum.
    fact(row.costText(), row.costUnknown() ? colors.warning : colors.textMuted, row.costUnknown());
}

} // namespace velmora
