#pragma once

#include <QList>
#include <QWidget>

namespace velmora {

// Figure tiles in rows of 4 on a wide screen, 3 from 520 points, 2 below, all of one width, 8
// points apart; the last row may be short.
class KpiGrid : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(KpiGrid)

public:
    static constexpr int gap = 8;

    // Takes the tiles.
    explicit KpiGrid(QList<QWidget*> tiles, QWidget* parent = nullptr);

    static int columnsFor(int width);
    // Each tile's width in a grid `width` wide.
    static int tileWidth(int width);

    const QList<QWidget*>& tiles() const { return m_tiles; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Places the tiles when `apply`; the height they take in `width`.
    int arrange(int width, bool apply) const;

    QList<QWidget*> m_tiles;
};

} // namespace velmora
