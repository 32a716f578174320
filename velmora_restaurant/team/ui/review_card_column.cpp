#include "velmora_restaurant/team/ui/review_card_column.h"

#include "velmora_foundation/ui/discard_later.h"
#include "velmora_restaurant/team/ui/review_card.h"

#include <QVBoxLayout>
#include <QWidgetItem>

#include <optional>
#include <utility>

namespace velmora {

namespace {

// A card's place in its block. The block forgets the sizes of all its places whenever it is laid
// out again; this place keeps its card's until the card says it changed.
class CardItem final : public QWidgetItem
{
public:
    explicit CardItem(ReviewCard* card) : QWidgetItem(card), m_card(card) {}

    QSize sizeHint() const override
    {
        return kept(m_hint, [this] { return QWidgetItem::sizeHint(); });
    }
    QSize minimumSize() const override
    {
        return kept(m_minimum, [this] { return QWidgetItem::minimumSize(); });
    }
    QSize maximumSize() const override
    {
        return kept(m_maximum, [this] { return QWidgetItem::maximumSize(); });
    }
    int heightForWidth(int width) const override { return keptAt(width).first; }
    int minimumHeightForWidth(int width) const override { return keptAt(width).second; }
    // Called for every place of a block laid out again, whichever card changed.
    void invalidate() override {}

private:
    // Forgets what the card no longer is.
    void follow() const
    {
        if (m_card->revision() == m_revision)
            return;
        m_revision = m_card->revision();
        m_hint.reset();
        m_minimum.reset();
        m_maximum.reset();
        m_heights.clear();
    }
    template <class Ask> QSize kept(std::optional<QSize>& slot, Ask ask) const
    {
        follow();
        if (!slot)
            slot = ask();
        return *slot;
    }
    std::pair<int, int> keptAt(int width) const
    {
        follow();
        for (const auto& [at, heights] : m_heights) {
            if (at == width)
                return heights;
        }
        // A window dragged wider asks at every width on the way: only the latest few are kept.
        if (m_heights.size() >= 4)
            m_heights.removeFirst();
        const std::pair<int, int> heights{QWidgetItem::heightForWidth(width),
                                          QWidgetItem::minimumHeightForWidth(width)};
        m_heights.append({width, heights});
        return heights;
    }

    ReviewCard* m_card;
    mutable quint64 m_revision{0};
    mutable std::optional<QSize> m_hint;
    mutable std::optional<QSize> m_minimum;
    mutable std::optional<QSize> m_maximum;
    mutable QList<std::pair<int, std::pair<int, int>>> m_heights;
};

// A block of cards, each in a place that keeps its sizes.
class CardBlock final : public QVBoxLayout
{
public:
    CardBlock(QWidget* block, int spacing) : QVBoxLayout(block)
    {
        setContentsMargins(0, 0, 0, 0);
        setSpacing(spacing);
    }

    void addCard(ReviewCard* card)
    {
        addChildWidget(card);
        addItem(new CardItem(card));
    }
};

} // namespace

ReviewCardColumn::ReviewCardColumn(int spacing, QWidget* parent)
    : QWidget(parent), m_column(new QVBoxLayout(this)), m_spacing(spacing)
{
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(spacing);
}

void ReviewCardColumn::append(ReviewCard* card)
{
    if (m_blocks.isEmpty() || m_blocks.last()->layout()->count() >= cardsPerBlock) {
        auto* block = new QWidget;
        new CardBlock(block, m_spacing);
        m_column->addWidget(block);
        m_blocks.append(block);
    }
    static_cast<CardBlock*>(m_blocks.last()->layout())->addCard(card);
}

void ReviewCardColumn::discard(ReviewCard* card)
{
    QWidget* block = card->parentWidget();
    discardLater(card);
    if (m_blocks.contains(block) && block->layout()->count() == 0) {
        m_blocks.removeOne(block);
        discardLater(block);
    }
}

} // namespace velmora
