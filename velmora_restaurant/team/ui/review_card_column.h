#pragma once

#include <QWidget>

class QVBoxLayout;

namespace velmora {

class ReviewCard;

// The reviews page's column of cards, hundreds of them after a few pages. Laying out such a column
// asks every card for its height, at more than one width, each time anything in it changes; a card
// answers from its texts, so one reply would lay out the text of every card again. Here the cards
// stand in blocks of one page each, and each card's sizes are kept until the card itself changes:
// a card that changes lays out its own block again, and the column only moves the blocks below.
class ReviewCardColumn : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(ReviewCardColumn)

public:
    static constexpr int cardsPerBlock = 30;

    explicit ReviewCardColumn(int spacing, QWidget* parent = nullptr);

    // Adds `card` at the end of the column, which owns it from then on.
    void append(ReviewCard* card);
    // Takes `card` out of the column at once, and its block once empty (an empty block would leave
    // a gap of its own); deletes them on the next turn, as the change may come from a click inside
    // the card.
    void discard(ReviewCard* card);

private:
    QVBoxLayout* m_column;
    int m_spacing;
    QList<QWidget*> m_blocks;
};

} // namespace velmora
