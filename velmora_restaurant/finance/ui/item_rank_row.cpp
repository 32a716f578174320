#include "velmora_restaurant/finance/ui/item_rank_row.h"

#include "velmora_foundation/ui/elided_text.h"
#include "velmora_foundation/ui/row_text.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/ticking_label.h"
#include "velmora_foundation/ui/widget_style.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace velmora {

namespace {

constexpr int kNameLines = 2;
// Above and below the row's texts.
constexpr int kMargin = 2;
// Above a divided row: the space, the line, the space.
constexpr int kDividerSpace = 6;
constexpr int kDividerTop = 2 * kDividerSpace + 1;
// The narrowest name a row gives way to before the tab scrolls sideways.
constexpr int kMinNameWidth = 40;
// The width a row asks for its name when nothing constrains it.
constexpr int kWideName = 320;

using row_text::advance;

// The rank's column is as wide as two of the font's widest digits: the names of a list start on
// one line whatever their rank, though the figures of a font need not be of one width.
int rankColumn(const QFont& font, const QString& rank)
{
    return std::max(advance(font, rank), TickingLabel::widestAdvance({QStringLiteral("00")}, {}, font));
}

} // namespace

ItemRankRow::ItemRankRow(Content content, bool divided, const QString& languageCode, QWidget* parent)
    : PaintedRowOf{parent}, m_content{std::move(content)}, m_divided{divided},
      m_smallFont{WidgetStyle::font(languageCode, VmTextRole::bodySmall)},
      m_nameFont{WidgetStyle::font(languageCode, VmTextRole::bodyMedium, 600)},
      m_quantityFont{WidgetStyle::font(languageCode, VmTextRole::bodyMedium, 700)},
      m_salesFont{WidgetStyle::font(languageCode, VmTextRole::bodyMedium)}
{
    m_rankWidth = rankColumn(m_smallFont, m_content.rank);
    m_quantityWidth = advance(m_quantityFont, m_content.quantity);
    m_salesWidth = advance(m_salesFont, m_content.sales);
    m_nameAdvance = QFontMetricsF(m_nameFont).horizontalAdvance(m_content.name);
    if (m_content.profit)
        m_profitAdvance = QFontMetricsF(m_smallFont).horizontalAdvance(*m_content.profit);
    const QFontMetrics small(m_smallFont);
    m_smallHeight = small.height();
    m_smallLineSpacing = small.lineSpacing();
    m_nameLineSpacing = QFontMetrics(m_nameFont).lineSpacing();
    m_quantityHeight = QFontMetrics(m_quantityFont).height();
    m_salesHeight = QFontMetrics(m_salesFont).height();

    QStringList figures{m_content.rank, m_content.quantity, m_content.sales};
    if (m_content.profit)
        figures.append(*m_content.profit);
    setSpoken(m_content.name, figures.join(QStringLiteral(" · ")));
}

QStringList ItemRankRow::nameLines() const
{
    return parts().nameLines;
}

QRect ItemRankRow::nameRect() const
{
    return onScreen(parts().name);
}

bool ItemRankRow::isElided() const
{
    const ItemRankRowParts& parts = this->parts();
    if (parts.nameLines.join(QString()) != m_content.name)
        return true;
    if (m_content.profit && parts.profitShown != *m_content.profit)
        return true;
    return height() + 1 < parts.height || parts.name.width() < kMinNameWidth;
}

int ItemRankRow::naturalWidth() const
{
    return fixedWidth() + kWideName;
}

QSize ItemRankRow::minimumSizeHint() const
{
    // One line of name: the height follows the width the row gets.
    const int top = (m_divided ? kDividerTop : 0) + kMargin;
    const int column = m_nameLineSpacing + (m_content.profit ? m_smallLineSpacing : 0);
    return {fixedWidth() + kMinNameWidth,
            top + std::max({column, m_smallHeight, m_quantityHeight, m_salesHeight}) + kMargin};
}

Qt::LayoutDirection ItemRankRow::nameDirection() const
{
    // A name keeps its own direction (a French name on an Arabic screen reads left to right) and
    // still starts on the screen's reading side.
    return m_content.name.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
}

ItemRankRowParts ItemRankRow::layOut(int width) const
{
    ItemRankRowParts parts;
    const int top = (m_divided ? kDividerTop : 0) + kMargin;
    const int nameWidth = std::max(1, width - fixedWidth());

    parts.rank = QRect(0, top, m_rankWidth, m_smallHeight);
    const int nameLeft = m_rankWidth + kGap;
    // Most names fit on one line: no need to break them.
    parts.nameLines = m_nameAdvance <= nameWidth
                          ? QStringList{m_content.name}
                          : ElidedText::linesFor(m_content.name, m_nameFont, nameWidth, kNameLines, nameDirection());
    const int nameHeight = int(std::max<qsizetype>(1, parts.nameLines.size())) * m_nameLineSpacing;
    parts.name = QRect(nameLeft, top, nameWidth, nameHeight);
    int column = nameHeight;
    if (m_content.profit) {
        parts.profitShown =
            m_profitAdvance <= nameWidth
                ? *m_content.profit
                : ElidedText::linesFor(*m_content.profit, m_smallFont, nameWidth, 1, layoutDirection()).value(0);
        parts.profit = QRect(nameLeft, top + nameHeight, nameWidth, m_smallLineSpacing);
        column += m_smallLineSpacing;
    }
    parts.quantity = QRect(nameLeft + nameWidth + kGap, top, m_quantityWidth, m_quantityHeight);
    parts.sales = QRect(parts.quantity.right() + 1 + kGap, top, m_salesWidth, m_salesHeight);
    column = std::max({column, m_smallHeight, m_quantityHeight, m_salesHeight});
    parts.height = top + column + kMargin;
    return parts;
}

void ItemRankRow::paintEvent(QPaintEvent*)
{
    const VmColors& colors = vm(this);
    const ItemRankRowParts& parts = this->parts();
    QPainter painter(this);
    if (m_divided)
        painter.fillRect(QRect(0, kDividerSpace, width(), 1), colors.outlineVariant);

    using row_text::Side;
    const Qt::LayoutDirection screen = layoutDirection();
    const auto draw = [&](const QRect& logical, const QString& text, const QFont& font, const QColor& color, Side side,
                          Qt::LayoutDirection direction) {
        row_text::draw(painter, *this, logical, text, font, color, side, direction);
    };

    draw(parts.rank, m_content.rank, m_smallFont, colors.textMuted, Side::start, screen);
    QRect line(parts.name.topLeft(), QSize(parts.name.width(), m_nameLineSpacing));
    for (const QString& text : parts.nameLines) {
        draw(line, text, m_nameFont, colors.text, Side::start, nameDirection());
        line.translate(0, m_nameLineSpacing);
    }
    if (m_content.profit)
        draw(parts.profit, parts.profitShown, m_smallFont, colors.textMuted, Side::start, screen);
    draw(parts.quantity, m_content.quantity, m_quantityFont, colors.text, Side::start, screen);
    draw(parts.sales, m_content.sales, m_salesFont, colors.textMuted, Side::end, screen);
}

} // namespace velmora
