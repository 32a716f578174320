#pragma once

#include <QFont>
#include <QString>
#include <QStyledItemDelegate>

namespace velmora {

class MaterialRow;
struct VmColors;

// Paints the rows of the materials list (MaterialsModel) as the list shows them: the name in bold;
// under it on one line the level pill, the minimum and the cost ("Unknown price" in the warning
// colour), cut short when the line is narrow; at the end side the quantity in the level's colour
// and the stock's value. A line parts each row from the one before; hovering and the keyboard's
// current row tint it. Laid out from the start of the line, mirrored in right-to-left languages.
class MaterialRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT
    Q_DISABLE_COPY(MaterialRowDelegate)

public:
    explicit MaterialRowDelegate(QObject* parent = nullptr);

    // The height of every row in that language (at least MaterialRow::minHeight).
    int rowHeight(const QString& language) const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    // Paints `row` into `box`.
    void paintRow(QPainter& painter, const QRect& box, const MaterialRow& row, const VmColors& colors,
                  Qt::LayoutDirection direction, bool tinted, bool divided) const;
    // The typefaces of the language, made once for it.
    void useLanguage(const QString& language) const;

    mutable QString m_language;
    mutable QFont m_nameFont;
    mutable QFont m_smallFont;
    mutable QFont m_boldSmallFont;
    mutable QFont m_quantityFont;
};

} // namespace velmora
