/*
 * Starts a table card's actions as coroutines that can carry on after the calling function has
 * returned. Accepting and rejecting go through an OrderAnswerFlow, built from the board's answers
 * and the card's question dialogs; marking ready and handling a call go straight to the board.
 * Apart from marking ready, the results end in tellRefused(), which shows a snack on the card. The
 * coroutines take their arguments by value and hold the card or the board through a QPointer,
 * because what they were started from may be gone when they resume.
 */
#include "velmora_restaurant/tables/ui/table_board_actions.h"

#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/ui/top_snack.h"
#include "velmora_restaurant/orders/state/order_answer_flow.h"
#include "velmora_restaurant/orders/ui/answer_dialogs.h"
#include "velmora_restaurant/tables/domain/tables_log_tag.h"
#include "velmora_restaurant/tables/l10n/table_board_strings.h"
#include "velmora_restaurant/tables/state/table_board_controller.h"

#include <QPointer>
#include <QWidget>

namespace velmora {

namespace {

void tellRefused(const QPointer<QWidget>& card, bool done, const QString& language)
{
    // The card may have been deleted or hidden during the wait. A deleted one reads as null here,
    // and a hidden one gets no snack.
    if (!done && card && card->isVisible())
        showTopSnack(card, TableBoardStrings(language)(u"tb_act_failed"));
}

QCoro::Task<> tellWhenRefused(QPointer<QWidget> card, QCoro::Task<OrderAnswerFlow::Outcome> answering, QString language)
{
    const OrderAnswerFlow::Outcome outcome = co_await std::move(answering);
    // An outcome other than refused counts as done and stays silent.
    tellRefused(card, outcome != OrderAnswerFlow::Outcome::refused, language);
}

OrderAnswerFlow answerFlowOf(QWidget* card, TableBoardController& board, const QString& language,
                             const QString& heading)
{
    return OrderAnswerFlow(OrderAnswerFlow::answersOf(board), answerQuestions(card, language, heading));
}

QCoro::Task<> readyFlow(QPointer<TableBoardController> board, QString orderId)
{
    if (!board)
        co_return;
    auto marking = board->markReady(orderId);
    co_await std::move(marking);
}

QCoro::Task<> callFlow(QPointer<QWidget> card, QPointer<TableBoardController> board, QString tableId, QString kind,
                       QString language)
{
    if (!board)
        co_return;
    // The board is used before the wait and not after it, so it is checked once, above; the card
    // is checked after the wait, in tellRefused().
    auto handling = board->handleRequest(tableId, kind);
    const bool done = co_await std::move(handling);
    tellRefused(card, done, language);
}

} // namespace

void acceptTableOrder(QWidget* card, TableBoardController& board, const QString& orderId, const QString& language,
                      const QString& heading)
{
    const OrderAnswerFlow flow = answerFlowOf(card, board, language, heading);
    launchTask(tellWhenRefused(card, flow.accept(orderId), language), kTablesLogTag, card);
}

void rejectTableOrder(QWidget* card, TableBoardController& board, const QString& orderId, const QString& language,
                      const QString& heading)
{
    const OrderAnswerFlow flow = answerFlowOf(card, board, language, heading);
    launchTask(tellWhenRefused(card, flow.reject(orderId), language), kTablesLogTag, card);
}

void markTableOrderReady(QWidget* card, TableBoardController& board, const QString& orderId)
{
    launchTask(readyFlow(&board, orderId), kTablesLogTag, card);
}

void handleTableCall(QWidget* card, TableBoardController& board, const QString& tableId, const QString& kind,
                     const QString& language)
{
    launchTask(callFlow(card, &board, tableId, kind, language), kTablesLogTag, card);
}

} // namespace velmora
