// Poll benchmark (not a test): one order poll of 100 orders as the controller handles it, from the
// answer's bytes to the board, the new-order tracker and the order events. A changed answer is read
// and the board rebuilt; an unchanged one is told by its fingerprint and only examined for events that
// time alone raises. Prints the medians beside their goals (under 2 ms for a changed answer, next to
// nothing for an unchanged one, so polling every 5 s costs nothing measurable) and beside the figure
// of the way every poll was handled before, measured in the same run: the whole answer parsed and
// every order read, changed or not.
#include "tests/restaurant/orders/orders/order_poll_fixture.h"
#include "velmora_restaurant/orders/data/alert_memory.h"
#include "velmora_restaurant/orders/data/orders_api.h"
#include "velmora_restaurant/orders/domain/order.h"
#include "velmora_restaurant/orders/state/new_order_tracker.h"
#include "velmora_restaurant/orders/state/order_event_detector.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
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

// The controller's side of one poll, minus the network.
struct Poller
{
    BenchMemory memory;
    NewOrderTracker tracker{memory};
    OrderEventDetector detector;
    QByteArray fingerprint;
    QList<Order> answer;
    QList<Order> board;
    qsizetype checksum = 0;
    int decodes = 0;

    void poll(const QByteArray& body, const QDateTime& now)
    {
        OrdersApi::Poll read = OrdersApi::readPoll(body, fingerprint);
        const bool fresh = read.orders.has_value();
        if (fresh) {
            answer = std::move(*read.orders);
            fingerprint = std::move(read.fingerprint);
            ++decodes;
            board.clear();
            QList<Order> placed;
            for (const Order& order : std::as_const(answer)) {
                if (order.status == OrderStatus::placed || order.status == OrderStatus::accepted ||
                    order.status == OrderStatus::ready || order.ownOnTheWay())
                    board.append(order);
                if (order.status == OrderStatus::placed)
                    placed.append(order);
            }
            checksum += tracker.update(placed, now).size();
        }
        checksum += detector.examine(answer, now).size();
    }
};

// Every poll as it was handled before: the whole answer parsed, every order read, the board rebuilt.
struct EveryPollReads
{
    BenchMemory memory;
    NewOrderTracker tracker{memory};
    OrderEventDetector detector;
    qsizetype checksum = 0;

    void poll(const QByteArray& body, const QDateTime& now)
    {
        const QJsonArray answer = QJsonDocument::fromJson(body).array();
        QList<Order> orders;
        for (const QJsonValue& value : answer)
            orders.append(Order::fromJson(value.toObject()));
        QList<Order> board;
        QList<Order> placed;
        for (const Order& order : std::as_const(orders)) {
            if (order.status == OrderStatus::placed || order.status == OrderStatus::accepted ||
                order.status == OrderStatus::ready || order.ownOnTheWay())
                board.append(order);
            if (order.status == OrderStatus::placed)
                placed.append(order);
        }
        checksum += tracker.update(placed, now).size() + detector.examine(orders, now).size() + board.size();
    }
};

double medianOf(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

QString ms(double value)
{
    return QString::number(value, 'f', value < 0.1 ? 3 : 2);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QJsonArray orders = test::demoOrderPoll(now, 100);
    const QByteArray body = QJsonDocument(orders).toJson(QJsonDocument::Compact);
    // The same answer with one order moved on, as a poll after a change gives it.
    QJsonArray movedOn = orders;
    QJsonObject first = movedOn[0].toObject();
    first["status"] = first["status"] == QLatin1String("READY") ? "ACCEPTED" : "READY";
    movedOn[0] = first;
    const QByteArray changedBody = QJsonDocument(movedOn).toJson(QJsonDocument::Compact);

    constexpr int kRuns = 300;
    QList<double> changed;
    QList<double> unchanged;
    qsizetype checksum = 0;
    int unchangedDecodes = 0;
    for (int run = 0; run < kRuns; ++run) {
        Poller poller;
        poller.poll(body, now); // the first poll of a home
        QElapsedTimer timer;
        timer.start();
        poller.poll(changedBody, now.addSecs(5));
        changed.append(timer.nsecsElapsed() / 1e6);
        const int decodes = poller.decodes;
        timer.restart();
        poller.poll(changedBody, now.addSecs(10));
        unchanged.append(timer.nsecsElapsed() / 1e6);
        unchangedDecodes += poller.decodes - decodes;
        checksum += poller.checksum + poller.board.size();
    }
    QList<double> before;
    for (int run = 0; run < kRuns; ++run) {
        EveryPollReads poller;
        poller.poll(body, now);
        QElapsedTimer timer;
        timer.start();
        poller.poll(changedBody, now.addSecs(5));
        before.append(timer.nsecsElapsed() / 1e6);
        checksum += poller.checksum;
    }
    QTextStream out(stdout);
    out << "poll of 100 orders (" << body.size() << " bytes), median of " << kRuns << " runs\n";
    const QString beforeMs = ms(medianOf(before));
    out << "poll of 100 orders, changed: " << ms(medianOf(changed)) << " ms (goal < 2 ms; before " << beforeMs
        << " ms); unchanged: " << ms(medianOf(unchanged)) << " ms, "
        << (unchangedDecodes == 0 ? "no decode" : "decoded") << " (goal: no decode; before " << beforeMs << " ms)\n";
    out << "  slowest changed poll " << ms(*std::max_element(changed.begin(), changed.end())) << " ms\n";
    out << "  (checksum " << checksum << ")\n";
    return 0;
}
