#pragma once

#include "velmora_foundation/core/tasks/next_turn.h"
#include "velmora_restaurant/kitchen/domain/kitchen_ticket.h"
#include "velmora_restaurant/kitchen/ui/ticket_card.h"

#include <QList>
#include <QWidget>

class QLabel;
class QBoxLayout;
class QVBoxLayout;

namespace velmora {

// One column of the kitchen display (new, preparing or ready): its title with the count and its
// scrolling list of ticket cards. A card stays from one poll to the next while its ticket shows the
// same; a wait that moved on only repaints its chip. Many new cards at once (the first build, a
// theme change) are made a few at a time, the first ones at once and the rest on the following
// turns of the event loop, so the display shows what fits on screen without waiting for cards below
// it. The list holds exactly one card per listed ticket that has its card yet, in the tickets' order.
class KitchenColumnView : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(KitchenColumnView)

public:
    // `key` is "new", "prep" or "done".
    KitchenColumnView(const QString& key, KitchenController& controller, TicketCard::Guard guard, bool canAct,
                      QWidget* parent = nullptr);

    // Shows these tickets in this order; `rebuildAll` makes every card again (language or theme).
    void show(const QList<KitchenTicket>& tickets, const QString& title, const KitchenStrings& strings,
              bool rebuildAll);
    void setTitleShown(bool shown);
    // A vertical scrolling list added to `into`, filling its width: the layout of its rows.
    static QVBoxLayout* scrollingList(QWidget* owner, QBoxLayout* into);
    void updateWaits();
    // The cards made so far, in the tickets' order.
    QList<TicketCard*> cards() const;
    // Cards made at once; more than this many new ones wait for the next turns.
    static constexpr int cardsPerTurn = 4;

private:
    void fill(bool rebuildAll);
    // Makes the missing cards of this turn's share, from the first ticket without one.
    void makeMissing();
    void nextTurn();

    KitchenController& m_controller;
    TicketCard::Guard m_guard;
    bool m_canAct;
    QWidget* m_titleRow{nullptr};
    QLabel* m_title{nullptr};
    QLabel* m_count{nullptr};
    QVBoxLayout* m_list{nullptr};
    // What the column was last asked to show, and beside each ticket its card (none while it is
    // still to make).
    QList<KitchenTicket> m_tickets;
    QList<TicketCard*> m_slots;
    // Every ticket before this one has its card.
    qsizetype m_madeUpTo{0};
    QString m_language;
    int m_madeThisTurn{0};
    NextTurn m_nextTurn{this, [this] { nextTurn(); }};
};

} // namespace velmora
