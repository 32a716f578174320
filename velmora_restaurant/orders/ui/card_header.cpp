#include "velmora_restaurant/orders/ui/card_header.h"

#include "velmora_foundation/ui/elided_text.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>

#include <cmath>

namespace velmora {

namespace {
// Between the parts of a line, and between lines.
constexpr int kGap = 8;
constexpr int kLineGap = 4;

} // namespace

void CardHeader::drawLine(QPainter& painter, const QRect& box, const QString& text, const QFont& font,
                          const QColor& color, Qt::LayoutDirection direction)
{
    if (box.isEmpty() || text.isEmpty())
        return;
    painter.setFont(font);
    painter.setPen(color);
    QTextOption option(QStyle::visualAlignment(direction, Qt::AlignLeading) | Qt::AlignVCenter);
    option.setTextDirection(direction);
    option.setWrapMode(QTextOption::NoWrap);
    painter.drawText(QRectF(box), ElidedText::linesFor(text, font, box.width(), 1, direction).value(0), option);
}

QSize CardHeader::lineSize(const QString& text, const QFont& font)
{
    // Rounded up and a little more, as ElidedText asks: eliding measures the shaped text, which may
    // pass the plain advance by a fraction of a pixel.
    return text.isEmpty()
               ? QSize()
               : QSize(int(std::ceil(QFontMetricsF(font).horizontalAdvance(text))) + 2, QFontMetrics(font).height());
}

bool CardHeader::cuts(const QRect& box, const QString& text, const QFont& font)
{
    // What drawLine() writes whole.
    return !text.isEmpty() && box.width() < QFontMetricsF(font).horizontalAdvance(text);
}

void CardHeader::Text::measure()
{
    size = lineSize(text, font);
}

CardHeader::CardHeader(QWidget* parent) : QWidget(parent)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    m_dot.text = QStringLiteral(" · ");
}

void CardHeader::setNumber(const QString& text, const QFont& font, const QColor& color)
{
    const bool recoloured = std::exchange(m_number.color, color) != color;
    if (text != m_number.text || font != m_number.font) {
        m_number.text = text;
        m_number.font = font;
        m_number.measure();
        forget();
    } else if (!recoloured) {
        return;
    }
    update();
}

void CardHeader::setTag(const OrderTag::Look& look, const QFont& font, const QString& key)
{
    m_tagKey = key;
    if (look == m_tag && font == m_tagFont)
        return;
    const bool resized =
        look.text != m_tag.text || look.icon.has_value() != m_tag.icon.has_value() || font != m_tagFont;
    m_tag = look;
    m_tagFont = font;
    if (resized) {
        m_tagSize = OrderTag::sizeFor(look, font);
        forget();
    }
    update();
}

void CardHeader::setAge(const QString& text, const QFont& font, const QColor& color, int widest)
{
    const bool recoloured = std::exchange(m_age.color, color) != color;
    m_dot.color = color;
    // A text measured once: a rebuild that brings the same age measures nothing.
    const bool changed = text != m_age.text || font != m_age.font;
    if (changed) {
        m_age.text = text;
        m_age.font = font;
        m_age.measure();
    }
    // Beyond the advance, the room the header adds to its own measure of a text.
    const int slack = text.isEmpty() ? m_endSlack : std::max(0, widest + 3 - m_age.size.width());
    if (!changed && slack == m_endSlack) {
        if (recoloured)
            update();
        return;
    }
    m_endSlack = slack;
    if (m_dot.font != font) {
        m_dot.font = font;
        m_dot.measure();
    }
    forget();
    update();
}

void CardHeader::setDot(bool shown, const QColor& color)
{
    const bool recoloured = std::exchange(m_dot.color, color) != color;
    if (shown != m_dotShown) {
        m_dotShown = shown;
        forget();
    } else if (!recoloured || !shown) {
        return;
    }
    update();
}

