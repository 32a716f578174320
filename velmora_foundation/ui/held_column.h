#pragma once

#include <QPointer>
#include <QWidget>

class QScrollArea;

namespace velmora {

class BoardHold;

// A column of strips (banners) above a page: while the pointer holds the page (or the column), the
// column never grows (unless a strip must show at once: showNextWhole()), so a strip that appears
// never pushes the page down under the pointer; a strip that arrives meanwhile waits below the
// column's foot until the hold ends. A strip that goes either takes its room with it at once, so
// that no blank band stays where it was, or, where taps follow one another on the controls below
// (the counter's tiles, the home's pages), leaves its room empty until the hold ends. Strips that
// would take more than the column's limit scroll inside it: however many come, the area below
// keeps the rest of the window.
class HeldColumn : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(HeldColumn)

public:
    // What a strip that goes while the column is held does with its room.
    enum class Closing { atOnce, whenReleased };

    // Takes `content` over; `hold` tells whether the page below is pointed at.
    HeldColumn(QWidget* content, BoardHold* hold, QWidget* parent = nullptr, Closing closing = Closing::atOnce);

    // The most the column takes, in pixels; 0: no limit.
    void setLimit(int limit);
    // Takes the height of the strips now and lays out the widget it sits in, instead of on the
    // next turns of the event loop: before a frame that must show them in their place.
    void settle();
    // The strips' next height is taken even while the pointer holds the column: the user changed
    // what the column shows, pointing at it, not at the page.
    void followNextHeight();
    // The strips' next height is at least what they need, even while the pointer holds the column:
    // a strip came that must be seen at once (it says the restaurant cannot receive orders). Held,
    // the column still keeps the room it had.
    void showNextWhole();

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
    Closing m_closing;
    int m_limit{0};
    int m_height{0};
    bool m_followNext{false};
    bool m_wholeNext{false};
};

} // namespace velmora
