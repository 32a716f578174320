#pragma once

#include <QAbstractButton>

namespace velmora {

// The availability switch of an item card: a pill with a round knob, at the end side while on.
class MenuSwitch : public QAbstractButton
{
    Q_OBJECT
    Q_DISABLE_COPY(MenuSwitch)

public:
    explicit MenuSwitch(QWidget* parent = nullptr);

    QSize sizeHint() const override { return {42, 24}; }

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace velmora
