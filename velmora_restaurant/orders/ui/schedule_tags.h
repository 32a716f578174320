#pragma once

#include <QDateTime>
#include <QString>
#include <QWidget>

namespace velmora {

class OrderTag;
struct Order;

// The tags of an order placed for a later time ("Scheduled: 19:30") and of an order the platform
// accepted by itself, wrapping onto further lines; hidden when neither applies.
class ScheduleTags : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(ScheduleTags)

public:
    // The fixed red of the scheduled tag.
    static constexpr QRgb scheduledColor = 0xFFD93A2B;

    explicit ScheduleTags(QWidget* parent = nullptr);

    // `now` tells whether the scheduled time is today's (clock time alone) or another day's.
    void setOrder(const Order& order, const QString& language, const QDateTime& now);
    // The texts shown, in order.
    QStringList texts() const;

private:
    OrderTag* m_scheduled{nullptr};
    OrderTag* m_auto{nullptr};
};

} // namespace velmora
