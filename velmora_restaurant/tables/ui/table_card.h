#pragma once

#include "velmora_restaurant/tables/domain/dine_table.h"

#include <QString>
#include <QWidget>

class QLabel;

namespace velmora {

// One table of the grid: its label and state on top, what the state tells below (seats, the
// guests' total and minutes, or the reservation), a bell while a guest calls the waiter. The
// colours follow the state; a reserved table has a dashed outline, and the selected one a thicker
// border. The whole card is one element for assistive technology, and a tap selects the table.
class TableCard : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(TableCard)

public:
    static constexpr int height = 108;
    static constexpr qreal radius = 16;
    // The dashes of a reserved table's outline, in pixels.
    static constexpr qreal dash = 8;
    static constexpr qreal gap = 6;

    explicit TableCard(QWidget* parent = nullptr);

    // Shows the table; only the wide layout marks the selected card.
    void setTable(const DineTable& table, bool selected, const QString& language);
    const DineTable& table() const { return m_table; }
    qreal borderWidth() const { return m_selected ? 3 : 2; }

    // The state's name and the text under the label, as the card shows them.
    static QString stateText(const DineTable& table, const QString& language);
    static QString detailText(const DineTable& table, const QString& language);

signals:
    void tapped(const QString& tableId);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    DineTable m_table;
    bool m_selected{false};
    QLabel* m_label{nullptr};
    QLabel* m_state{nullptr};
    QLabel* m_detail{nullptr};
    QLabel* m_bell{nullptr};
};

} // namespace velmora
