#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

class QLabel;

namespace velmora {

// One line of a chart's legend: a small square of the colour, then the label over the value.
class LegendRow : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(LegendRow)

public:
    LegendRow(const QColor& color, const QString& label, const QString& value, const QString& languageCode,
              QWidget* parent = nullptr);

    QColor color() const { return m_color; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void restyle();

    QColor m_color;
    QString m_language;
    QLabel* m_label{nullptr};
    QLabel* m_value{nullptr};
};

} // namespace velmora
