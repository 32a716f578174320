#pragma once

#include <QPointer>
#include <QWidget>

namespace velmora {

class BoardHold;

// A column of strips (banners) above the board: while the pointer is over the board or the
// column, the column keeps its height, so a strip that appears or goes never moves the board
// under the pointer; it takes its new height when the pointer leaves. A strip that arrives
// meanwhile is cut at the column's foot until then.
class HeldColumn : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(HeldColumn)

public:
    // Takes `content` over; `hold` tells whether the board is pointed at.
    HeldColumn(QWidget* content, BoardHold* hold, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void relayout();

    QWidget* m_content;
    QPointer<BoardHold> m_hold;
    int m_height{0};
};

} // namespace velmora
