#pragma once

#include <QColor>
#include <QWidget>

namespace velmora {

// The restaurant's placeholder logo: a square of `size` with rounded corners and a thin border in
// `color` at 35 % opacity, holding a restaurant sign (a cloche) of half the size in `color`.
class RestaurantLogo : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(RestaurantLogo)

public:
    RestaurantLogo(qreal size, QColor color, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal m_size;
    QColor m_color;
};

} // namespace velmora
