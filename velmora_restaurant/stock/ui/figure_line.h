#pragma once

#include "velmora_foundation/ui/painted_row.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

#include <optional>

namespace velmora {

// Each figure's box of a FigureLine laid out for a width, as on a left-to-right screen, and the
// texts as drawn.
struct FigureLineParts
{
    QList<QRect> boxes;
    QStringList shown;
    int height{0};
};

// A line of short figures that wraps between them, never inside one: a size of a menu item with
// its cost, price and margin. The line paints every figure itself, as plain text in its own font
// and colour, on the screen's reading side; a figure wider than the whole line is cut short with
// an ellipsis. Each figure has a key the screen's tests ask for. The first figure is the line's
// accessible name; the others, its description.
class FigureLine : public PaintedRowOf<FigureLineParts>
{
    Q_OBJECT
    Q_DISABLE_COPY(FigureLine)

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
    bool isElided() const override;

    QSize minimumSizeHint() const override;

protected:
    int naturalWidth() const override;
    FigureLineParts layOut(int width) const override;
    void paintEvent(QPaintEvent* event) override;

private:
    QList<Figure> m_figures;
    QList<int> m_widths;
    QList<int> m_figureHeights;
};

} // namespace velmora
