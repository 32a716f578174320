#pragma once

#include "velmora_foundation/ui/laid_out_by_width.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QList>
#include <QRect>
#include <QString>
#include <QWidget>

#include <optional>
#include <utility>

namespace velmora {

// A line of short figures that wraps between them, never inside one: a size of a menu item with
// its cost, price and margin. The line paints every figure itself, as plain text in its own font
// and colour, on the screen's reading side; a figure wider than the whole line is cut short with
// an ellipsis. Each figure has a key the screen's tests ask for. The first figure is the line's
// accessible name; the others, its description.
class FigureLine : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(FigureLine)
    // Read by the screen checks of the tests: a figure does not fit as shown.
    Q_PROPERTY(bool elided READ isElided)

public:
    struct Figure
    {
        QString key;
        QString text;
        QColor color;
        QFont font;
    };

    explicit FigureLine(QList<Figure> figures, QWidget* parent = nullptr);

    const QList<Figure>& figures() const { return m_figures; }
    // The figure of `key`, when the line shows one.
    std::optional<Figure> figure(QStringView key) const;
    // Where each figure is drawn at the current width, in the widget's own coordinates.
    QList<QRect> figureRects() const;
    bool isElided() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Each figure's box for a width, as on a left-to-right screen, and the texts as drawn.
    struct Parts
    {
        QList<QRect> boxes;
        QStringList shown;
        int height{0};
    };
    Parts layOut(int width) const;

    QList<Figure> m_figures;
    QList<int> m_widths;
    QList<int> m_figureHeights;
    LaidOutByWidth<Parts> m_laidOut{[this](int width) { return layOut(width); }};
};

} // namespace velmora
