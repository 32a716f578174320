#pragma once

#include "velmora_restaurant/menu/domain/cart_line.h"

#include <QString>
#include <QWidget>

class QLabel;
class QToolButton;

namespace velmora {

class PosController;

// One line of the counter's cart: the item's name, its size and options, its note, its amount, and
// the minus and plus buttons around its quantity (minus at 1 removes it; plus stops at 99). Test
// keys: "pos-line-name", "pos-line-details", "pos-line-note", "pos-line-amount", "pos-line-minus",
// "pos-line-qty", "pos-line-plus".
class PosCartLineRow : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(PosCartLineRow)

public:
    // `controller` must outlive the row.
    explicit PosCartLineRow(PosController& controller, QWidget* parent = nullptr);

    void set(const CartLine& line, const QString& language);
    const CartLine& line() const { return m_line; }

private:
    PosController& m_controller;
    CartLine m_line;
    QLabel* m_name{nullptr};
    QLabel* m_details{nullptr};
    QLabel* m_note{nullptr};
    QLabel* m_amount{nullptr};
    QToolButton* m_minus{nullptr};
    QLabel* m_quantity{nullptr};
    QToolButton* m_plus{nullptr};
};

} // namespace velmora
