#include "velmora_foundation/ui/vm_card.h"

#include "velmora_foundation/ui/theme/vm_theme_context.h"

#include <QChildEvent>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <QtMath>

namespace velmora {

namespace {

// The card's outline path for a stroke of `width`, which lies inside the shape.
QPainterPath outlinePath(const QRectF& box, qreal width)
{
    const qreal inset = width / 2;
    QPainterPath path;
    path.addRoundedRect(box.adjusted(inset, inset, -inset, -inset), qMax<qreal>(0, VmCard::radius - inset),
                        qMax<qreal>(0, VmCard::radius - inset));
    return path;
}

} // namespace

// Draws the outline above the content, whose corners would otherwise cover it. Its antialiased
// stroke also smooths the edge of the content's clip mask. It is masked to the card's rim, so that
// what changes inside the card (a ticking time) repaints without it.
class VmCard::Outline : public QWidget
{
public:
    explicit Outline(VmCard* card) : QWidget{card}, m_card{card}
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const qreal width = m_card->shownBorderWidth();
        if (width <= 0)
            return;
        QPainter painter{this};
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor color = m_card->shownBorderColor();
        const QRectF box = rect();
        const qreal round = VmCard::radius;
        if (width > round || box.width() < 2 * round || box.height() < 2 * round) {
            painter.setPen(QPen{color, width});
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(outlinePath(box, width));
            return;
        }
        // The same outline as the stroked rounded rectangle, drawn cheaply: its straight runs are
        // filled bands, and only the four corners are stroked arcs. Stroking the whole path with
        // antialiasing cost more than the rest of a card's paint.
        const qreal across = box.width() - 2 * round;
        const qreal down = box.height() - 2 * round;
        painter.fillRect(QRectF(box.left() + round, box.top(), across, width), color);
        painter.fillRect(QRectF(box.left() + round, box.bottom() - width, across, width), color);
        painter.fillRect(QRectF(box.left(), box.top() + round, width, down), color);
        painter.fillRect(QRectF(box.right() - width, box.top() + round, width, down), color);
        // Each arc runs on the stroked path's corner circle, between the ends of its two bands.
        const qreal inset = width / 2;
        const qreal diameter = 2 * (round - inset);
        const QRectF inner = box.adjusted(inset, inset, -inset, -inset);
        QPainterPath corners;
        const auto corner = [&corners, diameter](QPointF at, qreal from) {
            const QRectF circle(at, QSizeF(diameter, diameter));
            corners.arcMoveTo(circle, from);
            corners.arcTo(circle, from, 90);
        };
        corner(inner.topLeft(), 90);
        corner(QPointF(inner.right() - diameter, inner.top()), 0);
        corner(QPointF(inner.right() - diameter, inner.bottom() - diameter), 270);
        corner(QPointF(inner.left(), inner.bottom() - diameter), 180);
        painter.setPen(QPen{color, width, Qt::SolidLine, Qt::FlatCap});
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(corners);
    }

private:
    VmCard* m_card;
};

VmCard::VmCard(QWidget* child, QMargins padding, std::optional<QColor> borderColor, qreal borderWidth, QWidget* parent)
    : QWidget{parent}, m_borderColor{std::move(borderColor)}, m_borderWidth{borderWidth},
      m_colorAnimation{new QVariantAnimation(this)}, m_widthAnimation{new QVariantAnimation(this)}
{
    m_outline = new Outline(this);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(padding);
    m_layout->setSpacing(0);
    for (QVariantAnimation* animation : {m_colorAnimation, m_widthAnimation}) {
        animation->setDuration(animationMs);
        animation->setEasingCurve(QEasingCurve::InOutCubic);
        connect(animation, &QVariantAnimation::valueChanged, m_outline, [this] { m_outline->update(); });
    }
    setChild(child);
}

VmCard* VmCard::ofRows(QWidget* rows, QWidget* parent)
{
    return new VmCard(rows, QMargins(0, 0, 0, 0), std::nullopt, 1, parent);
}

VmCard::~VmCard()
{
    if (m_child)
        m_child->removeEventFilter(this);
}