void CardHeader::setEndSlack(int slack)
{
    if (slack == m_endSlack)
        return;
    m_endSlack = slack;
    forget();
}

void CardHeader::setEndWidget(EndSlot slot, QWidget* widget)
{
    if (m_ends[slot] == widget)
        return;
    Q_ASSERT(!widget || widget->parentWidget() == this);
    m_ends[slot] = widget;
    forget();
}

bool CardHeader::isElided() const
{
    return cuts(m_numberBox, m_number.text, m_number.font) || m_tagBox.width() < m_tagSize.width() ||
           cuts(m_ageBox, m_age.text, m_age.font);
}

QSize CardHeader::endSize() const
{
    QSize size;
    const auto add = [&size](QSize part) {
        if (part.width() <= 0)
            return;
        size.setWidth(size.width() + (size.width() > 0 ? kGap : 0) + part.width());
        size.setHeight(std::max(size.height(), part.height()));
    };
    add(m_age.size);
    if (m_dotShown)
        add(m_dot.size);
    for (const QPointer<QWidget>& widget : m_ends) {
        if (widget && !widget->isHidden())
            add(widget->sizeHint());
    }
    return size;
}

QSize CardHeader::partSize(int part) const
{
    switch (part) {
    case numberPart:
        return m_number.size;
    case tagPart:
        return m_tag.text.isEmpty() ? QSize() : m_tagSize;
    default:
        return endSize();
    }
}

QList<CardHeader::Placed> CardHeader::arrange(int width, QList<int>& lineHeights) const
{
    QList<Placed> placed;
    lineHeights = {0};
    int used = 0;
    for (int part = numberPart; part <= endPart; ++part) {
        const QSize natural = partSize(part);
        if (natural.width() <= 0)
            continue;
        const QSize size = natural.boundedTo(QSize(width, QWIDGETSIZE_MAX));
        const int measured = std::min(natural.width() + (part == endPart ? m_endSlack : 0), width);
        if (!placed.isEmpty() && used + kGap + measured > width) {
            lineHeights.append(0);
            used = 0;
        }
        used += (used > 0 ? kGap : 0) + measured;
        placed.append({part, size, int(lineHeights.size()) - 1, {}});
        lineHeights.last() = std::max(lineHeights.last(), size.height());
    }
    return placed;
}

int CardHeader::heightForWidth(int width) const
{
    if (m_heightFor.first == width)
        return m_heightFor.second;
    QList<int> lines;
    arrange(width, lines);
    int height = int(lines.size() - 1) * kLineGap;
    for (const int line : std::as_const(lines))
        height += line;
    m_heightFor = {width, height};
    return height;
}

QSize CardHeader::sizeHint() const
{
    if (m_hint)
        return *m_hint;
    // One line when there is room for it.
    QSize hint;
    for (int part = numberPart; part <= endPart; ++part) {
        const QSize size = partSize(part);
        if (size.width() <= 0)
            continue;
        hint.setWidth(hint.width() + (hint.width() > 0 ? kGap : 0) + size.width() + (part == endPart ? m_endSlack : 0));
        hint.setHeight(std::max(hint.height(), size.height()));
    }
    m_hint = hint;
    return hint;
}

QSize CardHeader::minimumSizeHint() const
{
    // The number may be cut down to a few letters; the tag and the end keep their size.
    QSize least(std::min(m_number.size.width(), 40), m_number.size.height());
    for (const int part : {tagPart, endPart})
        least = least.expandedTo(partSize(part));
    return least;
}

void CardHeader::forget()
{
    m_hint.reset();
    m_heightFor = {-1, 0};
}

bool CardHeader::remeasure()
{
    forget();
    const QSize hint = sizeHint();
    const int height = heightForWidth(width());
    if (hint != m_toldHint || height != m_toldHeight) {
        m_toldHint = hint;
        m_toldHeight = height;
        updateGeometry();
    }
    if (const QString read = readAloud(); read != accessibleName())
        setAccessibleName(read);
    return place();
}

