#pragma once

#include "velmora_restaurant/orders/domain/order.h"

#include <QWidget>

#include <functional>

class QLabel;

namespace velmora {

// One past order of the history: an icon of its final status, "Order #" and its number, the
// status, type and placing time, and its total. Tapping it runs `onOpen`.
class HistoryTile : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(HistoryTile)

public:
    // Test key: keyPrefix + the order id.
    static constexpr const char* keyPrefix = "history-order-";

    HistoryTile(const Order& order, const QString& languageCode, std::function<void()> onOpen,
                QWidget* parent = nullptr);

    QString titleText() const;
    QString detailText() const;
    QString totalText() const;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::function<void()> m_onOpen;
    QLabel* m_icon{nullptr};
    QLabel* m_title{nullptr};
    QLabel* m_detail{nullptr};
    QLabel* m_total{nullptr};
    QString m_detailFull;
};

} // namespace velmora
