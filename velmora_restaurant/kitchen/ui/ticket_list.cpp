/*
 * Scrolls through many tickets while making cards just for those in or near the view. Tickets and
 * cards are parallel lists, with null where no card exists, and heights are kept by order id for
 * the current width. setTickets replaces the data and saves the cards that still fit; place then
 * lays everything out, making and discarding cards as needed. Scrolling, resizing, showing and
 * changed card contents lead back to place, which estimates the heights not yet measured.
 */
#include "velmora_restaurant/kitchen/ui/ticket_list.h"

#include "velmora_foundation/ui/discard_later.h"
#include "velmora_foundation/ui/withdrawn_veil.h"
#include "velmora_restaurant/kitchen/ui/ticket_card.h"

#include <QApplication>
#include <QEvent>
#include <QMultiHash>
#include <QScrollBar>

#include <algorithm>

namespace velmora {

namespace {

// What a wheel notch or an arrow moves the list by.
constexpr int kStep = 48;

} // namespace

TicketList::TicketList(MakeCard makeCard, QWidget* parent)
    : QAbstractScrollArea(parent), m_makeCard(std::move(makeCard))
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    verticalScrollBar()->setSingleStep(kStep);
    // A card reached with the keyboard scrolls into view, and brings its neighbours with it.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { showFocused(now); });
}

TicketList::~TicketList() = default;

void TicketList::setTickets(const QList<KitchenTicket>& tickets, const QSet<QString>& withdrawn, bool remakeAll)
{
    // The cards made, by order, taken back in the list's order: a ticket that still shows the same
    // keeps its card, any other card goes, and so does the height measured for what it showed.
    QMultiHash<QString, TicketCard*> made;
    made.reserve(m_cards.size());
    // A multi-hash gives back the value inserted last for a key, so filling it backwards returns
    // the cards of a repeated order id first to last.
    for (auto card = m_cards.crbegin(); card != m_cards.crend(); ++card) {
        if (*card)
            made.insert((*card)->ticket().orderId, *card);
    }
    // These pointers reach into the old ticket list and hold until it is replaced further down.
    QHash<QString, const KitchenTicket*> before;
    before.reserve(m_tickets.size());
    for (const KitchenTicket& ticket : std::as_const(m_tickets))
        before.insert(ticket.orderId, &ticket);
    QHash<QString, int> heights;
    QList<TicketCard*> cards(tickets.size(), nullptr);
    for (qsizetype i = 0; i < tickets.size(); ++i) {
        const KitchenTicket& ticket = tickets.at(i);
        const KitchenTicket* was = before.value(ticket.orderId);
        // A height is kept even for a ticket without a card, so the scroll range does not fall
        // back to guesses at every refresh.
        if (!remakeAll && was && was->sameApartFromWait(ticket) && m_heights.contains(ticket.orderId))
            heights.insert(ticket.orderId, m_heights.value(ticket.orderId));
        TicketCard* card = made.take(ticket.orderId);
        if (!card)
            continue;
        if (remakeAll || !card->ticket().sameApartFromWait(ticket)) {
            delete card;
            continue;
        }
        card->takeWaitOf(ticket);
        WithdrawnVeil::set(card, withdrawn.contains(ticket.orderId));
        cards[i] = card;
    }
    // What is left belongs to orders no longer listed, or to surplus cards of a repeated id.
    qDeleteAll(made);
    m_tickets = tickets;
    m_withdrawn = withdrawn;
    m_cards = std::move(cards);
    m_heights = std::move(heights);
    place();
}

QList<TicketCard*> TicketList::cards() const
{
    QList<TicketCard*> made;
    for (TicketCard* card : m_cards) {
        if (card)
            made.append(card);
    }
    return made;
}

void TicketList::updateWaits()
{
    for (TicketCard* card : std::as_const(m_cards)) {
        if (card)
            card->updateWait();
    }
}

bool TicketList::viewportEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Resize:
    case QEvent::Show: {
        const bool handled = QAbstractScrollArea::viewportEvent(event);
        place();
        return handled;
    }
    case QEvent::LayoutRequest:
        // A card's contents asked for another size.
        remeasure();
        return true;
    default:
        return QAbstractScrollArea::viewportEvent(event);
    }
}

void TicketList::scrollContentsBy(int, int)
{
    // Nothing is shifted by the distance scrolled; place sets each card's position afresh from the
    // bar's value.
    place();
}

bool TicketList::sized() const
{
    // A list out of sight makes nothing; the viewport has its geometry once the window's layout
    // placed the list.
    return isVisible() && viewport()->testAttribute(Qt::WA_Resized);
}

int TicketList::measure(TicketCard* card) const
{
    card->ensurePolished();
    // A card without a height for the given width answers -1, and its size hint is used instead.
    // The width must be current, so place stores it before measuring.
    const int height = card->heightForWidth(m_width);
    return height > 0 ? height : card->sizeHint().height();
}

int TicketList::guess() const
{
    if (m_heights.isEmpty())
        return firstGuess;
    qint64 sum = 0;
    for (int height : m_heights)
        sum += height;
    // The average of the measured heights stands in for the rest: 100, 140 and 180 give 140.
    return int(sum / m_heights.size());
}

