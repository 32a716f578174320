#pragma once

#include "velmora_restaurant/tables/domain/board_table.h"

#include <QColor>
#include <QSet>
#include <QString>
#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace velmora {

class TableBoardController;

// One table of the live board (key "tb-card-" + label): its state, the guests' calls and the
// orders running at it, and how many rows wait while the board is held (key "tb-waiting-" + label). Tapping its header
// opens the table's order. The card draws itself again only when what it shows changed, so a poll that changed one
// table redraws one card.
class BoardTableCard : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(BoardTableCard)

public:
    // Everything the card shows; equal inputs draw the same card.
    struct Input
    {
        BoardTable table;
        bool printOnly{false};
        bool mayMarkReady{false};
        bool mayHandleRequests{false};
        bool canRespond{false};
        // The ids of its orders that alert this user.
        QSet<QString> alerting;
        // The actions in flight that concern this table.
        QSet<QString> busy;
        // The bill's call shows (the table's status may ask for it while it waits for the hold).
        bool billCall{false};
        // Rows that no longer apply but stay while the board is held ("call-WAITER", "call-BILL",
        // order ids), faded and inert, and how many rows wait for the hold to end.
        QSet<QString> gone;
        qsizetype waiting{0};
        QString language;
        // The theme's surface colour: a theme change redraws.
        QRgb theme{0};

        bool operator==(const Input&) const = default;
    };

    BoardTableCard(TableBoardController& board, std::function<void(const QString& label)> onOpen,
                   QWidget* parent = nullptr);

    void set(Input input);
    const Input& input() const { return m_input; }
    // The height its wrapped texts need at its fixed width.
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    // A tap on the header opens the table's order.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();

    TableBoardController& m_board;
    std::function<void(const QString&)> m_onOpen;
    Input m_input;
    bool m_built{false};
    QWidget* m_content{nullptr};
    QWidget* m_header{nullptr};
    QVBoxLayout* m_column{nullptr};
    QColor m_fill;
    QColor m_border;
    int m_borderWidth{1};
};

} // namespace velmora
