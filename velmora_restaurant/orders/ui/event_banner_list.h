#pragma once

#include "velmora_restaurant/orders/domain/alert_event.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <utility>

class QLabel;

namespace velmora {

class BoardHold;
class OrdersController;

// The order events of the controller as banners, one under the other: the most recent few, and a
// line counting the others ("+N more", key "events-more"), so that events gathered while nobody
// looked never push the page out of the window. Banners are made again only when the events or
// the language change. A missed order with a fine offers its Details, which ask for the fines page.
class EventBannerList : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(EventBannerList)

public:
    static constexpr int shownAtMost = 3;

    // `orders` must outlive the list.
    explicit EventBannerList(OrdersController& orders, QWidget* parent = nullptr);

    // Shows these events (oldest first) in `language`; hides itself when there are none.
    void set(const QString& language, const QList<AlertEvent>& events);
    // The same on the board, held by `hold` while the pointer is over it: the banners shown stay in
    // their places (those whose event went faded, taking no press) and new events wait.
    void set(const QString& language, const QList<AlertEvent>& events, BoardHold& hold);
    // The theme changed: the next set() makes the banners again.
    void restyle() { m_language.clear(); }

    // The "+N more" text, N the events not shown.
    static QString moreText(QStringView language, qsizetype hidden);
    // What tells one event from the others: its kind and its order.
    static QString keyOf(const AlertEvent& event);

Q_SIGNALS:
    // "Details" of a missed order's fine was pressed: the fines page is to open.
    void fineDetailsRequested();

private:
    OrdersController& m_orders;
    QList<AlertEvent> m_events;
    // The banners shown, by the key of their event.
    QList<std::pair<QString, QWidget*>> m_banners;
    QString m_language;
    bool m_built{false};
};

} // namespace velmora
