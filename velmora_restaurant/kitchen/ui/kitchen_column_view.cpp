/*
 * Builds one column of kitchen tickets and keeps it in step with the tickets it is handed. show()
 * styles the title and the count, trims the tickets to what the column may list and stores them;
 * showHeld() then asks the hold which ids may be on screen and gives the list the matching
 * tickets. The end of a hold runs showHeld() again over the same stored tickets, so a change that
 * was kept back appears without a new call to show().
 */
#include "velmora_restaurant/kitchen/ui/kitchen_column_view.h"

#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/ui/board_hold.h"
#include "velmora_foundation/ui/fitted_scroll.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/kitchen/l10n/kitchen_counts.h"
#include "velmora_restaurant/kitchen/l10n/kitchen_strings.h"
#include "velmora_restaurant/kitchen/ui/ticket_list.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace velmora {

KitchenColumnView::KitchenColumnView(const QString& key, KitchenController& controller, TicketCard::Guard guard,
                                     bool canAct, QWidget* parent)
    : QWidget(parent), m_controller(controller), m_guard(std::move(guard)), m_canAct(canAct)
{
    setObjectName(QStringLiteral("kds-col-") + key);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    m_titleRow = new QWidget(this);
    auto* titleRow = new QHBoxLayout(m_titleRow);
    titleRow->setContentsMargins(4, 0, 4, 0);
    m_title = new QLabel(m_titleRow);
    m_count = new QLabel(m_titleRow);
    m_count->setObjectName(objectName() + QStringLiteral("-count"));
    m_count->setAlignment(Qt::AlignCenter);
    m_count->setContentsMargins(10, 2, 10, 2);
    titleRow->addWidget(m_title, 1);
    titleRow->addWidget(m_count);
    column->addWidget(m_titleRow);

    // The language is read when a card is made, not when this function is set up, so show() has to
    // store it before any tickets reach the list.
    m_list = new TicketList(
        [this](const KitchenTicket& ticket, QWidget* holder) {
            return new TicketCard(ticket, m_controller, KitchenStrings(m_language), m_guard, m_canAct, holder);
        },
        this);
    column->addWidget(m_list, 1);
    m_more = new QLabel(this);
    m_more->setObjectName(objectName() + QStringLiteral("-more"));
    m_more->setAlignment(Qt::AlignCenter);
    m_more->hide();
    column->addWidget(m_more);

    m_hold = new BoardHold(this);
    m_hold->watch(this);
    // After the leave is handled: the cards it went through may be among those that go.
    connect(
        m_hold, &BoardHold::released, this, [this] { showHeld(false); }, Qt::QueuedConnection);
}

// What goes into `into` is the scroll area, with the stretch that gives it the height left over;
// the layout returned is the one inside it, where the caller adds its rows.
QVBoxLayout* KitchenColumnView::scrollingList(QWidget* owner, QBoxLayout* into)
{
    auto* scroll = fittedScroll(owner);
    QVBoxLayout* list = scrolledColumn(scroll, QMargins());
    into->addWidget(scroll, 1);
    return list;
}

void KitchenColumnView::setTitleShown(bool shown)
{
    WidgetStyle::setVisible(m_titleRow, shown);
}

void KitchenColumnView::show(const QList<KitchenTicket>& tickets, qsizetype count, const QString& title,
                             const KitchenStrings& strings, bool rebuildAll)
{
    const VmColors& colors = vm(this);
    const QString& language = strings.languageCode();
    WidgetStyle::setText(m_title, title);
    WidgetStyle::setTextStyle(m_title, colors.text, language, VmTextRole::titleMedium, true);
    WidgetStyle::setText(m_count, ltrIsolate(QString::number(count)));
    WidgetStyle::keepFont(m_count, WidgetStyle::font(language, VmTextRole::labelLarge, QFont::Bold));
    WidgetStyle::setFill(m_count, colors.brand, 11);
    WidgetStyle::keepTextColor(m_count, colors.navy);

    const qsizetype listed = std::min(tickets.size(), shownAtMost);
    // The larger of the two numbers is taken as the total, so a count lower than the tickets given
    // cannot make the rest negative. A count of 230 with 200 tickets leaves 30; a count of 3 with
    // 5 tickets leaves 0, and the line under the list is hidden.
    const qsizetype left = std::max(count, tickets.size()) - listed;
    WidgetStyle::setText(m_more, left > 0 ? kitchen_counts::moreTicketsText(language, left) : QString());
    WidgetStyle::setTextStyle(m_more, colors.textMuted, language, VmTextRole::bodyMedium, true);
    WidgetStyle::setVisible(m_more, left > 0);

    m_language = language;
    // A list of its own, sized to what shows: a shrinking answer gives the large one's memory back.
    m_wanted = QList<KitchenTicket>(tickets.cbegin(), tickets.cbegin() + listed);
    showHeld(rebuildAll);
}

// Works only from m_wanted, so it can run at any time after show(). The release of the hold asks
// for no rebuild, because it changes which cards are shown and not their language or theme.
void KitchenColumnView::showHeld(bool rebuildAll)
{
    QStringList wanted;
    wanted.reserve(m_wanted.size());
    for (const KitchenTicket& ticket : std::as_const(m_wanted))
        wanted.append(ticket.orderId);
    const BoardHold::Shown shown = m_hold->show(QStringLiteral("tickets"), wanted);
    // The same ids in the same order mean that nothing is kept back, so the wanted tickets go to
    // the list as they are and none is marked as gone.
    if (shown.keys == wanted) {
        m_list->setTickets(m_wanted, {}, rebuildAll);
        return;
    }
    // A ticket that left the column shows as it was.
    const auto orderOf = [](const KitchenTicket& ticket) { return ticket.orderId; };
    // The list's present tickets are read before they are replaced, since a ticket missing from
    // m_wanted can only be found there. With A, B and C on screen and B finished, m_wanted holds A
    // and C; if the hold keeps B in its place, its data comes from the list.
    m_list->setTickets(BoardHold::itemsShown(shown, m_wanted, m_list->tickets(), orderOf), shown.gone, rebuildAll);
}

QList<TicketCard*> KitchenColumnView::cards() const
{
    return m_list->cards();
}

void KitchenColumnView::updateWaits()
{
    m_list->updateWaits();
}

} // namespace velmora
