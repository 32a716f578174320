#pragma once

#include "velmora_foundation/core/tasks/next_turn.h"
#include "velmora_restaurant/tables/ui/board_table_card.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QScrollArea;

namespace velmora {

class BoardHold;
class FlowLayout;
class LoadFrame;
class LocaleController;
class TableBoardController;

// The live table board: one card per table, flowing in reading order. Before the first board it
// shows progress, or the failure with a retry. It follows the board controller and redraws only the
// cards whose table changed. While the pointer holds the board (BoardHold) a table, a call or an
// order that comes waits, counted on its card, and one that went stays faded, so that no card grows
// or moves under the pointer; the changes of what stays show at once.
class TableOrdersBoard : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(TableOrdersBoard)

public:
    // Cards made in one turn of the event loop; more new tables wait for the next turns.
    static constexpr int cardsPerTurn = 12;
    struct Flags
    {
        // The user may mark staff orders ready (print-only kitchens).
        bool mayMarkReady{false};
        // The user may mark the guests' calls handled.
        bool mayHandleRequests{false};
    };

    // `board` and `locale` must outlive the view. `onOpenTable` gets a table's label.
    TableOrdersBoard(TableBoardController& board, const LocaleController* locale, Flags flags,
                     std::function<void(const QString& label)> onOpenTable, QWidget* parent = nullptr);

    void rebuild();
    // The card of a table, by its label; none when the board does not show it.
    BoardTableCard* card(const QString& label) const;
    // The cards' width for a window of that width.
    static int cardWidth(int windowWidth, int available);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void nextTurn();
    // The table as its card shows it while the board is held; fills the input's held rows.
    BoardTable heldTable(const BoardTable& table, BoardTableCard::Input& input);
    void layOutCards(const QStringList& order);
    void sizeCards();

    TableBoardController& m_board;
    const LocaleController* m_locale;
    Flags m_flags;
    std::function<void(const QString&)> m_onOpenTable;
    LoadFrame* m_frame{nullptr};
    QScrollArea* m_scroll{nullptr};
    QLabel* m_hint{nullptr};
    QLabel* m_none{nullptr};
    QWidget* m_cardsHolder{nullptr};
    FlowLayout* m_flow{nullptr};
    BoardHold* m_hold{nullptr};
    // By table id, and their ids in the order shown.
    QHash<QString, BoardTableCard*> m_cards;
    QStringList m_shown;
    int m_madeThisTurn{0};
    NextTurn m_nextTurn{this, [this] { nextTurn(); }};
};

} // namespace velmora
