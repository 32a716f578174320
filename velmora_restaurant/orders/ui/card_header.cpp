#include "velmora_restaurant/orders/ui/card_header.h"

#include "velmora_foundation/ui/elided_text.h"
#include "velmora_foundation/ui/row_text.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>

namespace velmora {

namespace {
// Between the parts of a line, and between lines.
constexpr int kGap = 8;
constexpr int kLineGap = 4;
// Between the age and the countdown.
const QString kDot = QStringLiteral(" · ");

// The room a text of the line takes: a pixel more than a painted row's text, the room each had as a
// label of its own, so that a header breaks into lines at the widths it always did.
QSize measured(const QString& text, const QFont& font)
{
    return text.isEmpty() ? QSize() : row_text::lineSize(font, text) + QSize(1, 0);
}

// `text` on one line in `box` (laid out as on a left-to-right screen) of `header`, from its reading
// start, cut with an ellipsis where the box is short.
void drawLine(QPainter& painter, const QWidget& header, const QRect& box, const QString& text, const QFont& font,
              const QColor& color)
{
    if (box.isEmpty() || text.isEmpty())
        return;
    const Qt::LayoutDirection direction = header.layoutDirection();
    row_text::draw(painter, header, box, ElidedText::linesFor(text, font, box.width(), 1, direction).value(0), font,
                   color, row_text::Side::start, direction);
}

// Whether `box` cuts `text` as drawLine() writes it.
bool cuts(const QRect& box, const QString& text, const QFont& font)
{
    return !text.isEmpty() && box.width() < QFontMetricsF(font).horizontalAdvance(text);
}

} // namespace

void CardHeader::Text::measure()
{
    size = measured(text, font);
}

CardHeader::CardHeader(QWidget* parent) : QWidget(parent)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void CardHeader::setNumber(const QString& text, const QFont& font, const QColor& color)
{
    const bool recoloured = std::exchange(m_number.color, color) != color;
    if (text != m_number.text || font != m_number.font) {
        m_number.text = text;
        m_number.font = font;
        m_number.measure();
        m_laidOut.forget();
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
        m_laidOut.forget();
    }
    update();
}

void CardHeader::setAge(const QString& text, const QFont& font, const QColor& color)
{
    const bool recoloured = std::exchange(m_age.color, color) != color;
    // A text measured once: a rebuild that brings the same age measures nothing.
    if (text == m_age.text && font == m_age.font) {
        if (recoloured)
            update();
        return;
    }
    m_age.text = text;
    if (font != m_age.font || m_dotSize.isEmpty())
        m_dotSize = measured(kDot, font);
    m_age.font = font;
    m_age.measure();
    m_laidOut.forget();
    update();
}

void CardHeader::setDot(bool shown)
{
    if (shown == m_dotShown)
        return;
    m_dotShown = shown;
    m_laidOut.forget();
    update();
}

void CardHeader::setEndWidest(int widest)
{
    if (widest == m_endWidest)
        return;
    m_endWidest = widest;
    m_laidOut.forget();
}

void CardHeader::setEndWidget(EndSlot slot, QWidget* widget)
{
    if (m_ends[slot] == widget)
        return;
    Q_ASSERT(!widget || widget->parentWidget() == this);
    m_ends[slot] = widget;
    m_laidOut.forget();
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
        add(m_dotSize);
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

int CardHeader::endSlack() const
{
    if (!m_age.text.isEmpty()) {
        // The widest age is a whole advance, which may fall short of the drawn text by what its
        // rounding left out: measured as the header measures a text (two pixels more), and one to spare.
        return std::max(0, m_endWidest + 3 - m_age.size.width());
    }
    const QWidget* timer = m_ends[timerEnd];
    return timer && !timer->isHidden() ? std::max(0, m_endWidest - timer->sizeHint().width()) : 0;
}

CardHeader::Arranged CardHeader::arrange(int width) const
{
    Arranged arranged;
    QList<Placed>& placed = arranged.placed;
    QList<int>& lineHeights = arranged.lineHeights;
    lineHeights = {0};
    const int slack = endSlack();
    int used = 0;
    for (int part = numberPart; part <= endPart; ++part) {
        const QSize natural = partSize(part);
        if (natural.width() <= 0)
            continue;
        const QSize size = natural.boundedTo(QSize(width, QWIDGETSIZE_MAX));
        const int measured = std::min(natural.width() + (part == endPart ? slack : 0), width);
        if (!placed.isEmpty() && used + kGap + measured > width) {
            lineHeights.append(0);
            used = 0;
        }
        used += (used > 0 ? kGap : 0) + measured;
        placed.append({part, size, int(lineHeights.size()) - 1});
        lineHeights.last() = std::max(lineHeights.last(), size.height());
    }
    arranged.height = int(lineHeights.size() - 1) * kLineGap;
    for (const int line : std::as_const(lineHeights))
        arranged.height += line;
    return arranged;
}

int CardHeader::heightForWidth(int width) const
{
    return m_laidOut.heightAt(width);
}

QSize CardHeader::sizeHint() const
{
    // One line when there is room for it.
    const int slack = endSlack();
    QSize hint;
    for (int part = numberPart; part <= endPart; ++part) {
        const QSize size = partSize(part);
        if (size.width() <= 0)
            continue;
        hint.setWidth(hint.width() + (hint.width() > 0 ? kGap : 0) + size.width() + (part == endPart ? slack : 0));
        hint.setHeight(std::max(hint.height(), size.height()));
    }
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

bool CardHeader::remeasure()
{
    m_laidOut.forget();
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
    const Arranged& arranged = m_laidOut.at(area.width());
    const QList<int>& lines = arranged.lineHeights;
    m_numberBox = m_tagBox = m_ageBox = m_dotBox = QRect();
    int top = area.top();
    int line = 0;
    int x = 0;
    for (const Placed& part : arranged.placed) {
        while (line < part.line) {
            top += lines.at(line++) + kLineGap;
            x = 0;
        }
        const int middle = top + lines.at(line) / 2;
        if (part.part == numberPart)
            m_numberBox = QRect(QPoint(x, middle - part.size.height() / 2), part.size);
        else if (part.part == tagPart)
            m_tagBox = QRect(QPoint(x, middle - part.size.height() / 2), part.size);
        x += part.size.width() + kGap;
        if (part.part != endPart)
            continue;
        // The end keeps to the far end of its line, its own parts in reading order; the age gives
        // up what the line lacks.
        int from = area.width() - part.size.width();
        const int lacking = endSize().width() - part.size.width();
        const auto next = [&](QSize size) {
            const QRect at(QPoint(from, middle - size.height() / 2), size);
            from += size.width() + kGap;
            return at;
        };
        if (m_age.size.width() > 0)
            m_ageBox = next(QSize(std::max(0, m_age.size.width() - lacking), m_age.size.height()));
        if (m_dotShown)
            m_dotBox = next(m_dotSize);
        for (const QPointer<QWidget>& widget : m_ends) {
            if (widget && !widget->isHidden())
                widget->setGeometry(QStyle::visualRect(layoutDirection(), area, next(widget->sizeHint())));
        }
    }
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
    drawLine(painter, *this, m_numberBox, m_number.text, m_number.font, m_number.color);
    if (!m_tagBox.isEmpty()) {
        OrderTag::paint(painter, QStyle::visualRect(direction, rect(), m_tagBox), m_tag, m_tagFont, direction,
                        devicePixelRatioF());
    }
    drawLine(painter, *this, m_ageBox, m_age.text, m_age.font, m_age.color);
    if (m_dotShown)
        drawLine(painter, *this, m_dotBox, kDot, m_age.font, m_age.color);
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
    // The painted parts are laid out from the reading start and mirrored as they are drawn; the
    // widgets at the end go to the other side.
    if (event->type() == QEvent::LayoutDirectionChange) {
        place();
        update();
    }
    QWidget::changeEvent(event);
}

} // namespace velmora
