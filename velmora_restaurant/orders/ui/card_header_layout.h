#pragma once

#include <QLayout>
#include <QList>

#include <optional>

#include <utility>

namespace velmora {

// The header row of an order card: its leading parts (the number, the tag) from the start of the
// line, and its end (age, deadline or timer, the mute button) at the far end of the same line.
// What the width cannot hold goes onto the next line in reading order, the end last, so every part
// keeps its whole text as long as it fits the card's width at all. The height follows the width:
// the card takes its final height in the layout pass that gives it its width.
class CardHeaderLayout : public QLayout
{
public:
    explicit CardHeaderLayout(int gap = 8, int lineGap = 4);
    ~CardHeaderLayout() override;

    // Adds a leading part.
    void addItem(QLayoutItem* item) override;
    // The end of the row; the layout owns its item.
    void setEnd(QWidget* end);
    // How much wider the end may grow with time alone (an age that gains a digit): the end keeps
    // to its line until the line cannot hold it at that width, so a tick never moves the card.
    void setEndSlack(int slack);

    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;
    void invalidate() override;

private:
    struct Placed
    {
        QLayoutItem* item;
        QSize size;
        int line;
    };
    // Where each shown item goes in `width`, line by line, and the height of each line.
    QList<Placed> arrange(int width, QList<int>& lineHeights) const;

    QList<QLayoutItem*> m_items;
    QLayoutItem* m_end{nullptr};
    int m_gap;
    int m_lineGap;
    int m_endSlack{0};
    // The height last asked for, and the sizes, until the layout is invalidated: the layouts
    // around the card ask for them many times in one pass.
    mutable std::pair<int, int> m_heightFor{-1, 0};
    mutable std::optional<QSize> m_sizeHint;
    mutable std::optional<QSize> m_minimumSize;
};

} // namespace velmora
