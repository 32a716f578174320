#pragma once

#include "velmora_restaurant/stock/domain/stock_codes.h"

#include <QColor>
#include <QString>
#include <QWidget>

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

    StockLevel level() const { return m_level; }
    void setLevel(StockLevel level);
    const QString& text() const { return m_text; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont labelFont() const;

    StockLevel m_level;
    QString m_language;
    QString m_text;
};

} // namespace velmora
