#pragma once

#include <QPointer>
#include <QWidget>

class QScrollArea;

namespace velmora {

class BoardHold;

// A column of strips (banners) above the home's pages: while the pointer is over a page or the
// column, the column never grows, so a strip that appears never pushes the page down under the
// pointer; a strip that arrives meanwhile waits below the column's foot until the pointer leaves.
// A strip that goes takes its room with it at once: no blank band stays where it was. Strips that
// would take more than the column's limit scroll inside it: however many come, the area below keeps
// the rest of the window.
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
    // The strips' next height is taken even while the pointer holds the column: the user changed
    // what the column shows, pointing at it, not at the page.
    void followNextHeight();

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
    bool m_followNext{false};
};

} // namespace velmora
