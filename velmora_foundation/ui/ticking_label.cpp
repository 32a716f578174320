#include "velmora_foundation/ui/ticking_label.h"

#include <QFontMetrics>
#include <QHash>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>

#include <algorithm>

namespace velmora {

TickingLabel::TickingLabel(QWidget* parent) : QLabel(parent) {}

namespace {

// Every card's ticking texts and headers ask these of the same few fonts, again at each rebuild:
// they are measured once per font (the fonts are all loaded before the first widget is made).
QChar widestDigit(const QFont& font)
{
    static QHash<QString, QChar> known;
    const QString key = font.key();
    if (const auto found = known.constFind(key); found != known.cend())
        return *found;
    // Compared unrounded: two digits that round to one width may still differ.
    const QFontMetricsF exact(font);
    QChar widest = QLatin1Char('0');
    for (char digit = '1'; digit <= '9'; ++digit) {
        if (exact.horizontalAdvance(QLatin1Char(digit)) > exact.horizontalAdvance(widest))
            widest = QLatin1Char(digit);
    }
    known.insert(key, widest);
    return widest;
}

} // namespace

int TickingLabel::widestAdvance(const QStringList& shapes, const QString& suffix, const QFont& font)
{
    static QHash<QString, int> known;
    const QString key = font.key() + QLatin1Char('\n') + shapes.join(QLatin1Char('\t')) + QLatin1Char('\n') + suffix;
    if (const auto found = known.constFind(key); found != known.cend())
        return *found;
    const QFontMetrics metrics(font);
    int widest = 0;
    for (const QString& shape : shapes)
        widest = std::max(widest, metrics.horizontalAdvance(widestDigits(shape + suffix, font)));
    known.insert(key, widest);
    return widest;
}

QString TickingLabel::widestDigits(const QString& text, const QFont& font)
{
    const QChar widest = widestDigit(font);
    QString result = text;
    for (QChar& c : result) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            c = widest;
    }
    return result;
}

QSize TickingLabel::stable(QSize hint, Stable& kept) const
{
    const QString shown = text();
    const QFont shownFont = font();
    // The text's width measured as the label measures it for its hint, with the same flags: the
    // hint less the shown text's width is then exactly its margins, and the result the same for
    // every text of one shape. Measured otherwise, a text that rounds up where another rounds
    // down would widen the label by a pixel at some later tick.
    const int flags = QStyle::visualAlignment(layoutDirection(), alignment()) & ~(Qt::AlignVCenter | Qt::AlignHCenter);
    if (flags == kept.askedFlags && hint == kept.askedHint && shown == kept.askedText && shownFont == kept.askedFont)
        return kept.size;
    const QSize asked = hint;
    const QFontMetrics metrics(shownFont);
    const QString widest = widestDigits(shown, shownFont);
    const auto measured = [&metrics, flags](const QString& some) {
        return metrics.boundingRect(0, 0, 2000, 2000, flags, some).width();
    };
    hint.rwidth() += measured(widest) - measured(shown);
    const QString shape = widest + QLatin1Char('\n') + shownFont.key();
    if (shape != kept.shape) {
        kept.shape = shape;
        kept.size = hint;
    } else {
        kept.size = kept.size.expandedTo(hint);
    }
    kept.askedText = shown;
    kept.askedFont = shownFont;
    kept.askedHint = asked;
    kept.askedFlags = flags;
    return kept.size;
}

void TickingLabel::setBackdrop(std::optional<QColor> color)
{
    if (color == m_backdrop)
        return;
    m_backdrop = std::move(color);
    setAttribute(Qt::WA_OpaquePaintEvent, m_backdrop.has_value());
    update();
}

void TickingLabel::paintEvent(QPaintEvent* event)
{
    if (m_backdrop) {
        QPainter painter(this);
        painter.fillRect(event->rect(), *m_backdrop);
    }
    QLabel::paintEvent(event);
}

QSize TickingLabel::sizeHint() const
{
    return stable(QLabel::sizeHint(), m_hint);
}

QSize TickingLabel::minimumSizeHint() const
{
    return stable(QLabel::minimumSizeHint(), m_minimumHint);
}

} // namespace velmora
