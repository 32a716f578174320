#pragma once

#include "velmora_restaurant/orders/domain/order.h"
#include "velmora_foundation/core/api/shop_error.h"

#include <QList>
#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace velmora {

class OrdersApi;

// The order history of one restaurant: the filters (final statuses, a day range, an order number)
// and the pages loaded so far, thirty orders at a time. It lives as long as the restaurant's home
// and loads nothing by itself: the history screen asks for the first page each time it opens.
//
// Every filter change reloads the first page. Loads are numbered: only the answer of the latest
// one is stored and only that one clears `loading`, so a slow answer for an older filter never
// replaces the list of a newer one. A further page asked for under older filters is dropped too.
class HistoryController : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(HistoryController)

public:
    // `api` must outlive the controller.
    HistoryController(OrdersApi& api, QString orgId, QObject* parent = nullptr);
    ~HistoryController() override;

    const QString& orgId() const { return m_orgId; }
    // The search text as typed.
    const QString& query() const { return m_query; }
    // The chosen status filters, in the order they were chosen.
    const QList<OrderStatus>& statuses() const { return m_statuses; }
    // First and last day of the range, as yyyy-MM-dd.
    const std::optional<QString>& from() const { return m_from; }
    const std::optional<QString>& to() const { return m_to; }
    const QList<Order>& orders() const { return m_orders; }
    // The server's count of every order that matches the filters.
    int total() const { return m_total; }
    // A first-page load is running (or none has run yet).
    bool loading() const { return m_loading; }
    bool loadingMore() const { return m_loadingMore; }
    ShopError error() const { return m_error; }
    bool isDisposed() const { return m_disposed; }

    bool hasMore() const { return m_orders.size() < m_total; }
    // The query without surrounding white space as a whole decimal number (a sign allowed).
    std::optional<qint64> number() const;
    // A status, a day or a query (even one that is not a number) is in force.
    bool hasFilters() const;

    // Reloads the first page with the current filters.
    void load();
    // Appends the next page, when there is one and none is loading.
    void more();
    // Either day may be none; reloads.
    void setRange(std::optional<QString> from, std::optional<QString> to);
    // Adds the status when absent, removes it when present; reloads.
    void toggleStatus(OrderStatus status);
    // Stores the query; reloads.
    void search(const QString& query);
    // Drops every filter at once and reloads.
    void clearFilters();
    // Nobody is told anything afterwards; answers still on their way change nothing.
    void dispose();

Q_SIGNALS:
    void changed();

private:
    struct Filters
    {
        std::optional<QString> from;
        std::optional<QString> to;
        std::optional<qint64> number;
        QList<OrderStatus> statuses;
    };

    Filters filters() const;
    void notify();
    QCoro::Task<> runLoad(quint64 generation, Filters filters);
    QCoro::Task<> runMore(quint64 generation, Filters filters, int offset);

    OrdersApi& m_api;
    QString m_orgId;
    QString m_query;
    QList<OrderStatus> m_statuses;
    std::optional<QString> m_from;
    std::optional<QString> m_to;
    QList<Order> m_orders;
    int m_total{0};
    bool m_loading{true};
    bool m_loadingMore{false};
    ShopError m_error{ShopError::none};
    bool m_disposed{false};
    // The number of the latest first-page load; answers of earlier ones are dropped.
    quint64 m_generation{0};
};

} // namespace velmora
