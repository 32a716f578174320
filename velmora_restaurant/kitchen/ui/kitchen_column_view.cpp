#include "velmora_restaurant/kitchen/ui/kitchen_column_view.h"

#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/counter/l10n/pos_strings.h"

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

void KitchenColumnView::show(const QList<KitchenTicket>& tickets, const QString& title, const PosStrings& strings,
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
    // Cards of unchanged tickets stay; the others are made again, a few per turn.
    const PosStrings strings(m_language);
    QHash<QString, TicketCard*> kept;
    for (TicketCard* card : std::as_const(m_cards))
        kept.insert(card->ticket().orderId, card);
    QList<TicketCard*> wanted;
    bool made = false;
    int budget = std::max(0, cardsPerTurn - m_madeThisTurn);
    bool more = false;
    QWidget* holder = m_list->parentWidget();
    for (const KitchenTicket& ticket : std::as_const(m_tickets)) {
        TicketCard* card = kept.take(ticket.orderId);
        if (card && (rebuildAll || !(card->ticket() == ticket))) {
            delete card;
            card = nullptr;
        }
        if (card) {
            card->updateWait();
        } else if (budget == 0) {
            more = true;
            continue;
        } else {
            card = new TicketCard(ticket, m_controller, strings, m_guard, m_canAct, holder);
            --budget;
            ++m_madeThisTurn;
            made = true;
        }
        wanted.append(card);
    }
    qDeleteAll(kept);
    if (made || wanted != m_cards) {
        // Re-laid in the new order; the stretch stays last.
        for (TicketCard* card : std::as_const(wanted))
            m_list->removeWidget(card);
        for (qsizetype i = 0; i < wanted.size(); ++i)
            m_list->insertWidget(static_cast<int>(i), wanted[i]);
        m_cards = wanted;
    }
    if (made || more)
        m_nextTurn.schedule();
}

void KitchenColumnView::nextTurn()
{
    m_madeThisTurn = 0;
    if (m_cards.size() < m_tickets.size())
        fill(false);
}

void KitchenColumnView::updateWaits()
{
    for (TicketCard* card : std::as_const(m_cards))
        card->updateWait();
}

} // namespace velmora
