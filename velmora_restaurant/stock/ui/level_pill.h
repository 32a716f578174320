#pragma once

#include "velmora_restaurant/stock/domain/stock_codes.h"

#include <QColor>
#include <QString>
#include <QWidget>

class QPainter;

namespace velmora {

struct VmColors;

// A material's level as a rounded pill: an icon and "Enough", "Running low" or "Out" on one line
// (cut with an ellipsis when narrow), in the level's colour on the same colour faintly.
class LevelPill : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(LevelPill)

public:
    LevelPill(StockLevel level, QString language, QWidget* parent = nullptr);

    // The colour of a level wherever it is shown: success, warning, error.
    static QColor colorOf(const VmColors& colors, StockLevel level);

    // The pill of a level as a row that paints itself draws it: its width, and the pill in `box`.
    static int widthOf(StockLevel level, const QString& language);
    // Gives the label as drawn (cut when the box is narrow).
    static QString paint(QPainter& painter, const QRectF& box, StockLevel level, const QString& language,
                         const VmColors& colors, Qt::LayoutDirection direction);

    StockLevel level() const { return m_level; }
    void setLevel(StockLevel level);
    const QString& text() const { return m_text; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    StockLevel m_level;
    QString m_language;
    QString m_text;
};

} // namespace velmora
