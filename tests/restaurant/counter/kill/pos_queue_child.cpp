// Makes counter payments one after another and prints the key of each one as soon as the counter
// stored it ("saved KEY"), until it is killed. The kill test runs it and kills it at random instants.
//
// Arguments: the queue file and the number of payments to make; then, to make them against a
// platform (else nothing answers), its base URL and the number of the first payment. Against a
// platform, payment i goes to order "order-(i mod 3)" for i minor units, waiting ones are replayed
// every few milliseconds, and once all are made it prints "drained" when none waits any more.

#include "tests/support/memory_backend.h"
#include "velmora_foundation/core/api/api_client.h"
#include "velmora_foundation/core/storage/persistent_token_store.h"
#include "velmora_foundation/core/tasks/clock.h"
#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_restaurant/counter/data/pos_api.h"
#include "velmora_restaurant/counter/data/pos_queue_file_store.h"
#include "velmora_restaurant/counter/state/pos_controller.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QTimer>

#include <cstdio>
#include <memory>

using namespace velmora;
using namespace std::chrono_literals;

namespace {

// Orders the payments against a platform go to, in turn.
constexpr int kOrders = 3;

void print(const QString& line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

QCoro::Task<> queuePayments(PosController* counter, int first, int count, int orders)
{
    for (int i = first; i < count; ++i) {
        PosOrder order;
        order.id = QStringLiteral("order-%1").arg(orders > 0 ? i % orders : i);
        order.number = i;
        const QJsonArray payments{QJsonObject{{"method", "CASH"}, {"amountMinor", 1000 + i}}};
        // Stored before the first answer is awaited.
        auto paying = counter->pay(order, payments);
        const QString key = counter->queue().isEmpty() ? QString() : counter->queue().last().opKey;
        if (orders > 0 && !key.isEmpty())
            print(QStringLiteral("saved ") + key);
        const std::optional<PosOrder> taken = co_await std::move(paying);
        if (orders == 0 && !taken && !key.isEmpty())
            print(QStringLiteral("saved ") + key);
    }
    print(QStringLiteral("done"));
    if (orders == 0)
        QCoreApplication::exit(0);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3)
        return 2;
    const bool reachable = argc >= 5;
    auto backend = std::make_shared<test::MemoryBackend>();
    PersistentTokenStore tokens(backend);
    tokens.write(Tokens{QStringLiteral("access"), QStringLiteral("refresh")});
    // Without a platform nothing listens on port 1: every post fails at once without an answer.
    ApiClient client(reachable ? QString::fromLocal8Bit(argv[3]) : QStringLiteral("http://127.0.0.1:1/v1"), tokens);
    PosApi api(client);
    PosQueueFileStore store(QString::fromLocal8Bit(argv[1]), Clock::system());
    PosController::Timing timing;
    timing.answerWait = 200ms;
    PosController counter(api, QStringLiteral("r1"), store, Clock::system(), timing);
    const int count = QByteArray(argv[2]).toInt();
    const int first = reachable ? QByteArray(argv[4]).toInt() : 0;
    QTimer::singleShot(0, &app, [&counter, first, count, reachable] {
        launchTask(queuePayments(&counter, first, count, reachable ? kOrders : 0), QStringLiteral("[child]"));
    });
    QTimer replays;
    if (reachable) {
        QObject::connect(&replays, &QTimer::timeout, &counter, [&counter] {
            launchTask(counter.flush(), QStringLiteral("[child]"), &counter);
            if (counter.queue().isEmpty())
                print(QStringLiteral("drained"));
        });
        replays.start(20ms);
    }
    return app.exec();
}
