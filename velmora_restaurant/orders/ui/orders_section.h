#pragma once

#include "velmora_foundation/ui/text_fit.h"
#include "velmora_restaurant/orders/domain/order.h"
#include "velmora_restaurant/orders/domain/order_codes.h"
#include "velmora_restaurant/orders/ui/order_card.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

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
    // The card of the order `id` as it is, when there is one, marked as used by this rebuild.
    OrderCard* keep(const QString& id);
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
// "section-count-" + status code, the orders that wait for the pointer to leave the board
// "section-waiting-" + status code, the Stop chip and the sound status when given), the sound
// status on its own line where it belongs, then the cards or the empty text ("empty-" + status
// code).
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
        // The pointer is over the board: the sound status stays where it is.
        bool held{false};
        std::function<void()> onStop;
        std::function<void()> onEnableSound;
        std::function<void()> onTestSound;
    };

    struct Counts
    {
        // The orders of the section: the count in the header.
        qsizetype orders{0};
        // The cards the section shows, of which `cards` in set() may be the first ones only.
        qsizetype shown{0};
        // The orders not shown yet while the pointer is over the board.
        qsizetype waiting{0};
    };

    explicit OrdersSection(OrderStatus status, QWidget* parent = nullptr);

    // Shows `cards` (already built for this section, in order) under the header. Cards new to a
    // section on screen come with showArrived().
    void set(const Look& look, const QList<QWidget*>& cards, Counts counts);
    // Shows `cards` below the ones shown; likewise.
    void addCards(const QList<QWidget*>& cards);
    // Shows the section again with the cards that arrived in it since the last call, when any
    // did: they wait with it, hidden. Shown one by one inside a visible section, each card would be
    // laid out alone at a makeshift width before the section places it. Whether any arrived: the
    // caller then settles the layouts once for every section it showed so (settleLayouts()).
    bool showArrived();

    // The colours of the theme changed: the next set() makes everything again.
    void restyle() { m_extrasFor.clear(); }

    static QString title(QStringView language, OrderStatus status);
    static QString emptyText(QStringView language, OrderStatus status);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuildExtras(const Look& look, bool soundOwnLine);
    void fitTitle();
    void placeCards(const QList<QWidget*>& cards, bool replace);
    // Whether the section shows exactly `cards`, in that order.
    bool shows(const QList<QWidget*>& cards) const;

    OrderStatus m_status;
    QHBoxLayout* m_header{nullptr};
    QLabel* m_title{nullptr};
    QLabel* m_count{nullptr};
    QLabel* m_waiting{nullptr};
    QWidget* m_extras{nullptr};
    QWidget* m_soundLine{nullptr};
    QVBoxLayout* m_cards{nullptr};
    QLabel* m_empty{nullptr};
    // Cards arrived while the section was on screen: it waits hidden until showArrived(), and
    // gives the focus back to what had it inside.
    bool m_arrived{false};
    QPointer<QWidget> m_focusBeforeArrival;
    // What the Stop chip and the sound status were last made for.
    QString m_extrasFor;
    // Where the sound status stands, once placed: on its own line, or in the header.
    std::optional<bool> m_soundOwnLine;
    QString m_fullTitle;
    // The whole title, and its first part where the room is short; the layout tries the section
    // at several widths and every rebuild of the board fits the title again.
    TextFit m_fullFit;
    TextFit m_briefFit;
};

} // namespace velmora
