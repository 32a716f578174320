#pragma once

#include <QWidget>

namespace velmora {

// Five stars for a number of stars: star i (1 to 5) is filled when i is at most the value rounded
// to the nearest whole number (halves away from zero: 3.5 fills four), else outlined; all in the
// brand yellow, each `size` pixels, always left to right, taking only the width they need.
class StarsRow : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(StarsRow)

public:
    static constexpr int gap = 2;

    explicit StarsRow(double value = 0, int size = 18, QWidget* parent = nullptr);

    double value() const { return m_value; }
    void setValue(double value);
    // How many stars are filled.
    int filled() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_value;
    int m_size;
};

} // namespace velmora
