#pragma once

#include "velmora_restaurant/orders/domain/alert_event.h"

#include <QList>
#include <QString>
#include <QWidget>

class QLabel;

namespace velmora {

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
    // The theme changed: the next set() makes the banners again.
    void restyle() { m_language.clear(); }

    // The "+N more" text, N the events not shown.
    static QString moreText(QStringView language, qsizetype hidden);

Q_SIGNALS:
    // "Details" of a missed order's fine was pressed: the fines page is to open.
    void fineDetailsRequested();

private:
    OrdersController& m_orders;
    QList<AlertEvent> m_events;
    QString m_language;
    bool m_built{false};
};

} // namespace velmora