bool CardHeader::place()
{
    const std::array<QRect, 4> before{m_numberBox, m_tagBox, m_ageBox, m_dotBox};
    const QRect area = rect();
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // From the reading start of the line to the box of `width` there.
    const auto box = [&](int from, int top, QSize size) {
        return QRect(QPoint(rtl ? area.right() + 1 - from - size.width() : area.left() + from, top), size);
    };
    QList<int> lines;
    const QList<Placed> placed = arrange(area.width(), lines);
    m_numberBox = m_tagBox = m_ageBox = m_dotBox = QRect();
    QList<QWidget*> shownEnds;
    for (const QPointer<QWidget>& widget : m_ends) {
        if (widget && !widget->isHidden())
            shownEnds.append(widget);
    }
    int top = area.top();
    int line = 0;
    int x = 0;
    for (const Placed& part : placed) {
        while (line < part.line) {
            top += lines.at(line++) + kLineGap;
            x = 0;
        }
        const int middle = top + lines.at(line) / 2;
        if (part.part == numberPart)
            m_numberBox = box(x, middle - part.size.height() / 2, part.size);
        else if (part.part == tagPart)
            m_tagBox = box(x, middle - part.size.height() / 2, part.size);
        x += part.size.width() + kGap;
        if (part.part != endPart)
            continue;
        // The end keeps to the far end of its line, its own parts in reading order; the age gives
        // up what the line lacks.
        int from = area.width() - part.size.width();
        const int lacking = endSize().width() - part.size.width();
        const auto next = [&](QSize size) {
            const QRect at = box(from, middle - size.height() / 2, size);
            from += size.width() + kGap;
            return at;
        };
        if (m_age.size.width() > 0)
            m_ageBox = next(QSize(std::max(0, m_age.size.width() - lacking), m_age.size.height()));
        if (m_dotShown)
            m_dotBox = next(m_dot.size);
        for (QWidget* widget : std::as_const(shownEnds)) {
            widget->setGeometry(next(widget->sizeHint()));
            shownEnds.removeOne(widget);
        }
    }
    // Widgets with no room on any line (a header of no width yet).
    for (QWidget* widget : std::as_const(shownEnds))
        widget->setGeometry(QRect());
    return before != std::array<QRect, 4>{m_numberBox, m_tagBox, m_ageBox, m_dotBox};
}

QString CardHeader::readAloud() const
{
    QStringList parts;
    for (const QString& text : {m_number.text, m_tag.text, m_age.text}) {
        if (!text.isEmpty())
            parts.append(text);
    }
    return parts.join(QLatin1Char(' '));
}

bool CardHeader::event(QEvent* event)
{
    // A widget at the end changed its size or came or went: the header places its parts again,
    // and tells the layout above only when its own size changes with it.
    if (event->type() == QEvent::LayoutRequest) {
        if (remeasure())
            update();
        return true;
    }
    return QWidget::event(event);
}

void CardHeader::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const Qt::LayoutDirection direction = layoutDirection();
    drawLine(painter, m_numberBox, m_number.text, m_number.font, m_number.color, direction);
    if (!m_tagBox.isEmpty())
        OrderTag::paint(painter, m_tagBox, m_tag, m_tagFont, direction, devicePixelRatioF());
    drawLine(painter, m_ageBox, m_age.text, m_age.font, m_age.color, direction);
    if (m_dotShown)
        drawLine(painter, m_dotBox, m_dot.text, m_dot.font, m_dot.color, direction);
}

void CardHeader::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The layout above gave the width: it knows the height that goes with it.
    m_toldHeight = heightForWidth(width());
    if (place())
        update();
}

void CardHeader::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LayoutDirectionChange) {
        place();
        update();
    }
    QWidget::changeEvent(event);
}

} // namespace velmora
