#pragma once

#include "velmora_restaurant/domain/order.h"
#include "velmora_restaurant/domain/order_codes.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <functional>

class QHBoxLayout;
class QLabel;
class QVBoxLayout;

namespace velmora {

// The cards of the board by order id, kept across rebuilds: a card is built again only when its
// order, its busy state or the way it is shown changed, so a poll that changes one order rebuilds
// one card.
class OrderCardCache
{
public:
    using Factory = std::function<QWidget*(const Order& order, bool compact, QWidget* parent)>;

    explicit OrderCardCache(Factory factory) : m_factory(std::move(factory)) {}

    // The card of `order` shown with `look` (anything else that changes how the card looks: busy
    // state, language, compact form, totals shown). Marks it as used by this rebuild.
    QWidget* card(const Order& order, const QString& look, bool compact, QWidget* parent);
    // Deletes the cards no rebuild used since the last sweep.
    void sweep();
    // Forgets every card (they are deleted).
    void clear();

private:
    struct Entry
    {
        Order order;
        QString look;
        bool compact{false};
        QPointer<QWidget> widget;
        bool used{false};
    };

    Factory m_factory;
    QHash<QString, Entry> m_entries;
};

// One status section of the board: the header row (title "section-" + status code, the count pill
// "section-count-" + status code, the Stop chip and the sound status when given), the sound status
// on its own line where it belongs, then the cards or the empty text ("empty-" + status code).
class OrdersSection : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(OrdersSection)

public:
    struct Look
    {
        QString language;
        bool compact{false};
        // Some new order still rings.
        bool pending{false};
        bool soundEnabled{true};
        std::function<void()> onStop;
        std::function<void()> onEnableSound;
        std::function<void()> onTestSound;
    };

    explicit OrdersSection(OrderStatus status, QWidget* parent = nullptr);

    // Shows `cards` (already built for this section, in order) under the header.
    void set(const Look& look, const QList<QWidget*>& cards);

    static QString title(QStringView language, OrderStatus status);
    static QString emptyText(QStringView language, OrderStatus status);

private:
    OrderStatus m_status;
    QHBoxLayout* m_header{nullptr};
    QLabel* m_title{nullptr};
    QLabel* m_count{nullptr};
    QWidget* m_extras{nullptr};
    QWidget* m_soundLine{nullptr};
    QVBoxLayout* m_cards{nullptr};
    QLabel* m_empty{nullptr};
};

} // namespace velmora
