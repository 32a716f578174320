#include "velmora_foundation/ui/ticking_label.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>

namespace velmora {

TickingLabel::TickingLabel(QWidget* parent) : QLabel(parent) {}

QString TickingLabel::widestDigits(const QString& text, const QFontMetrics& metrics)
{
    QChar widest = QLatin1Char('0');
    for (char digit = '1'; digit <= '9'; ++digit) {
        if (metrics.horizontalAdvance(QLatin1Char(digit)) > metrics.horizontalAdvance(widest))
            widest = QLatin1Char(digit);
    }
    QString result = text;
    for (QChar& c : result) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            c = widest;
    }
    return result;
}

QSize TickingLabel::stable(QSize hint, Stable& kept) const
{
    const QFontMetrics metrics(font());
    const QString shown = text();
    const QString widest = widestDigits(shown, metrics);
    hint.rwidth() += metrics.horizontalAdvance(widest) - metrics.horizontalAdvance(shown);
    const QString shape = widest + QLatin1Char('\n') + font().key();
    if (shape != kept.shape)
        kept = Stable{shape, hint};
    else
        kept.size = kept.size.expandedTo(hint);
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
