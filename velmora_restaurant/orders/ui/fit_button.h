#pragma once

#include <QPushButton>

namespace velmora {

// A push button whose label shrinks to fit its width instead of being cut: the accept, reject and
// hand-over buttons share narrow card columns.
class FitButton : public QPushButton
{
    Q_OBJECT
    Q_DISABLE_COPY(FitButton)

public:
    explicit FitButton(QWidget* parent = nullptr);

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace velmora
