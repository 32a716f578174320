#pragma once

#include "velmora_restaurant/counter/domain/display_snapshot.h"
#include "velmora_restaurant/counter/state/display_channel.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>

namespace velmora {

class PosController;

// The counter page's side of the customer display: turns the counter's cart into snapshots and
// publishes each one only when its text differs from the last one published, so the counter's
// many notifications (tab refreshes, replays, search typing) do not flood the channel. After a
// payment it shows the thank-you for a while, then the cart (or the welcome) again.
//
// The page owns one for as long as it is shown; a new page publishes again from scratch.
class CustomerDisplayPublisher : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(CustomerDisplayPublisher)

public:
    using ChannelFactory = std::function<std::unique_ptr<DisplayChannel>()>;

    // How long the thank-you stays unless the counter changes first.
    static constexpr std::chrono::milliseconds kPaidPeriod{std::chrono::seconds(8)};

    // The channel is made by `makeChannel` on first use.
    explicit CustomerDisplayPublisher(ChannelFactory makeChannel = createDisplayChannel,
                                      std::chrono::milliseconds paidPeriod = kPaidPeriod, QObject* parent = nullptr);
    ~CustomerDisplayPublisher() override;

    // The restaurant's display name, shown on the display from the next publication.
    void setRestaurant(const QString& name) { m_restaurant = name; }
    // Publishes the counter's cart in `language` ("ar", "fr", "en"): the cart, or the welcome when
    // it is empty. Run on every change of the controller; the publisher remembers both for the end
    // of the thank-you.
    void publish(const PosController& controller, const QString& language);
    // The thank-you with the change given back, for kPaidPeriod or until the counter changes.
    void publishPaid(qint64 changeMinor);

    // The channel, made now if it was not yet (the "Customer screen" button asks whether it
    // reaches a screen).
    DisplayChannel& channel();
    // The last text handed to the channel; empty before the first.
    const QString& lastPublished() const { return m_last; }
    bool paidShowing() const { return m_paidTimer.isActive(); }

private:
    // Hands `snapshot` over unless its text is the last one published.
    void publishSnapshot(const DisplaySnapshot& snapshot);
    // The current cart again, at the end of the thank-you.
    void publishCurrent();

    ChannelFactory m_makeChannel;
    std::unique_ptr<DisplayChannel> m_channel;
    QPointer<const PosController> m_controller;
    QString m_language{QStringLiteral("ar")};
    QString m_restaurant;
    QString m_last;
    QTimer m_paidTimer;
};

} // namespace velmora
