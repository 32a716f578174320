#include "velmora_restaurant/orders/ui/card_footer.h"

#include "velmora_restaurant/orders/ui/card_header.h"

#include <QPainter>

#include <utility>

namespace velmora {

namespace {
constexpr int kFooterGap = 8;
} // namespace

CardFooter::CardFooter(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void CardFooter::setTag(const std::optional<OrderTag::Look>& look, const QFont& font, const QString& key)
{
    m_tagKey = look ? key : QString();
    if (look == m_tag && font == m_tagFont)
        return;
    m_tag = look;
    m_tagFont = font;
    m_tagSize = look ? OrderTag::sizeFor(*look, font) : QSize();
    changed();
}

void CardFooter::setText(const QString& text, const QFont& font, const QColor& color)
{
    if (text == m_text && font == m_textFont && color == m_textColor)
        return;
    if (text != m_text || font != m_textFont)
        m_textSize = CardHeader::lineSize(text, font);
    m_text = text;
    m_textFont = font;
    m_textColor = color;
    changed();
}

void CardFooter::setTotal(const QString& text, const QFont& font, const QColor& color, const QString& key)
{
    m_totalKey = text.isEmpty() ? QString() : key;
    if (text == m_total && font == m_totalFont && color == m_totalColor)
        return;
    if (text != m_total || font != m_totalFont)
        m_totalSize = CardHeader::lineSize(text, font);
    m_total = text;
    m_totalFont = font;
    m_totalColor = color;
    changed();
}

void CardFooter::changed()
{
    QStringList parts;
    for (const QString& text : {m_tag ? m_tag->text : QString(), m_text, m_total}) {
        if (!text.isEmpty())
            parts.append(text);
    }
    setAccessibleName(parts.join(QLatin1Char(' ')));
    updateGeometry();
    update();
}

QSize CardFooter::sizeHint() const
{
    int width = 0;
    int height = 0;
    for (const QSize& part : {m_tagSize, m_textSize, m_totalSize}) {
        if (part.width() <= 0)
            continue;
        width += (width > 0 ? kFooterGap : 0) + part.width();
        height = std::max(height, part.height());
    }
    return {width, height};
}

QSize CardFooter::minimumSizeHint() const
{
    // The text may be cut down to a few letters; the tag and the total keep their size.
    const QSize text(std::min(m_textSize.width(), 40), m_textSize.height());
    int width = 0;
    for (const QSize& part : {m_tagSize, text, m_totalSize})
        width += part.width() > 0 ? (width > 0 ? kFooterGap : 0) + part.width() : 0;
    return {width, sizeHint().height()};
}

CardFooter::Boxes CardFooter::boxes() const
{
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const QRect area = rect();
    // From the reading start of the line.
    const auto box = [&](int from, QSize size) {
        size = size.boundedTo(QSize(std::max(0, area.width() - from), area.height()));
        const int top = area.top() + (area.height() - size.height()) / 2;
        return QRect(QPoint(rtl ? area.right() + 1 - from - size.width() : area.left() + from, top), size);
    };
    Boxes boxes;
    int from = 0;
    if (m_tagSize.width() > 0) {
        boxes.tag = box(0, m_tagSize);
        from = m_tagSize.width() + kFooterGap;
    }
    // The total keeps to the far end; the text takes what lies between.
    const int totalFrom = m_totalSize.width() > 0 ? std::max(from, area.width() - m_totalSize.width()) : area.width();
    if (m_totalSize.width() > 0)
        boxes.total = box(totalFrom, m_totalSize);
    const int room = std::max(0, totalFrom - (m_totalSize.width() > 0 ? kFooterGap : 0) - from);
    if (m_textSize.width() > 0)
        boxes.text = box(from, QSize(std::min(room, m_textSize.width()), m_textSize.height()));
    return boxes;
}

bool CardFooter::isElided() const
{
    const Boxes shown = boxes();
    return shown.tag.width() < m_tagSize.width() || CardHeader::cuts(shown.text, m_text, m_textFont) ||
           CardHeader::cuts(shown.total, m_total, m_totalFont);
}

void CardFooter::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const Qt::LayoutDirection direction = layoutDirection();
    const Boxes shown = boxes();
    if (m_tag && !shown.tag.isEmpty())
        OrderTag::paint(painter, shown.tag, *m_tag, m_tagFont, direction, devicePixelRatioF());
    CardHeader::drawLine(painter, shown.text, m_text, m_textFont, m_textColor, direction);
    CardHeader::drawLine(painter, shown.total, m_total, m_totalFont, m_totalColor, direction);
}

} // namespace velmora
