// Poll benchmark (not a test): one order poll of 100 orders as the controller handles it, from the
// answer's bytes to the new-order tracker and the order events. Prints the median and the slowest
// of many polls. Goal: under 2 ms per poll, so polling every 5 s costs nothing measurable.
#include "tests/restaurant/orders/orders/order_poll_fixture.h"
#include "velmora_restaurant/orders/domain/order.h"
#include "velmora_restaurant/orders/data/alert_memory.h"
#include "velmora_restaurant/orders/state/new_order_tracker.h"
#include "velmora_restaurant/orders/state/order_event_detector.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTextStream>

#include <algorithm>

namespace {

using namespace velmora;

class BenchMemory final : public AlertMemory
{
public:
    bool contains(const QString& orderId) const override { return m_entries.contains(orderId); }
    bool isMuted(const QString& orderId) const override { return m_entries.value(orderId); }
    void markNotified(const QString& orderId) override { m_entries.insert(orderId, m_entries.value(orderId)); }
    void mute(const QString& orderId) override { m_entries.insert(orderId, true); }

private:
    QHash<QString, bool> m_entries;
};

struct PollResult
{
    qsizetype fresh = 0;
    qsizetype events = 0;
};

PollResult handlePoll(const QByteArray& body, const QDateTime& now, NewOrderTracker& tracker,
                      OrderEventDetector& detector)
{
    const QJsonArray answer = QJsonDocument::fromJson(body).array();
    QList<Order> orders;
    orders.reserve(answer.size());
    for (const QJsonValue& value : answer)
        orders.append(Order::fromJson(value.toObject()));
    QList<Order> placed;
    for (const Order& order : orders) {
        if (order.status == OrderStatus::placed)
            placed.append(order);
    }
    PollResult result;
    result.fresh = tracker.update(placed, now).size();
    result.events = detector.examine(orders, now).size();
    return result;
}

double medianOf(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QByteArray body = QJsonDocument(test::demoOrderPoll(now, 100)).toJson(QJsonDocument::Compact);

    constexpr int kRuns = 300;
    QList<double> first;
    QList<double> steady;
    qsizetype checksum = 0;
    for (int run = 0; run < kRuns; ++run) {
        BenchMemory memory;
        NewOrderTracker tracker(memory);
        OrderEventDetector detector;
        QElapsedTimer timer;
        timer.start();
        PollResult r = handlePoll(body, now, tracker, detector);
        first.append(timer.nsecsElapsed() / 1e6);
        timer.restart();
        // The next poll, 5 s later, with the same answer: what every poll costs in the steady state.
        r = handlePoll(body, now.addSecs(5), tracker, detector);
        steady.append(timer.nsecsElapsed() / 1e6);
        checksum += r.fresh + r.events;
    }
    QTextStream out(stdout);
    out << "poll of 100 orders (" << body.size() << " bytes), median of " << kRuns << " runs\n";
    out << "  first poll:  " << QString::number(medianOf(first), 'f', 3) << " ms (slowest "
        << QString::number(*std::max_element(first.begin(), first.end()), 'f', 3) << " ms)\n";
    out << "  later polls: " << QString::number(medianOf(steady), 'f', 3) << " ms (slowest "
        << QString::number(*std::max_element(steady.begin(), steady.end()), 'f', 3) << " ms)\n";
    out << "  (checksum " << checksum << ")\n";
    return 0;
}