void VmCard::setChild(QWidget* child)
{
    if (child == m_child)
        return;
    if (m_child) {
        m_child->removeEventFilter(this);
        delete m_child;
    }
    m_child = child;
    if (m_child) {
        m_layout->addWidget(m_child);
        m_child->installEventFilter(this);
    }
    m_outline->raise();
    clipChild();
}

QMargins VmCard::padding() const
{
    return m_layout->contentsMargins();
}

void VmCard::setPadding(QMargins padding)
{
    m_layout->setContentsMargins(padding);
}

QColor VmCard::targetColor() const
{
    return m_borderColor.value_or(vm(this).outlineVariant);
}

void VmCard::setBorderColor(std::optional<QColor> color)
{
    if (color == m_borderColor)
        return;
    const QColor from = shownBorderColor();
    m_borderColor = std::move(color);
    m_colorAnimation->stop();
    // A card not on screen has no outline to change from: it shows with its new one at once (the
    // board's cards, made hidden, come without a fade at start).
    if (!isVisible()) {
        m_outline->update();
        return;
    }
    m_colorAnimation->setStartValue(from);
    m_colorAnimation->setEndValue(targetColor());
    m_colorAnimation->start();
}

void VmCard::setBorderWidth(qreal width)
{
    if (qFuzzyCompare(width, m_borderWidth))
        return;
    const qreal from = shownBorderWidth();
    m_borderWidth = width;
    m_widthAnimation->stop();
    if (!isVisible()) {
        maskOutline();
        m_outline->update();
        return;
    }
    m_widthAnimation->setStartValue(from);
    m_widthAnimation->setEndValue(width);
    m_widthAnimation->start();
    // Wide enough for the widest stroke of the animation.
    maskOutline();
}

QColor VmCard::shownBorderColor() const
{
    // Once still, the colour follows the theme in force (when no colour of its own is set).
    if (m_colorAnimation->state() == QAbstractAnimation::Running)
        return m_colorAnimation->currentValue().value<QColor>();
    return targetColor();
}

qreal VmCard::shownBorderWidth() const
{
    if (m_widthAnimation->state() == QAbstractAnimation::Running)
        return m_widthAnimation->currentValue().toReal();
    return m_borderWidth;
}

void VmCard::paintEvent(QPaintEvent*)
{
    QPainter painter{this};
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(vm(this).surface);
    painter.drawRoundedRect(QRectF{rect()}, radius, radius);
}

void VmCard::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_outline->setGeometry(rect());
    maskOutline();
    clipChild();
}

// The outline's widget covers the rim only: the card less its inside, inset by the stroke's width
// (and its antialiased pixel) and rounded alike.
void VmCard::maskOutline()
{
    const int band = qCeil(qMax(m_borderWidth, shownBorderWidth())) + 1;
    QPainterPath inside;
    inside.addRoundedRect(QRectF{rect().adjusted(band, band, -band, -band)}, qMax<qreal>(0, radius - band),
                          qMax<qreal>(0, radius - band));
    m_outline->setMask(QRegion{rect()} - QRegion{inside.toFillPolygon().toPolygon()});
}

bool VmCard::event(QEvent* event)
{
    // A child added by a layout later would cover the outline.
    if (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildPolished) {
        if (m_outline)
            m_outline->raise();
    }
    return QWidget::event(event);
}

bool VmCard::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_child && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        clipChild();
    return QWidget::eventFilter(watched, event);
}

// Content that reaches into the rounded corners (cards without padding) is cut to the card's shape.
void VmCard::clipChild()
{
    if (!m_child)
        return;
    const QRect child = m_child->geometry();
    const int corner = qCeil(radius);
    const QRect safe = rect().adjusted(corner, 0, -corner, 0);
    const QRect safeTall = rect().adjusted(0, corner, 0, -corner);
    // Inside the card's middle band (across or down), no corner is touched.
    if (safe.contains(child) || safeTall.contains(child)) {
        if (!m_child->mask().isEmpty())
            m_child->clearMask();
        return;
    }
    QPainterPath shape;
    shape.addRoundedRect(QRectF{rect()}, radius, radius);
    shape.translate(-child.topLeft());
    m_child->setMask(QRegion{shape.toFillPolygon().toPolygon()});
}

} // namespace velmora
