#pragma once

#include <QColor>
#include <QList>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <optional>

namespace velmora {

// One slice of a ring chart; only values above 0 are drawn.
struct DonutSlice
{
    qint64 value{0};
    QColor color;
    bool operator==(const DonutSlice&) const = default;
};

// A ring of shares, `side` points square, with a short text in its middle scaled to fit inside the
// ring: the plain track when no slice is above 0. Drawn left to right in every language; one
// element with its label for assistive technology. The ring is drawn again only when its slices,
// the track's colour or the size change.
class DonutChart : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(DonutChart)

public:
    DonutChart(int side, const QString& semanticLabel, QWidget* parent = nullptr);

    void set(QList<DonutSlice> slices, QString centerText, const QString& languageCode);

    const QList<DonutSlice>& slices() const { return m_slices; }
    const QString& centerText() const { return m_center; }
    int drawings() const { return m_drawings; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void drawRing(const QColor& track);

    QList<DonutSlice> m_slices;
    QString m_center;
    QString m_language;
    std::optional<std::pair<QList<DonutSlice>, QColor>> m_drawn;
    QPixmap m_ring;
    int m_drawings{0};
};

} // namespace velmora