void TicketList::place()
{
    // Making and showing cards can send events that lead back here; the flag stops a second pass
    // from changing the lists under the loop.
    if (m_placing || !sized())
        return;
    m_placing = true;
    const int width = viewport()->width();
    if (width != m_width) {
        // Texts wrap differently at another width, so no measured height survives the change.
        m_heights.clear();
        m_width = width;
    }
    const int view = viewport()->height();
    const int top = verticalScrollBar()->value();
    const int reach = view / 2;
    const int guessed = guess();
    // The card that holds the keyboard focus is kept however far it scrolls away, since deleting
    // it would lose the focus.
    const TicketCard* focused = cardHolding(QApplication::focusWidget());
    bool made = false;
    // How much the tickets above the view grew or shrank once measured: the view keeps its place.
    int shift = 0;
    int y = 0;
    for (qsizetype i = 0; i < m_tickets.size(); ++i) {
        const KitchenTicket& ticket = m_tickets.at(i);
        TicketCard*& card = m_cards[i];
        int height = m_heights.value(ticket.orderId, -1);
        if (card && height < 0) {
            height = measure(card);
            m_heights.insert(ticket.orderId, height);
        }
        if (height < 0)
            height = guessed;
        // Half a view is added on each side: with a view of 600 at 1000, cards that touch 700 to
        // 1900 are made.
        const bool near = y < top + view + reach && y + height > top - reach;
        if (near && !card) {
            card = m_makeCard(ticket, viewport());
            WithdrawnVeil::set(card, m_withdrawn.contains(ticket.orderId));
            const int measured = measure(card);
            m_heights.insert(ticket.orderId, measured);
            // A card above the view guessed at 140 and measured at 180 adds 40, and moving the bar
            // by as much keeps the visible cards where they were.
            if (y < top)
                shift += measured - height;
            height = measured;
            card->setGeometry(0, y - top, width, height);
            card->show();
            made = true;
        } else if (card && !near && card != focused) {
            // A scroll may come from inside the card (a wheel over it): it goes on the next turn.
            discardLater(card);
            card = nullptr;
        } else if (card) {
            card->setGeometry(0, y - top, width, height);
        }
        y += height + spacing;
    }
    // The loop adds a gap after every ticket, and the last one is taken off.
    const int total = m_tickets.isEmpty() ? 0 : y - spacing;
    // Cleared before the bar changes, or the placing that the bar sets off would return at once.
    m_placing = false;
    // A new range or a shift moves the list again, which places it again.
    QScrollBar* bar = verticalScrollBar();
    bar->setPageStep(view);
    // The range is set before the shift, so the old maximum does not cut the new value short.
    bar->setRange(0, std::max(0, total - view));
    if (shift != 0)
        bar->setValue(bar->value() + shift);
    if (made)
        chainFocus();
}

void TicketList::remeasure()
{
    if (!sized())
        return;
    // Stops at the first difference. When no height changed it returns without placing, so a
    // layout request that alters nothing ends here.
    bool changed = viewport()->width() != m_width;
    for (qsizetype i = 0; i < m_cards.size() && !changed; ++i) {
        if (TicketCard* card = m_cards.at(i))
            changed = measure(card) != m_heights.value(m_tickets.at(i).orderId, -1);
    }
    if (!changed)
        return;
    for (qsizetype i = 0; i < m_cards.size(); ++i) {
        if (TicketCard* card = m_cards.at(i))
            m_heights.insert(m_tickets.at(i).orderId, measure(card));
    }
    place();
}

TicketCard* TicketList::cardHolding(QWidget* focused) const
{
    for (QWidget* widget = focused; widget; widget = widget->parentWidget()) {
        // Climbs from the focused widget to the direct child of the viewport. Focus outside the
        // list, or none, gives null.
        if (widget->parentWidget() == viewport())
            return qobject_cast<TicketCard*>(widget);
    }
    return nullptr;
}

void TicketList::showFocused(QWidget* focused)
{
    if (!focused || !viewport()->isAncestorOf(focused))
        return;
    const QRect shown(focused->mapTo(viewport(), QPoint(0, 0)), focused->size());
    const int view = viewport()->height();
    int by = 0;
    // With a spacing of 10, a view of 600 and a bottom at 620, the list moves by 31 and the bottom
    // lands on 589, ten pixels clear. The minimum stops a widget taller than the view at its top.
    if (shown.top() < spacing)
        by = shown.top() - spacing;
    else if (shown.bottom() + spacing >= view)
        by = std::min(shown.bottom() + spacing - view + 1, shown.top() - spacing);
    if (by != 0)
        verticalScrollBar()->setValue(verticalScrollBar()->value() + by);
}

// New cards join the tab order by when they were made, not where they stand. Linking each
// focusable widget to the one before it, across cards, restores the order of the list.
void TicketList::chainFocus()
{
    QWidget* previous = nullptr;
    for (TicketCard* card : std::as_const(m_cards)) {
        if (!card)
            continue;
        const QList<QWidget*> inside = card->findChildren<QWidget*>();
        for (QWidget* widget : inside) {
            if (!(widget->focusPolicy() & Qt::TabFocus))
                continue;
            if (previous)
                QWidget::setTabOrder(previous, widget);
            previous = widget;
        }
    }
}

} // namespace velmora
