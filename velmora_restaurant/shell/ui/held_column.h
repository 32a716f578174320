#pragma once

#include <QPointer>
#include <QWidget>

class QScrollArea;

namespace velmora {

class BoardHold;

// A column of strips (banners) above the board: while the pointer is over the board or the
// column, the column keeps its height, so a strip that appears or goes never moves the board
// under the pointer; it takes its new height when the pointer leaves. A strip that arrives
// meanwhile waits below the column's foot until then. Strips that would take more than the column's
// limit scroll inside it: however many come, the area below keeps the rest of the window.
class HeldColumn : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(HeldColumn)

public:
    // Takes `content` over; `hold` tells whether the board is pointed at.
    HeldColumn(QWidget* content, BoardHold* hold, QWidget* parent = nullptr);

    // The most the column takes, in pixels; 0: no limit.
    void setLimit(int limit);
    // Takes the height of the strips now and lays out the widget it sits in, instead of on the
    // next turns of the event loop: before a frame that must show them in their place.
    void settle();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The height the strips take at `width`.
    int naturalHeight(int width) const;
    void relayout();

    QWidget* m_content;
    QScrollArea* m_scroll;
    QPointer<BoardHold> m_hold;
    int m_limit{0};
    int m_height{0};
};

} // namespace velmora
