#pragma once

#include <QColor>
#include <QMargins>
#include <QPointer>
#include <QWidget>

#include <optional>

class QVariantAnimation;
class QVBoxLayout;

namespace velmora {

// The standard card that frames most panels: a `surface` rounded rectangle of radius 16 with an
// outline of `borderColor` (none: the theme's `outlineVariant`) `borderWidth` pixels wide, drawn
// over the content so the content is clipped to the rounded shape; `child` sits inside `padding`
// (16 on every side for most cards, 0 for cards that hold a list). Changes of the outline's
// colour or width are animated over 200 ms while the card is on screen; a card not shown yet takes
// its new outline at once.
class VmCard : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(VmCard)

public:
    static constexpr qreal radius = 16;
    static constexpr int animationMs = 200;

    // Takes ownership of `child` (which may be null and set later).
    explicit VmCard(QWidget* child = nullptr, QMargins padding = QMargins{16, 16, 16, 16},
                    std::optional<QColor> borderColor = std::nullopt, qreal borderWidth = 1, QWidget* parent = nullptr);
    ~VmCard() override;

    // A card holding `rows` edge to edge, its rows dividing themselves: a section's list.
    static VmCard* ofRows(QWidget* rows, QWidget* parent);

    QWidget* child() const { return m_child; }
    // Replaces the content; the previous one is deleted.
    void setChild(QWidget* child);

    QMargins padding() const;
    void setPadding(QMargins padding);

    const std::optional<QColor>& borderColor() const { return m_borderColor; }
    void setBorderColor(std::optional<QColor> color);
    qreal borderWidth() const { return m_borderWidth; }
    void setBorderWidth(qreal width);

    // The outline as drawn now (mid-animation, the values in between).
    QColor shownBorderColor() const;
    qreal shownBorderWidth() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Outline;

    QColor targetColor() const;
    void maskOutline();
    void clipChild();

    QVBoxLayout* m_layout{nullptr};
    QPointer<QWidget> m_child;
    Outline* m_outline{nullptr};
    std::optional<QColor> m_borderColor;
    qreal m_borderWidth;
    QVariantAnimation* m_colorAnimation{nullptr};
    QVariantAnimation* m_widthAnimation{nullptr};
};

} // namespace velmora
