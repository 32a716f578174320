#pragma once

#include "velmora_foundation/ui/chart_labels.h"

#include <QList>
#include <QRectF>
#include <QStringList>
#include <QWidget>

namespace velmora {

// A row of bars on one baseline, 110 points high, every bar that ties for the largest value in
// brand yellow and the others in accent red, with a line of short labels under them. Drawn left
// to right in every language; one element with its label for assistive technology.
class SimpleBars : public QWidget, public ChartLabels
{
    Q_OBJECT
    Q_DISABLE_COPY(SimpleBars)

public:
    explicit SimpleBars(const QString& semanticLabel, QWidget* parent = nullptr);

    void set(QList<qint64> values, QStringList labels, const QString& languageCode);

    // Bar i ("bar-" i) as drawn in the widget's current width, and its colour.
    QRectF barRect(int index) const;
    QColor barColor(int index) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // The labels under the bars as last painted, the unlabelled bars left out.
    QList<QRectF> labelRects() const override { return m_labelRects; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<qint64> m_values;
    QStringList m_labels;
    QString m_language;
    QList<QRectF> m_labelRects;
};

} // namespace velmora
