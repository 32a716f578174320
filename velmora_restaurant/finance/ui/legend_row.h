#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

class QLabel;

namespace velmora {

class ElidedText;

// One line of a chart's legend: a small square of the colour, then the label over the value.
class LegendRow : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(LegendRow)

public:
    LegendRow(const QColor& color, const QString& label, const QString& value, const QString& languageCode,
              QWidget* parent = nullptr);

    QColor color() const { return m_color; }
    // The label as drawn: two lines at most.
    const ElidedText* label() const { return m_label; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void restyle();

    QColor m_color;
    QString m_language;
    ElidedText* m_label{nullptr};
    QLabel* m_value{nullptr};
};

} // namespace velmora
