#include "velmora_restaurant/stock/ui/material_row.h"

#include "velmora_foundation/core/text/display_text.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/stock/l10n/inv_strings.h"
#include "velmora_restaurant/stock/l10n/stock_texts.h"
#include "velmora_restaurant/stock/ui/level_pill.h"

#include <QFontMetrics>
#include <QPainter>

namespace velmora {

namespace {

constexpr int kRowSide = 16;
constexpr int kRowTop = 10;
constexpr int kRowGap = 8;
constexpr int kRowPill = 24;

} // namespace

MaterialRow::MaterialRow(const StockMaterial& material, bool canCost, const QString& language, QWidget* parent)
    : QAbstractButton(parent), m_material(material), m_canCost(canCost), m_language(language)
{
    setObjectName(QStringLiteral("material-") + material.id);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    const InvStrings strings(language);
    m_quantity = qtyText(strings, material.onHand, material.unit);
    if (material.minQty > 0)
        m_minimum = strings(u"min_label", {{QStringLiteral("q"), qtyText(strings, material.minQty, material.unit)}});
    if (canCost) {
        m_costUnknown = !material.unitCostMicro.has_value();
        m_cost = m_costUnknown ? strings(u"no_cost") : unitCostText(strings, *material.unitCostMicro, material.unit);
        if (material.valueMinor)
            m_value = money(language, *material.valueMinor);
    }
    m_nameFont = WidgetStyle::font(language, VmTextRole::titleSmall, 700);
    m_smallFont = WidgetStyle::font(language, VmTextRole::bodySmall);
    m_quantityFont = WidgetStyle::font(language, VmTextRole::titleSmall, 700);
    setAccessibleName(material.name);
    setAccessibleDescription(QStringList{m_quantity, m_minimum, m_cost, m_value}.join(QLatin1Char(' ')).trimmed());
}

void MaterialRow::setDivided(bool divided)
{
    if (divided == m_divided)
        return;
    m_divided = divided;
    update();
}

QSize MaterialRow::sizeHint() const
{
    const int name = QFontMetrics(m_nameFont).height();
    return {320, qMax(minHeight, 2 * kRowTop + name + 4 + kRowPill)};
}

QSize MaterialRow::minimumSizeHint() const
{
    return {200, sizeHint().height()};
}

void MaterialRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const VmColors& colors = vm(this);
    // The card behind draws the row; hovering and the keyboard's focus tint it.
    if (underMouse() || hasFocus()) {
        QColor tint = colors.text;
        tint.setAlphaF(0.05);
        painter.fillRect(rect(), tint);
    }
    if (m_divided)
        painter.fillRect(QRect(0, 0, width(), 1), colors.outlineVariant);

    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // Laid out from the start of the line, then mirrored in right-to-left languages.
    const auto placed = [this, rtl](const QRect& box) {
        return rtl ? QRect(width() - box.right() - 1, box.top(), box.width(), box.height()) : box;
    };
    // Absolute: the boxes are already placed for the direction.
    const int startAlign = Qt::AlignAbsolute | (rtl ? Qt::AlignRight : Qt::AlignLeft);
    const int endAlign = Qt::AlignAbsolute | (rtl ? Qt::AlignLeft : Qt::AlignRight);

    const QFontMetrics nameMetrics(m_nameFont);
    const QFontMetrics smallMetrics(m_smallFont);
    const QFontMetrics quantityMetrics(m_quantityFont);
    const int endWidth =
        qMax(quantityMetrics.horizontalAdvance(m_quantity), smallMetrics.horizontalAdvance(m_value)) + 2;
    const int endLeft = width() - kRowSide - endWidth;
    const int startWidth = qMax(0, endLeft - kRowSide - 12);

    painter.setFont(m_quantityFont);
    painter.setPen(LevelPill::colorOf(colors, m_material.level));
    const int quantityHeight = quantityMetrics.height();
    painter.drawText(placed(QRect(endLeft, kRowTop, endWidth, quantityHeight)), endAlign | Qt::AlignVCenter,
                     m_quantity);
    if (!m_value.isEmpty()) {
        painter.setFont(m_smallFont);
        painter.setPen(colors.textMuted);
        painter.drawText(placed(QRect(endLeft, kRowTop + quantityHeight + 2, endWidth, smallMetrics.height())),
                         endAlign | Qt::AlignVCenter, m_value);
    }

    painter.setFont(m_nameFont);
    painter.setPen(colors.text);
    const int nameHeight = nameMetrics.height();
    painter.drawText(placed(QRect(kRowSide, kRowTop, startWidth, nameHeight)), startAlign | Qt::AlignVCenter,
                     nameMetrics.elidedText(m_material.name, Qt::ElideRight, startWidth));

    // The facts under the name on one line: the level, the minimum, the cost; the last ones are cut
    // short when the line is narrow.
    const int factsTop = kRowTop + nameHeight + 4;
    int x = kRowSide;
    const int end = kRowSide + startWidth;
    const int pill = qMin(LevelPill::widthOf(m_material.level, m_language), startWidth);
    LevelPill::paint(painter, QRectF(placed(QRect(x, factsTop, pill, kRowPill))), m_material.level, m_language, colors,
                     layoutDirection());
    x += pill + kRowGap;
    painter.setFont(m_smallFont);
    const auto fact = [&](const QString& text, const QColor& color, bool bold) {
        if (text.isEmpty() || x >= end)
            return;
        QFont font = m_smallFont;
        if (bold)
            font.setWeight(QFont::Bold);
        painter.setFont(font);
        painter.setPen(color);
        const QFontMetrics metrics(font);
        const int room = end - x;
        const QString shown = metrics.elidedText(text, Qt::ElideRight, room);
        const int used = qMin(room, metrics.horizontalAdvance(shown) + 1);
        painter.drawText(placed(QRect(x, factsTop, used, kRowPill)), startAlign | Qt::AlignVCenter, shown);
        x += used + kRowGap;
    };
    fact(m_minimum, colors.textMuted, false);
    fact(m_cost, m_costUnknown ? colors.warning : colors.textMuted, m_costUnknown);
}

} // namespace velmora
