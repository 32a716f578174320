#pragma once

#include <QColor>
#include <QTimer>
#include <QWidget>

namespace velmora {

// A small turning arc shown while something loads; it turns only while visible.
class MapSpinner : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(MapSpinner)

public:
    explicit MapSpinner(int size, QWidget* parent = nullptr);
    void setColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QTimer m_timer;
    QColor m_color;
    int m_angle{0};
};

} // namespace velmora
