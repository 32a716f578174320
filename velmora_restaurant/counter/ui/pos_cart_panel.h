#pragma once

#include "velmora_restaurant/menu/domain/cart_line.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class QBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace velmora {

class PosCartLineRow;
class PosController;

// The cart of the counter page: the title (or the tab being added to, with "Cancel adding"), the
// order type with the table number or call-out name, the lines (a tab's earlier lines first), the
// note, the totals, and the buttons: Discount, Rush, Hold, Clear, send and pay. It edits the cart
// through the counter; sending, paying, holding and the discount are the page's, asked for by
// signal. The typed fields follow the cart only where the two differ once trimmed, so spaces being
// typed stay.
//
// Test keys: "pos-cart-title", "pos-cancel-tab", "pos-type-table", "pos-type-pickup", "pos-table",
// "pos-guest", "pos-cart-empty", "pos-tab-line", "pos-line-" + index, "pos-note", "pos-subtotal",
// "pos-discount-amount", "pos-total", "pos-discount", "pos-rush", "pos-hold", "pos-clear",
// "pos-send", "pos-pay".
class PosCartPanel : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(PosCartPanel)

public:
    static constexpr int width = 400;

    // What the page decides about the buttons.
    struct Inputs
    {
        bool canTakePayment{true};
        // A send (with or without payment) waits for its answer: both buttons are off.
        bool sending{false};
        // A hold waits for its answer.
        bool holding{false};
    };

    // `controller` must outlive the panel.
    explicit PosCartPanel(PosController& controller, QWidget* parent = nullptr);

    void rebuild(const QString& language, const Inputs& inputs);

    // Shows a short result of the counter ("Sent", saved for later, refused) in the window of
    // `context`, keyed "pos-snack": over the totals of the cart panel shown there, just above its
    // actions (over the empty cart once it was sent), where it covers nothing a finger may press;
    // without a panel (a narrow page), near the top of the window.
    static void showNotice(QWidget* context, const QString& text);

Q_SIGNALS:
    void sendRequested(bool thenPay);
    void holdRequested();
    void discountRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Where a notice covers nothing a finger may press, in the panel's coordinates.
    QRect noticeArea() const;
    // The order type's chips beside the title, or under it when the two do not fit on one line.
    void placeTypes();
    void rebuildLines(const QString& language);
    // Scrolls the lines to the one last added or changed.
    void revealLine();
    // A row at the end of the lines, hidden until a line fills it.
    PosCartLineRow* addRow();
    void addSpareRow();

    PosController& m_controller;
    QBoxLayout* m_header{nullptr};
    QLabel* m_title{nullptr};
    QPushButton* m_cancelTab{nullptr};
    QWidget* m_typeRow{nullptr};
    QPushButton* m_typeTable{nullptr};
    QPushButton* m_typePickup{nullptr};
    QLineEdit* m_table{nullptr};
    QLineEdit* m_guest{nullptr};
    QLabel* m_empty{nullptr};
    QScrollArea* m_scroll{nullptr};
    QVBoxLayout* m_lineColumn{nullptr};
    QList<QLabel*> m_tabLines;
    QWidget* m_tabDivider{nullptr};
    QList<PosCartLineRow*> m_rows;
    bool m_spareAsked{false};
    // The lines as the rows last showed them, and the row to keep in view.
    QList<CartLine> m_shownLines;
    QPointer<QWidget> m_reveal;
    QWidget* m_footer{nullptr};
    QWidget* m_actions{nullptr};
    QLineEdit* m_note{nullptr};
    QLabel* m_subtotalLabel{nullptr};
    QLabel* m_subtotal{nullptr};
    QLabel* m_discountLabel{nullptr};
    QLabel* m_discountAmount{nullptr};
    QLabel* m_totalLabel{nullptr};
    QLabel* m_total{nullptr};
    QPushButton* m_discount{nullptr};
    QPushButton* m_rush{nullptr};
    QPushButton* m_hold{nullptr};
    QPushButton* m_clear{nullptr};
    QPushButton* m_send{nullptr};
    QPushButton* m_pay{nullptr};
};

} // namespace velmora
