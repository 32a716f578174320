/*
 * Shows the controller's tables as cards and keeps them in step with it. A change of the board, a
 * new language or theme, the end of a hold and the follow-up turn of the event loop all lead to
 * rebuild(), which reads the whole state again and can therefore run at any time. It passes the
 * table ids through BoardHold, then updates, makes or deletes cards, which are kept by table id.
 * Making cards is spread over several turns, and the flow is laid out again only when the list of
 * ids shown changes.
 */
#include "velmora_restaurant/tables/ui/table_orders_board.h"

#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/board_hold.h"
#include "velmora_foundation/ui/fitted_scroll.h"
#include "velmora_foundation/ui/flow_layout.h"
#include "velmora_foundation/ui/follow_language_and_theme.h"
#include "velmora_foundation/ui/load_frame.h"
#include "velmora_foundation/ui/theme/vm_colors.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_foundation/ui/withdrawn_veil.h"
#include "velmora_restaurant/tables/domain/tables_log_tag.h"
#include "velmora_restaurant/tables/l10n/table_board_strings.h"
#include "velmora_restaurant/tables/state/table_board_controller.h"
#include "velmora_restaurant/tables/ui/board_table_card.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>

namespace velmora {

namespace {

constexpr int kGap = 12;

} // namespace

TableOrdersBoard::TableOrdersBoard(TableBoardController& board, const LocaleController* locale, Flags flags,
                                   std::function<void(const QString& label)> onOpenTable, QWidget* parent)
    : QWidget(parent), m_board(board), m_locale(locale), m_flags(flags), m_onOpenTable(std::move(onOpenTable))
{
    setObjectName(QStringLiteral("tb-board"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_frame = new LoadFrame({.messageSpacing = -1}, this);
    m_frame->setKeys(QString(), QStringLiteral("tb-failed"), QStringLiteral("tb-retry"));
    outer->addWidget(m_frame);
    // Shared by the retry button and the refresh key, so both start the same read.
    const auto refresh = [this] { launchTask(m_board.refresh(), kTablesLogTag, this); };
    connect(m_frame, &LoadFrame::buttonClicked, this, refresh);
    // A desktop has no pull to refresh: F5 reads the board again while it shows.
    auto* refreshKeys = new QShortcut(QKeySequence::Refresh, this);
    connect(refreshKeys, &QShortcut::activated, this, refresh);

    m_scroll = fittedScroll(m_frame, Qt::ScrollBarAsNeeded);
    m_scroll->setObjectName(QStringLiteral("tb-scroll"));
    auto* content = new QWidget(m_scroll);
    auto* column = new QVBoxLayout(content);
    // Room at the bottom for the floating navigation.
    column->setContentsMargins(16, 12, 16, 112);
    column->setSpacing(kGap);
    m_hint = WidgetStyle::label(content, "tb-tap");
    column->addWidget(m_hint);
    m_none = WidgetStyle::label(content, "tb-none");
    m_none->setAlignment(Qt::AlignCenter);
    column->addWidget(m_none);
    m_cardsHolder = new QWidget(content);
    m_flow = new FlowLayout(m_cardsHolder, kGap, kGap);
    m_flow->setRowAlignment(Qt::AlignTop);
    m_flow->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_cardsHolder);
    column->addStretch(1);
    m_scroll->setWidget(content);
    m_frame->setContent(m_scroll);

    // Made before the first rebuild(), which asks the hold what to show as soon as there is a
    // board.
    m_hold = new BoardHold(this);
    m_hold->watch(this);
    // After the leave is handled: the cards it went through may be among those that go.
    connect(m_hold, &BoardHold::released, this, &TableOrdersBoard::rebuild, Qt::QueuedConnection);
    connect(&m_board, &TableBoardController::changed, this, &TableOrdersBoard::rebuild);
    followLanguageAndTheme(this, m_locale, &TableOrdersBoard::rebuild);
    // Comes last because it uses the frame, the labels, the flow and the hold made above. The
    // controller may already have a board, in which case the first cards are made here.
    rebuild();
}

// From 620 pixels of window width a card is 320 wide; below that it takes the available width,
// kept within 260 to 360. A window of 400 with 368 available gives 360, and one with 248 available
// gives 260.
int TableOrdersBoard::cardWidth(int windowWidth, int available)
{
    const int wanted = windowWidth >= 620 ? 320 : available;
    return std::clamp(wanted, 260, 360);
}

// Searches the cards one by one, since they are kept by id and not by label. It compares the label
// each card was last given, so the faded card of a table that has left the board is still found
// while it is held.
BoardTableCard* TableOrdersBoard::card(const QString& label) const
{
    for (BoardTableCard* card : m_cards) {
        if (card->input().table.label == label)
            return card;
    }
    return nullptr;
}

void TableOrdersBoard::rebuild()
{
    // Without a locale controller the board is drawn in Arabic.
    const QString language = m_locale ? m_locale->locale() : QStringLiteral("ar");
    const TableBoardStrings t(language);
    const VmColors& colors = vm(this);
    const std::optional<TableBoard>& board = m_board.board();
    // Without a board there is nothing to compare, so cards and hold are left untouched and the
    // frame shows progress or the failure instead.
    if (!board) {
        if (m_board.loading())
            m_frame->showLoading();
        else
            m_frame->showMessage(t(u"tb_failed"), language, t(u"retry"));
        return;
    }
    m_frame->showContent();
    WidgetStyle::setText(m_hint, t(u"tb_tap"));
    WidgetStyle::setTextStyle(m_hint, colors.textMuted, language, VmTextRole::bodyMedium);
    m_none->setVisible(board->tables.isEmpty());
    WidgetStyle::setText(m_none, t(u"tb_none"));
    WidgetStyle::setTextStyle(m_none, colors.textMuted, language, VmTextRole::bodyMedium);

    // The ids of the orders that alert, and the actions in flight, per table.
    QHash<QString, QSet<QString>> alerting;
    for (const BoardEntry& entry : m_board.alerts())
        alerting[entry.table.id].insert(entry.order.orderId);
    const QSet<QString>& busy = m_board.busyKeys();

    // While the board is held a table that comes waits, one that went stays faded, and so do the
    // calls and orders of each table: nothing moves under the pointer (BoardHold).
    QStringList tableIds;
    // These pointers lead into the controller's own list, so they are used within this call and
    // never stored.
    QHash<QString, const BoardTable*> byId;
    for (const BoardTable& table : board->tables) {
        tableIds.append(table.id);
        byId.insert(table.id, &table);
    }
    // If A and B are shown while the board is held and the new board has A and C, the keys are A
    // and B: B has gone but keeps its place, and C waits for the release.
    const BoardHold::Shown tablesShown = m_hold->show(QStringLiteral("tables"), tableIds);
    QStringList order;
    QSet<QString> present;
    bool more = false;
    for (const QString& id : tablesShown.keys) {
        const BoardTable* now = byId.value(id);
        // An id without a table on the current board is one the hold keeps. It counts as present
        // so that the clean-up below spares its card, which keeps its last input. If no card was
        // ever made, there is nothing to fade and the id is skipped.
        if (!now) {
            // A table that went: its card as it was, if it had one.
            if (BoardTableCard* card = m_cards.value(id)) {
                present.insert(id);
                order.append(id);
                WithdrawnVeil::set(card, true);
            }
            continue;
        }
        present.insert(id);
        // Many new cards at once (the first board, a big room): those of this turn show now, the
        // others follow on the next turns of the event loop.
        if (!m_cards.contains(id) && m_madeThisTurn >= cardsPerTurn) {
            more = true;
            continue;
        }
        order.append(id);
        const BoardTable& table = *now;
        BoardTableCard::Input input;
        // Besides returning the table, this call fills billCall, gone and waiting in the same
        // input.
        input.table = heldTable(table, input);
        input.printOnly = board->printOnly;
        input.mayMarkReady = m_flags.mayMarkReady;
        input.mayHandleRequests = m_flags.mayHandleRequests;
        input.canRespond = m_board.canRespond();
        input.alerting = alerting.value(table.id);
        // Each card gets just the running actions of its own table, so an action at one table
        // leaves the input of the other cards as it was.
        if (!busy.isEmpty()) {
            for (const QString& kind : {QStringLiteral("WAITER"), QStringLiteral("BILL")}) {
                const QString key = TableBoardController::requestKey(table.id, kind);
                if (busy.contains(key))
                    input.busy.insert(key);
            }
            for (const BoardOrder& running : table.orders) {
                if (busy.contains(running.orderId))
                    input.busy.insert(running.orderId);
            }
        }
        input.language = language;
        input.theme = colors.surface.rgba();
        // For a new table this adds a null entry, which is filled through the reference. Nothing
        // may insert into or erase from m_cards while the reference is in use, as that could leave
        // it dangling.
        BoardTableCard*& card = m_cards[table.id];
        if (!card) {
            ++m_madeThisTurn;
            card = new BoardTableCard(m_board, m_onOpenTable, m_cardsHolder);
            // The 32 is the content's left and right margin, 16 each. A new card is sized here
            // because sizeCards() runs only on a resize.
            card->setFixedWidth(cardWidth(window()->width(), m_scroll->viewport()->width() - 32));
        }
        // Clears the fading of a table that went and came back during a hold.
        WithdrawnVeil::set(card, false);
        card->set(std::move(input));
    }
    // Deletes the cards of tables that are neither on the board nor held. Their ids are missing
    // from the new order too, so the flow is laid out again below.
    for (auto it = m_cards.begin(); it != m_cards.end();) {
        if (!present.contains(it.key())) {
            delete it.value();
            it = m_cards.erase(it);
        } else {
            ++it;
        }
    }
    if (order != m_shown)
        layOutCards(order);
    // Also scheduled when no table is left over, because nextTurn() must set the count back to
    // zero before later boards can make their full number of cards.
    if (more || m_madeThisTurn > 0)
        m_nextTurn.schedule();
}

// The two calls join the orders as rows of one list, under keys of their own, so the hold treats
// them alike. The list is named after the table id, which keeps the tables' rows apart from each
// other and from the list of tables.
BoardTable TableOrdersBoard::heldTable(const BoardTable& table, BoardTableCard::Input& input)
{
    const QString waiterCall = QStringLiteral("call-WAITER");
    const QString billCall = QStringLiteral("call-BILL");
    QStringList rows;
    if (table.waiterRequested)
        rows.append(waiterCall);
    if (table.status == TableStatus::billRequested)
        rows.append(billCall);
    for (const BoardOrder& order : table.orders)
        rows.append(order.orderId);
    const BoardHold::Shown shown = m_hold->show(QStringLiteral("table-") + table.id, rows);
    const BoardTableCard* before = m_cards.value(table.id);
    BoardTable held = table;
    // An order that has gone is no longer in the table, so its content comes from the card's
    // previous input. This must therefore run before the card gets its new input. A new card has
    // no earlier orders to offer.
    held.orders =
        BoardHold::itemsShown(shown, table.orders, before ? before->input().table.orders : QList<BoardOrder>(),
                              [](const BoardOrder& order) { return order.orderId; });
    // The calls follow the rows shown, not the table: one that ended stays while held, and a new
    // one waits. The bill call has a field of its own, as the table's status is passed on
    // unchanged.
    held.waiterRequested = shown.keys.contains(waiterCall);
    input.billCall = shown.keys.contains(billCall);
    input.gone = shown.gone;
    input.waiting = shown.waiting;
    return held;
}

// Opens a new allowance of cards and goes on while tables lack one. With 30 new tables the turns
// make 12, 12 and 6 cards; the call after that finds 30 cards for 30 tables and stops.
void TableOrdersBoard::nextTurn()
{
    m_madeThisTurn = 0;
    const std::optional<TableBoard>& board = m_board.board();
    if (board && m_cards.size() < board->tables.size())
        rebuild();
}

// Every id in the order must have a card, which rebuild() ensures by listing an id only with its
// card. Deleting a layout item does not delete its widget, so the cards survive being taken out
// and are added again in the new order.
void TableOrdersBoard::layOutCards(const QStringList& order)
{
    while (QLayoutItem* item = m_flow->takeAt(0))
        delete item;
    for (const QString& id : order) {
        BoardTableCard* card = m_cards.value(id);
        m_flow->addWidget(card);
        card->show();
    }
    m_shown = order;
}

// Applies the width rule used for new cards to all existing ones, faded cards included.
void TableOrdersBoard::sizeCards()
{
    const int width = cardWidth(window()->width(), m_scroll->viewport()->width() - 32);
    for (BoardTableCard* card : std::as_const(m_cards))
        card->setFixedWidth(width);
}

void TableOrdersBoard::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    sizeCards();
}

void TableOrdersBoard::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The places the flow worked out belong to the old direction, so it is told to compute them
    // again.
    if (event->type() == QEvent::LayoutDirectionChange)
        m_flow->invalidate();
}

} // namespace velmora
