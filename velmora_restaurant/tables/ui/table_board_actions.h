#pragma once

#include <QString>

class QWidget;

namespace velmora {

class TableBoardController;

// The board's actions that ask or tell the user something, started from a table's card. Each runs
// on its own (nobody waits for it); a refusal shows "Could not do that" only while `card` is
// still on screen.

// Asks the preparation minutes, then accepts the customer's order; `heading` names the order in the
// dialog's title.
void acceptTableOrder(QWidget* card, TableBoardController& board, const QString& orderId, const QString& language,
                      const QString& heading);
// Asks the reason, then rejects the customer's order.
void rejectTableOrder(QWidget* card, TableBoardController& board, const QString& orderId, const QString& language,
                      const QString& heading);
// Marks a staff order ready; a refusal shows nothing (the card keeps its state until a poll).
void markTableOrderReady(QWidget* card, TableBoardController& board, const QString& orderId);
// Marks a guest's call ("WAITER" or "BILL") handled.
void handleTableCall(QWidget* card, TableBoardController& board, const QString& tableId, const QString& kind,
                     const QString& language);

} // namespace velmora
