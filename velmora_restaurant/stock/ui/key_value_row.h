#pragma once

#include "velmora_foundation/ui/painted_row.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <QStringList>

#include <optional>

namespace velmora {

// The label and the value of a KeyValueRow laid out for a width, as on a left-to-right screen.
struct KeyValueRowParts
{
    QRect label;
    QRect value;
    QStringList labelLines;
    int height{0};
};

// One line of a figure: the label taking the free width (two lines at most, the second ending
// with an ellipsis), then the value at the end, heavier when `bold`, in `color` when given.
// Numbers inside either keep their order in Arabic. The row paints both texts itself, as plain
// text: a month's report runs to hundreds of lines, and a widget for each text made it slow to
// show. It carries the label as its accessible name and the value as its description.
class KeyValueRow : public PaintedRowOf<KeyValueRowParts>
{
    Q_OBJECT
    Q_DISABLE_COPY(KeyValueRow)

public:
    KeyValueRow(const QString& label, const QString& value, const QString& language,
                std::optional<QColor> color = std::nullopt, bool bold = false, QWidget* parent = nullptr);

    const QString& labelText() const { return m_label; }
    const QString& valueText() const { return m_value; }
    // The colour given, else the theme's text colour.
    QColor valueColor() const;
    // A heavier label, for a total under its lines.
    void setLabelWeight(int weight);
    // The label's lines as drawn at the current width.
    QStringList labelLines() const;
    // Where the label and the value are drawn, in the widget's own coordinates (the label's start
    // side in Arabic is the right).
    QRect labelRect() const;
    QRect valueRect() const;
    bool isElided() const override;

    QSize minimumSizeHint() const override;

protected:
    int naturalWidth() const override;
    KeyValueRowParts layOut(int width) const override;
    void paintEvent(QPaintEvent* event) override;

private:
    void measure();

    QString m_label;
    QString m_value;
    std::optional<QColor> m_color;
    QString m_language;
    QFont m_labelFont;
    QFont m_valueFont;
    qreal m_labelAdvance{0};
    int m_valueWidth{0};
    int m_labelLineSpacing{0};
    int m_valueHeight{0};
};

} // namespace velmora
