#pragma once

#include <QColor>
#include <QWidget>

namespace velmora {

// A strip of a table's card: its content on a fill with rounded corners of 8 pixels.
class RoundedStrip : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(RoundedStrip)

public:
    explicit RoundedStrip(const QColor& fill, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_fill;
};

} // namespace velmora
