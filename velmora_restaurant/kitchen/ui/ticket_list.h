#pragma once

#include "velmora_restaurant/kitchen/domain/kitchen_ticket.h"

#include <QAbstractScrollArea>
#include <QHash>
#include <QList>
#include <QSet>

#include <functional>

namespace velmora {

class TicketCard;

// The scrolling list of one kitchen column. A full kitchen lists hundreds of tickets, but a cook
// sees a few: the list holds cards only for the tickets in view and about half a view above and
// below it (and for the one holding the keyboard focus), so that building, restyling and idling
// cost what the window shows, not what the kitchen holds. A card is made as its ticket scrolls
// near and goes once it is far. A ticket without a card counts with the height its card had at
// this width, else with the mean of those measured, so the scroll bar spans the whole column.
// Nothing is made while the list is out of sight.
class TicketList : public QAbstractScrollArea
{
    Q_OBJECT
    Q_DISABLE_COPY(TicketList)

public:
    using MakeCard = std::function<TicketCard*(const KitchenTicket& ticket, QWidget* parent)>;

    static constexpr int spacing = 12;
    // The height counted for a ticket while no card of this list was measured yet.
    static constexpr int firstGuess = 240;

    explicit TicketList(MakeCard makeCard, QWidget* parent = nullptr);
    ~TicketList() override;

    // Shows these tickets in this order; those of `withdrawn` (orders) faded and inert. A card stays
    // while its ticket shows the same apart from its wait, which it takes; `remakeAll` makes every
    // card again (language or theme).
    void setTickets(const QList<KitchenTicket>& tickets, const QSet<QString>& withdrawn, bool remakeAll);
    // The tickets shown, in their order.
    const QList<KitchenTicket>& tickets() const { return m_tickets; }
    // The cards made, in the tickets' order.
    QList<TicketCard*> cards() const;
    void updateWaits();

protected:
    bool viewportEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    // Makes the cards near the view, lets go of the far ones and places what is made.
    void place();
    // Measures the made cards again (their contents asked for another size).
    void remeasure();
    bool sized() const;
    int measure(TicketCard* card) const;
    int guess() const;
    TicketCard* cardHolding(QWidget* focused) const;
    void showFocused(QWidget* focused);
    // Tab goes through the made cards in the tickets' order, whenever they were made.
    void chainFocus();

    MakeCard m_makeCard;
    QList<KitchenTicket> m_tickets;
    QSet<QString> m_withdrawn;
    // Beside each ticket its card, none while it is far from the view.
    QList<TicketCard*> m_cards;
    // The heights measured at m_width, by order.
    QHash<QString, int> m_heights;
    int m_width{-1};
    bool m_placing{false};
};

} // namespace velmora
