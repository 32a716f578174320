#pragma once

#include "velmora_restaurant/kitchen/domain/kitchen_ticket.h"
#include "velmora_restaurant/kitchen/ui/ticket_card.h"

#include <QList>
#include <QWidget>

class QLabel;
class QBoxLayout;
class QVBoxLayout;

namespace velmora {

class BoardHold;
class TicketList;

// One column of the kitchen display (new, preparing or ready): its title with the count and its
// scrolling list of ticket cards, made only for the tickets in and near the view (TicketList). A
// card stays from one poll to the next while its ticket shows the same; a wait that moved on only
// repaints its chip. While the pointer is over the column its cards keep their places (BoardHold):
// a ticket started or finished with a tap stays where it was, faded and inert, the others keep
// their order and one that arrives waits, so the next tap lands on what was under it. The count
// does not wait. The column closes up once the hold ends (the pointer left, or the hand rested);
// the other columns, away from the pointer, show the ticket at once. A column lists its first
// `shownAtMost` tickets, many screens' worth, and counts the rest under the list: an answer of
// thousands costs what the column can show, not what the kitchen holds.
class KitchenColumnView : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(KitchenColumnView)

public:
    static constexpr qsizetype shownAtMost = 200;

    // `key` is "new", "prep" or "done".
    KitchenColumnView(const QString& key, KitchenController& controller, TicketCard::Guard guard, bool canAct,
                      QWidget* parent = nullptr);

    // Shows the first of these tickets in this order (at most shownAtMost), and `count` as the
    // column's count; `rebuildAll` makes the cards shown again (language or theme).
    void show(const QList<KitchenTicket>& tickets, qsizetype count, const QString& title, const KitchenStrings& strings,
              bool rebuildAll);
    void setTitleShown(bool shown);
    // A vertical scrolling list added to `into`, filling its width: the layout of its rows.
    static QVBoxLayout* scrollingList(QWidget* owner, QBoxLayout* into);
    void updateWaits();
    // The cards made, in the tickets' order.
    QList<TicketCard*> cards() const;
    TicketList* list() const { return m_list; }

private:
    // Shows the tickets last given, as the hold lets the list show them.
    void showHeld(bool rebuildAll);

    KitchenController& m_controller;
    TicketCard::Guard m_guard;
    bool m_canAct;
    QWidget* m_titleRow{nullptr};
    QLabel* m_title{nullptr};
    QLabel* m_count{nullptr};
    QLabel* m_more{nullptr};
    TicketList* m_list{nullptr};
    BoardHold* m_hold{nullptr};
    // The column's first tickets as the controller last gave them.
    QList<KitchenTicket> m_wanted;
    // The language the cards are made in.
    QString m_language;
};

} // namespace velmora
