#pragma once

#include "velmora_foundation/core/tasks/next_turn.h"
#include "velmora_restaurant/tables/domain/dine_table.h"

#include <QHash>
#include <QList>
#include <QScrollArea>
#include <QString>

#include <optional>

class QLabel;

namespace velmora {

class TableCard;

// The cards of the shown tables in as many columns as fit (no card wider than the layout's widest),
// 108 px high and 12 px apart, scrolling; the no-tables text when none is shown. Cards are kept
// across rebuilds and only changed where their table changed.
class TablesGrid : public QScrollArea
{
    Q_OBJECT
    Q_DISABLE_COPY(TablesGrid)

public:
    // Cards made in one turn of the event loop; more tables wait for the next turns.
    static constexpr int cardsPerTurn = 16;
    static constexpr int spacing = 12;
    static constexpr int wideCardMax = 160;
    static constexpr int narrowCardMax = 190;

    explicit TablesGrid(QWidget* parent = nullptr);

    // The columns for a width: ceil((W + 12) / (L + 12)), from 1 to 1000.
    static int columnsFor(int width, int cardMax);

    // `selectedId` is marked only in the wide layout.
    void show(const QList<DineTable>& tables, const std::optional<QString>& selectedId, bool wide,
              const QString& language);

signals:
    void tapped(const QString& tableId);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fill();
    void nextTurn();
    void place();

    QWidget* m_content{nullptr};
    QLabel* m_empty{nullptr};
    QList<TableCard*> m_cards;
    bool m_wide{true};
    // What the grid was last asked to show, for the cards still to make.
    QList<DineTable> m_tables;
    std::optional<QString> m_selectedId;
    QString m_language;
    int m_madeThisTurn{0};
    NextTurn m_nextTurn{this, [this] { nextTurn(); }};
};

} // namespace velmora
