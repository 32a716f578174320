#pragma once

#include <QColor>
#include <QWidget>

class QVariantAnimation;

namespace velmora {

// An indeterminate circular progress indicator: a turning arc of `stroke` pixels inside its
// square. It turns only while it is shown.
class ProgressSpinner : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(ProgressSpinner)

public:
    ProgressSpinner(int diameter, qreal stroke, QWidget* parent = nullptr);

    // The arc's colour; an invalid colour (the default) uses the theme's `textMuted`.
    void setColor(const QColor& color);
    bool isSpinning() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    qreal m_stroke;
    QColor m_color;
    QVariantAnimation* m_turn{nullptr};
};

} // namespace velmora
