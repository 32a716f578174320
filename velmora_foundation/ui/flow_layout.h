#pragma once

#include <QLayout>
#include <QList>

namespace velmora {

// Lays its items out in rows that wrap to the next line when the width runs out, from the leading
// edge (the right in a right-to-left widget), with fixed gaps between items and between rows.
// Items in a row are centred across the row's height, or set at its top.
class FlowLayout : public QLayout
{
public:
    explicit FlowLayout(QWidget* parent = nullptr, int horizontalGap = 8, int verticalGap = 8);
    ~FlowLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override { return static_cast<int>(m_items.size()); }
    QLayoutItem* itemAt(int index) const override { return m_items.value(index); }
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return arrange(QRect(0, 0, width, 0), false); }
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

    // Qt::AlignVCenter (the default) or Qt::AlignTop.
    void setRowAlignment(Qt::Alignment alignment) { m_rowAlignment = alignment; }
    // Each row centred across the width, in place of from the leading edge.
    void setRowsCentred(bool centred) { m_centred = centred; }

private:
    // Places the items (when `apply`) and gives the height they take in `rect`'s width.
    int arrange(const QRect& rect, bool apply) const;

    QList<QLayoutItem*> m_items;
    int m_horizontalGap;
    int m_verticalGap;
    Qt::Alignment m_rowAlignment{Qt::AlignVCenter};
    bool m_centred{false};
};

} // namespace velmora
