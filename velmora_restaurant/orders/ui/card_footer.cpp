/*
 * Paints the bottom line of an order card from up to three parts: tag, text and total. Each setter
 * stores its part with the measured size, then changed() renews the spoken text and asks for a new
 * layout. layOut() works from those stored sizes alone and places the parts as on a left-to-right
 * screen; mirroring waits until they are painted. A part whose size has no positive width is
 * absent and takes neither room nor a gap.
 */
#include "velmora_restaurant/orders/ui/card_footer.h"

#include "velmora_foundation/ui/elided_text.h"
#include "velmora_foundation/ui/row_text.h"

#include <QPainter>

#include <utility>

namespace velmora {

namespace {
constexpr int kFooterGap = 8;
} // namespace

CardFooter::CardFooter(QWidget* parent) : PaintedRowOf(parent)
{
    // One line, whatever the width: the card gives it no more height than that.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void CardFooter::setTag(const std::optional<OrderTag::Look>& look, const QFont& font, const QString& key)
{
    // Stored ahead of the early return: a new key alone changes nothing on screen, but must not be
    // lost.
    m_tagKey = look ? key : QString();
    if (look == m_tag && font == m_tagFont)
        return;
    m_tag = look;
    m_tagFont = font;
    // Without a tag the size is a default QSize, whose width of -1 marks the part as absent.
    m_tagSize = look ? OrderTag::sizeFor(*look, font) : QSize();
    changed();
}

void CardFooter::setText(const QString& text, const QFont& font, const QColor& color)
{
    if (text == m_text && font == m_textFont && color == m_textColor)
        return;
    // A new colour alone leaves the measured size valid, so the text is not measured again.
    if (text != m_text || font != m_textFont)
        m_textSize = row_text::lineSize(font, text);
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
        m_totalSize = row_text::lineSize(font, text);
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
    setSpoken(parts.join(QLatin1Char(' ')), {});
    relayout();
}

// The width at which nothing is cut: a tag of 50, a text of 100 and a total of 60 need 50 + 8 +
// 100 + 8 + 60 = 226.
int CardFooter::naturalWidth() const
{
    int width = 0;
    for (const QSize& part : {m_tagSize, m_textSize, m_totalSize})
        width += part.width() > 0 ? (width > 0 ? kFooterGap : 0) + part.width() : 0;
    return width;
}

QSize CardFooter::minimumSizeHint() const
{
    // The text may be cut down to a few letters; the tag and the total keep their size.
    const QSize text(std::min(m_textSize.width(), 40), m_textSize.height());
    // With the same parts the text counts as 40, which gives 50 + 8 + 40 + 8 + 60 = 166; a text
    // narrower than 40 counts in full.
    int width = 0;
    for (const QSize& part : {m_tagSize, text, m_totalSize})
        width += part.width() > 0 ? (width > 0 ? kFooterGap : 0) + part.width() : 0;
    return {width, heightForWidth(width)};
}

// For a tag of 50, a text of 100 and a total of 60 at width 200, the text starts at 58, the total
// at 140, and the text gets 140 - 8 - 58 = 74 and is cut. At width 100 the total would start at
// 40, inside the tag, so it is held at 58 and cut to 42, and the text gets no room.
CardFooterParts CardFooter::layOut(int width) const
{
    CardFooterParts parts;
    for (const QSize& part : {m_tagSize, m_textSize, m_totalSize})
        parts.height = std::max(parts.height, part.height());
    // From the start of the line, in the middle of its height.
    const auto box = [&](int from, QSize size) {
        size = size.boundedTo(QSize(std::max(0, width - from), parts.height));
        return QRect(QPoint(from, (parts.height - size.height()) / 2), size);
    };
    int from = 0;
    if (m_tagSize.width() > 0) {
        parts.tag = box(0, m_tagSize);
        from = m_tagSize.width() + kFooterGap;
    }
    // The total keeps to the far end; the text takes what lies between.
    const int totalFrom = m_totalSize.width() > 0 ? std::max(from, width - m_totalSize.width()) : width;
    if (m_totalSize.width() > 0)
        parts.total = box(totalFrom, m_totalSize);
    // Held at zero, since the gap before the total makes this negative when the total directly
    // follows the tag.
    const int room = std::max(0, totalFrom - (m_totalSize.width() > 0 ? kFooterGap : 0) - from);
    if (m_textSize.width() > 0)
        parts.text = box(from, QSize(std::min(room, m_textSize.width()), m_textSize.height()));
    // Most lines hold their texts at their measured size: no need to shape them again to cut them.
    const auto shown = [this](const QString& text, const QFont& font, const QRect& box, QSize measured) {
        return box.width() >= measured.width()
                   ? text
                   : ElidedText::linesFor(text, font, box.width(), 1, layoutDirection()).value(0);
    };
    parts.shownText = shown(m_text, m_textFont, parts.text, m_textSize);
    parts.shownTotal = shown(m_total, m_totalFont, parts.total, m_totalSize);
    return parts;
}

bool CardFooter::isElided() const
{
    // The tag has no shortened text to compare, so its box is checked against its measured width.
    const CardFooterParts& shown = parts();
    return shown.tag.width() < m_tagSize.width() || shown.shownText != m_text || shown.shownTotal != m_total;
}

void CardFooter::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const Qt::LayoutDirection direction = layoutDirection();
    const CardFooterParts& shown = parts();
    // Only the tag's box is mirrored here; row_text::draw() is given the widget and the direction
    // along with the boxes as laid out.
    if (m_tag && !shown.tag.isEmpty())
        OrderTag::paint(painter, onScreen(shown.tag), *m_tag, m_tagFont, direction, devicePixelRatioF());
    row_text::draw(painter, *this, shown.text, shown.shownText, m_textFont, m_textColor, row_text::Side::start,
                   direction);
    row_text::draw(painter, *this, shown.total, shown.shownTotal, m_totalFont, m_totalColor, row_text::Side::start,
                   direction);
}

} // namespace velmora
