// Queues counter payments while the platform cannot be reached, one after another, and prints the
// key of each one the counter reported as saved ("saved KEY"), until it is killed. The kill test
// runs it and kills it at random instants.
//
// Arguments: the queue file, then the number of payments to make.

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

namespace {

QCoro::Task<> queuePayments(PosController* counter, int count)
{
    for (int i = 0; i < count; ++i) {
        PosOrder order;
        order.id = QStringLiteral("order-%1").arg(i);
        order.number = i;
        const QJsonArray payments{QJsonObject{{"method", "CASH"}, {"amountMinor", 1000 + i}}};
        auto paying = counter->pay(order, payments);
        const std::optional<PosOrder> taken = co_await std::move(paying);
        if (!taken && !counter->queue().isEmpty()) {
            std::printf("saved %s\n", qPrintable(counter->queue().last().opKey));
            std::fflush(stdout);
        }
    }
    std::printf("done\n");
    std::fflush(stdout);
    QCoreApplication::exit(0);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3)
        return 2;
    auto backend = std::make_shared<test::MemoryBackend>();
    PersistentTokenStore tokens(backend);
    tokens.write(Tokens{QStringLiteral("access"), QStringLiteral("refresh")});
    // Nothing listens on port 1: every post fails at once without an answer.
    ApiClient client(QStringLiteral("http://127.0.0.1:1/v1"), tokens);
    PosApi api(client);
    PosQueueFileStore store(QString::fromLocal8Bit(argv[1]), Clock::system());
    PosController counter(api, QStringLiteral("r1"), store, Clock::system(), PosController::Timing{});
    const int count = QByteArray(argv[2]).toInt();
    QTimer::singleShot(0, &app,
                       [&counter, count] { launchTask(queuePayments(&counter, count), QStringLiteral("[child]")); });
    return app.exec();
}
