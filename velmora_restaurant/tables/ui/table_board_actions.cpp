#include "velmora_restaurant/tables/ui/table_board_actions.h"

#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_restaurant/counter/ui/pos_snack.h"
#include "velmora_restaurant/orders/ui/answer_dialogs.h"
#include "velmora_restaurant/tables/l10n/table_board_strings.h"
#include "velmora_restaurant/tables/state/table_board_controller.h"

#include <QPointer>
#include <QWidget>

namespace velmora {

namespace {

const QString kTableBoardActionsTag = QStringLiteral("[tables]");

void tellRefused(const QPointer<QWidget>& card, bool done, const QString& language)
{
    if (!done && card && card->isVisible())
        showPosSnack(card, TableBoardStrings(language)(u"tb_act_failed"));
}

QCoro::Task<> acceptFlow(QPointer<QWidget> card, QPointer<TableBoardController> board, QString orderId,
                         QString language, QString heading)
{
    auto asking = askPrepMinutes(card, language, heading);
    const std::optional<int> minutes = co_await std::move(asking);
    if (!minutes || !board)
        co_return;
    auto accepting = board->accept(orderId, *minutes);
    const bool done = co_await std::move(accepting);
    tellRefused(card, done, language);
}

QCoro::Task<> rejectFlow(QPointer<QWidget> card, QPointer<TableBoardController> board, QString orderId,
                         QString language, QString heading)
{
    auto asking = askRejectReason(card, language, heading);
    const std::optional<RejectChoice> choice = co_await std::move(asking);
    if (!choice || !board)
        co_return;
    auto rejecting = board->reject(orderId, *choice);
    const bool done = co_await std::move(rejecting);
    tellRefused(card, done, language);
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
    auto handling = board->handleRequest(tableId, kind);
    const bool done = co_await std::move(handling);
    tellRefused(card, done, language);
}

} // namespace

void acceptTableOrder(QWidget* card, TableBoardController& board, const QString& orderId, const QString& language,
                      const QString& heading)
{
    launchTask(acceptFlow(card, &board, orderId, language, heading), kTableBoardActionsTag, card);
}

void rejectTableOrder(QWidget* card, TableBoardController& board, const QString& orderId, const QString& language,
                      const QString& heading)
{
    launchTask(rejectFlow(card, &board, orderId, language, heading), kTableBoardActionsTag, card);
}

void markTableOrderReady(QWidget* card, TableBoardController& board, const QString& orderId)
{
    launchTask(readyFlow(&board, orderId), kTableBoardActionsTag, card);
}

void handleTableCall(QWidget* card, TableBoardController& board, const QString& tableId, const QString& kind,
                     const QString& language)
{
    launchTask(callFlow(card, &board, tableId, kind, language), kTableBoardActionsTag, card);
}

} // namespace velmora
