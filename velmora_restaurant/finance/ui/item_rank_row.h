#pragma once

#include "velmora_foundation/ui/painted_row.h"

#include <QFont>
#include <QRect>
#include <QString>
#include <QStringList>

#include <optional>

namespace velmora {

// The parts of an ItemRankRow laid out for a width, left to right as in a left-to-right screen.
struct ItemRankRowParts
{
    QRect rank;
    QRect name;
    QRect profit;
    QRect quantity;
    QRect sales;
    QStringList nameLines;
    QString profitShown;
    int height{0};
};

// One ranked item of the Analytics tab, painted by one widget: the rank, the name (two lines at
// most, the second ending with an ellipsis), the estimated profit under it, the quantity and the
// sales at the end. A list of two hundred items made of labels took longer to show than the rest
// of the tab together; painted rows keep it quick. The row takes the name's key as its object
// name, carries the name as its accessible name and the other figures as its description, and
// paints every text as plain text.
class ItemRankRow : public PaintedRowOf<ItemRankRowParts>
{
    Q_OBJECT
    Q_DISABLE_COPY(ItemRankRow)

public:
    struct Content
    {
        QString rank;
        QString name;
        std::optional<QString> profit;
        QString quantity;
        QString sales;
    };

    // `divided`: a 1-point line in the outline-variant colour above the row, between it and the
    // previous one.
    ItemRankRow(Content content, bool divided, const QString& languageCode, QWidget* parent = nullptr);

    const Content& content() const { return m_content; }
    // The name's lines as drawn at the current width.
    QStringList nameLines() const;
    // Where the name is drawn, in the widget's own coordinates (its start side in Arabic is the
    // right).
    QRect nameRect() const;
    bool isElided() const override;

    QSize minimumSizeHint() const override;

protected:
    int naturalWidth() const override;
    ItemRankRowParts layOut(int width) const override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The width every part but the name takes, gaps included.
    int fixedWidth() const { return m_rankWidth + m_quantityWidth + m_salesWidth + 3 * kGap; }
    Qt::LayoutDirection nameDirection() const;

    static constexpr int kGap = 10;

    Content m_content;
    bool m_divided;
    QFont m_smallFont;
    QFont m_nameFont;
    QFont m_quantityFont;
    QFont m_salesFont;
    // What the texts take, measured once: a row is laid out at several widths.
    int m_rankWidth{0};
    int m_quantityWidth{0};
    int m_salesWidth{0};
    qreal m_nameAdvance{0};
    qreal m_profitAdvance{0};
    int m_smallHeight{0};
    int m_smallLineSpacing{0};
    int m_nameLineSpacing{0};
    int m_quantityHeight{0};
    int m_salesHeight{0};
};

} // namespace velmora
