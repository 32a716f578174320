#pragma once

#include "velmora_restaurant/orders/domain/order.h"
#include "velmora_restaurant/orders/domain/order_codes.h"
#include "velmora_restaurant/orders/ui/order_card.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <functional>

class QHBoxLayout;
class QLabel;
class QVBoxLayout;

namespace velmora {

// The cards of the board by order id, kept across rebuilds: a kept card is handed the poll's
// version of its order and changes only what differs, so a poll that changes one order changes
// one card.
class OrderCardCache
{
public:
    using Factory = std::function<OrderCard*(const Order& order, OrderCard::Options options, QWidget* parent)>;

    explicit OrderCardCache(Factory factory) : m_factory(std::move(factory)) {}

    // The card of `order`, made or brought up to date, and marked as used by this rebuild.
    OrderCard* card(const Order& order, OrderCard::Options options, QWidget* parent);
    // The card of `order` brought up to date when there is one; none is made.
    OrderCard* update(const Order& order, OrderCard::Options options);
    // Deletes the cards no rebuild used since the last sweep.
    void sweep();
    // Deletes every card.
    void clear();
    qsizetype size() const { return m_entries.size(); }

private:
    struct Entry
    {
        QPointer<OrderCard> card;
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

    // Shows `cards` (already built for this section, in order) under the header; `count` is the
    // number of orders in the section, of which `cards` may be the first ones only.
    void set(const Look& look, const QList<QWidget*>& cards, qsizetype count);
    // Shows `cards` below the ones shown.
    void addCards(const QList<QWidget*>& cards);

    // Lays out now what waits to be laid out, in the section and around it.
    static void settleLayout();

    // The colours of the theme changed: the next set() makes everything again.
    void restyle() { m_extrasFor.clear(); }

    static QString title(QStringView language, OrderStatus status);
    static QString emptyText(QStringView language, OrderStatus status);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuildExtras(const Look& look);
    void fitTitle();
    void placeCards(const QList<QWidget*>& cards, bool replace);

    OrderStatus m_status;
    QHBoxLayout* m_header{nullptr};
    QLabel* m_title{nullptr};
    QLabel* m_count{nullptr};
    QWidget* m_extras{nullptr};
    QWidget* m_soundLine{nullptr};
    QVBoxLayout* m_cards{nullptr};
    QLabel* m_empty{nullptr};
    // What the Stop chip and the sound status were last made for.
    QString m_extrasFor;
    QString m_fullTitle;
};

} // namespace velmora
