#pragma once

#include <QWidget>

#include <functional>

namespace velmora {

// A row whose whole surface answers a tap (a release inside it), as the control it holds does:
// the word beside a card's switch, an item of the sold-out sheet. Nothing happens while disabled.
class TapArea : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(TapArea)

public:
    TapArea(std::function<void()> onTap, QWidget* parent = nullptr);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void()> m_onTap;
};

} // namespace velmora
