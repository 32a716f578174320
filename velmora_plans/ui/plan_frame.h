#pragma once

#include <QColor>
#include <QWidget>

namespace velmora {

// A rounded panel of the plan and offer screens: a fill, an outline of a given width and colour,
// and content laid out inside it. When tappable it reports a click anywhere on it with tapped().
class PlanFrame : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(PlanFrame)

public:
    explicit PlanFrame(QWidget* parent = nullptr);

    void setFill(const QColor& fill);
    void setBorder(const QColor& color, qreal width);
    void setRadius(qreal radius);
    void setTappable(bool tappable);

    const QColor& fill() const { return m_fill; }
    const QColor& borderColor() const { return m_borderColor; }
    qreal borderWidth() const { return m_borderWidth; }

signals:
    void tapped();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QColor m_fill{Qt::transparent};
    QColor m_borderColor{Qt::transparent};
    qreal m_borderWidth{0};
    qreal m_radius{16};
    bool m_tappable{false};
    bool m_pressed{false};
};

} // namespace velmora
