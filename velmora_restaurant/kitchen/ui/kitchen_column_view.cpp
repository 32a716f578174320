#include "velmora_restaurant/kitchen/ui/kitchen_column_view.h"

#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/kitchen/l10n/kitchen_strings.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMultiHash>
#include <QScrollArea>
#include <QVBoxLayout>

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
    titleRow->addWidget(m_title, 1);
    titleRow->addWidget(m_count);
    column->addWidget(m_titleRow);

    m_list = scrollingList(this, column);
    m_list->setSpacing(12);
    m_list->addStretch(1);
}

QVBoxLayout* KitchenColumnView::scrollingList(QWidget* owner, QBoxLayout* into)
{
    auto* scroll = new QScrollArea(owner);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* holder = new QWidget(scroll);
    auto* list = new QVBoxLayout(holder);
    list->setContentsMargins(0, 0, 0, 0);
    scroll->setWidget(holder);
    into->addWidget(scroll, 1);
    return list;
}

void KitchenColumnView::setTitleShown(bool shown)
{
    WidgetStyle::setVisible(m_titleRow, shown);
}

void KitchenColumnView::show(const QList<KitchenTicket>& tickets, const QString& title, const KitchenStrings& strings,
                             bool rebuildAll)
{
    const VmColors& colors = vm(this);
    const QString& language = strings.languageCode();
    WidgetStyle::setText(m_title, title);
    WidgetStyle::setTextStyle(m_title, colors.text, language, VmTextRole::titleMedium, true);
    WidgetStyle::setText(m_count, ltrIsolate(QString::number(tickets.size())));
    m_count->setFont(WidgetStyle::font(language, VmTextRole::labelLarge, QFont::Bold));
    m_count->setStyleSheet(
        QStringLiteral("QLabel { background: %1; color: %2; border-radius: 11px; padding: 2px 10px; }")
            .arg(colors.brand.name(), colors.navy.name()));

    m_tickets = tickets;
    m_language = language;
    fill(rebuildAll);
}

void KitchenColumnView::fill(bool rebuildAll)
{
    // The cards shown, by order, taken back in the list's order: a ticket that still shows the same
    // keeps its card, any other card goes.
    QMultiHash<QString, TicketCard*> shown;
    shown.reserve(m_slots.size());
    for (auto card = m_slots.crbegin(); card != m_slots.crend(); ++card) {
        if (*card)
            shown.insert((*card)->ticket().orderId, *card);
    }
    m_slots = QList<TicketCard*>(m_tickets.size(), nullptr);
    for (qsizetype i = 0; i < m_tickets.size(); ++i) {
        const KitchenTicket& ticket = m_tickets.at(i);
        TicketCard* card = shown.take(ticket.orderId);
        if (!card)
            continue;
        if (rebuildAll || !card->ticket().sameApartFromWait(ticket)) {
            delete card;
            continue;
        }
        card->takeWaitOf(ticket);
        m_slots[i] = card;
    }
    // A deleted card leaves the list with it.
    qDeleteAll(shown);

    // The cards kept, in the tickets' order; only those out of their place move.
    int place = 0;
    for (TicketCard* card : std::as_const(m_slots)) {
        if (!card)
            continue;
        const QLayoutItem* item = m_list->itemAt(place);
        if (!item || item->widget() != card) {
            m_list->removeWidget(card);
            m_list->insertWidget(place, card);
        }
        ++place;
    }
    m_madeUpTo = 0;
    makeMissing();
}

void KitchenColumnView::makeMissing()
{
    const KitchenStrings strings(m_language);
    QWidget* holder = m_list->parentWidget();
    bool made = false;
    qsizetype i = m_madeUpTo;
    int place = static_cast<int>(m_madeUpTo);
    for (; i < m_slots.size(); ++i) {
        if (m_slots.at(i)) {
            ++place;
            continue;
        }
        if (m_madeThisTurn >= cardsPerTurn)
            break;
        auto* card = new TicketCard(m_tickets.at(i), m_controller, strings, m_guard, m_canAct, holder);
        m_list->insertWidget(place++, card);
        m_slots[i] = card;
        ++m_madeThisTurn;
        made = true;
    }
    m_madeUpTo = i;
    // The next turn gives a new share, and makes the rest.
    if (made || m_madeUpTo < m_slots.size())
        m_nextTurn.schedule();
}

void KitchenColumnView::nextTurn()
{
    m_madeThisTurn = 0;
    if (m_madeUpTo < m_slots.size())
        makeMissing();
}

QList<TicketCard*> KitchenColumnView::cards() const
{
    QList<TicketCard*> made;
    for (TicketCard* card : m_slots) {
        if (card)
            made.append(card);
    }
    return made;
}

void KitchenColumnView::updateWaits()
{
    for (TicketCard* card : std::as_const(m_slots)) {
        if (card)
            card->updateWait();
    }
}

} // namespace velmora
