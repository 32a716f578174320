/*
 * Renders the counter's cart as display text and passes it to the channel only when it differs
 * from the last text. The cart and the thank-you both go through publishSnapshot, which makes that
 * comparison. A single timer ends the thank-you: its timeout runs publishCurrent, which rebuilds
 * the cart from the controller and language that publish stored.
 */
#include "velmora_restaurant/counter/state/customer_display_publisher.h"

#include "velmora_restaurant/counter/state/pos_controller.h"

#include <utility>

namespace velmora {

CustomerDisplayPublisher::CustomerDisplayPublisher(ChannelFactory makeChannel, std::chrono::milliseconds paidPeriod,
                                                   QObject* parent)
    : QObject{parent}, m_makeChannel{std::move(makeChannel)}
{
    m_paidTimer.setSingleShot(true);
    m_paidTimer.setInterval(paidPeriod);
    connect(&m_paidTimer, &QTimer::timeout, this, &CustomerDisplayPublisher::publishCurrent);
}

CustomerDisplayPublisher::~CustomerDisplayPublisher()
{
    m_paidTimer.stop();
}

void CustomerDisplayPublisher::publish(const PosController& controller, const QString& language)
{
    m_controller = &controller;
    m_language = language;
    // Any change of the counter ends the thank-you at once; the timer's own publication would
    // only repeat this one.
    m_paidTimer.stop();
    publishSnapshot(DisplaySnapshot::ofCart(controller.cart(), m_restaurant, m_language));
}

void CustomerDisplayPublisher::publishPaid(qint64 changeMinor)
{
    m_paidTimer.stop();
    publishSnapshot(DisplaySnapshot::paid(m_restaurant, m_language, changeMinor));
    // Started even when publishSnapshot skipped an equal text, so a second payment with the same
    // change gets a full period.
    m_paidTimer.start();
}

DisplayChannel& CustomerDisplayPublisher::channel()
{
    if (!m_channel)
        m_channel = m_makeChannel();
    return *m_channel;
}

void CustomerDisplayPublisher::publishSnapshot(const DisplaySnapshot& snapshot)
{
    QString text = snapshot.toText();
    if (text == m_last)
        return;
    // Remembered before the hand-over, so a text the channel drops is not offered again until
    // another one has come between.
    m_last = std::move(text);
    channel().publish(m_last);
}

void CustomerDisplayPublisher::publishCurrent()
{
    // Null before the first publish or once the controller is destroyed; the empty cart then
    // stands in.
    if (m_controller)
        publishSnapshot(DisplaySnapshot::ofCart(m_controller->cart(), m_restaurant, m_language));
    else
        publishSnapshot(DisplaySnapshot::ofCart({}, m_restaurant, m_language));
}

} // namespace velmora
