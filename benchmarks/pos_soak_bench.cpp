// Counter soak (not a test): 1,000 operations through the stand-in (sales, and on open tabs an
// addition, a payment of what the tab owed before it and another addition) with a third of the
// connections dropped (`--flaky N` for another share; half before the stand-in saw the request, half
// after it took it, so only the answer is lost), some answered 503 and some held back up to a second
// before the stand-in takes them, so that later requests overtake them (a reordering network), while
// the program's counter is killed (SIGKILL) and started again at least ten times, each time at a
// random moment. The figures are counted from what the stand-in holds at the end: every sale and
// addition the counter reported saved must be in its day exactly once, and so must every payment
// reported made (each marked by its label), none held twice, and no addition refused for a tab
// closed before it: dishes never billed. No operation of the soak is one the platform should refuse:
// every refusal, told at once or kept in the queue, is counted and fails the run.
//
// The program's side runs in a child process of this one (the same program with --worker), which
// the soak kills with SIGKILL. Between the child and the stand-in sits a small relay the soak can
// cut, for the last hundred sales, to measure the time from reconnection to an empty queue (with
// SOAK_TRACE set, the queue's size after reconnection is printed as it shrinks). Prints
// the operations per second and that time beside the goals: nothing lost, nothing taken twice, the
// queue empty within two replay periods (16 s) of reconnection. Build it without sanitizers:
//   cmake --build build/bench --target velmora_pos_soak_bench && build/bench/benchmarks/velmora_pos_soak_bench
#include "benchmarks/support/bench_report.h"
#include "tests/support/memory_backend.h"
#include "tests/support/standin_rig.h"
#include "tools/standin/standin.h"
#include "velmora_foundation/core/api/api_client.h"
#include "velmora_foundation/core/storage/persistent_token_store.h"
#include "velmora_foundation/core/tasks/clock.h"
#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_restaurant/counter/data/pos_api.h"
#include "velmora_restaurant/counter/data/pos_queue_file_store.h"
#include "velmora_restaurant/counter/state/pos_controller.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QHash>
#include <QJsonArray>
#include <QPointer>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <qcoro/qcorotimer.h>

#include <algorithm>
#include <cstdio>
#include <memory>

using namespace velmora;
using namespace std::chrono_literals;

namespace {

constexpr int kOperations = 1000;
// Dropped connections, in percent; `--flaky N` sets another share.
int g_flakyPercent = 33;
// Of every ten operations, three work on one open tab, in turn: an addition, a payment of what the
// tab owed before it, then another addition. Arriving out of order, the payment would close the tab
// and the next addition be refused: dishes served, never billed.
constexpr int kTabEvery = 10;
constexpr int kTabSteps = 3;
constexpr int kTabs = kOperations / kTabEvery;
// The last sales are made while the relay is cut.
constexpr int kOfflineTail = 100;
// The counter is killed this many times, at random moments of the sales before the offline tail.
constexpr int kKills = 12;
constexpr int kKillsGoal = 10;

void say(const QString& line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

// ---- the program's side ----

// A menu item a counter can sell as it is: one size, no option to choose, not counted in stock.
std::optional<MenuItem> plainItem(const QList<MenuItem>& menu)
{
    for (const MenuItem& item : menu) {
        const bool choices = std::any_of(item.optionGroups.begin(), item.optionGroups.end(),
                                         [](const MenuGroup& group) { return group.min > 0; });
        if (item.active && !item.soldOut && item.availableNow && !item.sizes.isEmpty() && !choices &&
            item.kind == u"ITEM" && !item.id.contains(QLatin1String("couscous")) &&
            !item.id.contains(QLatin1String("chorba")))
            return item;
    }
    return std::nullopt;
}

QCoro::Task<> work(PosApi* api, PosController* counter, QString restaurantId, QString run, int first, int count)
{
    std::optional<MenuItem> item;
    while (!item) {
        try {
            auto loading = api->menu(restaurantId);
            item = plainItem(co_await std::move(loading));
        } catch (const std::exception&) {
        }
        if (!item)
            co_await QCoro::sleepFor(200ms);
    }
    auto starting = counter->start();
    co_await std::move(starting);
    // The tabs the soak opened, each owing one item (more than the counter's list of open tabs holds).
    QHash<QString, PosOrder> tabs;
    while (tabs.isEmpty()) {
        try {
            auto reading = api->orders(restaurantId, QStringLiteral("open"), 100000);
            for (const PosOrder& tab : co_await std::move(reading))
                tabs.insert(tab.tableLabel.value_or(QString()), tab);
        } catch (const std::exception&) {
        }
        if (tabs.isEmpty())
            co_await QCoro::sleepFor(200ms);
    }
    const qint64 owed = item->sizes.first().priceMinor;
    for (int i = first; i < first + count; ++i) {
        const int step = i % kTabEvery;
        const QString table = QStringLiteral("S%1").arg(i / kTabEvery);
        if (step < kTabSteps && !tabs.contains(table)) {
            say(QStringLiteral("failed %1 no tab %2").arg(i).arg(table));
            continue;
        }
        const QString note = QStringLiteral("soak-%1-%2").arg(run).arg(i);
        try {
            if (step == 1) {
                // A payment's mark is its label, which the platform keeps with it.
                auto paying =
                    counter->pay(tabs.value(table),
                                 QJsonArray{QJsonObject{{"method", "CASH"}, {"amountMinor", owed}, {"label", note}}});
                const std::optional<PosOrder> paid = co_await std::move(paying);
                say(QStringLiteral("paid %1 %2-%1 %3").arg(i).arg(run, paid ? "sent" : "queued"));
                continue;
            }
            if (step < kTabSteps) {
                // An addition: its line carries the mark.
                counter->openTab(tabs.value(table));
                counter->addLine(CartLine{*item, item->sizes.first(), {}, 1, note});
            } else {
                // A pickup sale: the cart keeps the table mode of the addition before it.
                counter->setType(QStringLiteral("PICKUP"));
                counter->setNote(note);
                counter->addLine(CartLine{*item, item->sizes.first(), {}, 1, {}});
            }
            auto sending = counter->send();
            const CartSend sent = co_await std::move(sending);
            say(QStringLiteral("saved %1 %2-%1 %3").arg(i).arg(run, sent.order ? "sent" : "queued"));
        } catch (const ActionFailure& failure) {
            say(QStringLiteral("failed %1 %2").arg(i).arg(failure.toString()));
            counter->clearCart();
        }
    }
    say(QStringLiteral("queued-all"));
}

int worker(const QStringList& args)
{
    // --worker BASE ACCESS REFRESH RESTAURANT QUEUE_FILE RUN FIRST COUNT
    auto backend = std::make_shared<test::MemoryBackend>();
    backend->latencyMs = 0;
    PersistentTokenStore tokens(backend);
    tokens.write(Tokens{args.at(2), args.at(3)});
    ApiClient client(args.at(1), tokens);
    PosApi api(client, tokens);
    PosQueueFileStore store(args.at(5), Clock::system());
    PosController counter(api, args.at(4), store, Clock::system(), PosController::Timing{});
    qsizetype waiting = -1;
    // Operations the platform refused are kept in the file: each start tells them again, and the
    // soak counts each operation once.
    QSet<QString> refused;
    QObject::connect(&counter, &PosController::changed, [&counter, &waiting, &refused] {
        if (counter.queue().size() != waiting) {
            waiting = counter.queue().size();
            say(QStringLiteral("queue %1").arg(waiting));
        }
        for (const PendingOp& op : counter.failed()) {
            if (!refused.contains(op.opKey)) {
                refused.insert(op.opKey);
                say(QStringLiteral("refused %1 %2 %3 %4")
                        .arg(op.opKey, op.kind, op.err.value_or(QStringLiteral("-")), op.label));
            }
        }
    });
    launchTask(work(&api, &counter, args.at(4), args.at(6), args.at(7).toInt(), args.at(8).toInt()),
               QStringLiteral("[soak]"));
    return QCoreApplication::exec();
}

// ---- the soak ----

// Passes connections through to the stand-in; cut, it refuses them and drops those it holds.
class Relay : public QTcpServer
{
public:
    explicit Relay(quint16 target) : m_target{target} { listen(QHostAddress::LocalHost, 0); }

    void setCut(bool cut)
    {
        m_cut = cut;
        if (!cut)
            return;
        for (const QPointer<QTcpSocket>& socket : std::as_const(m_open)) {
            if (socket)
                socket->abort();
        }
        m_open.clear();
    }

protected:
    void incomingConnection(qintptr descriptor) override
    {
        auto* inside = new QTcpSocket(this);
        inside->setSocketDescriptor(descriptor);
        if (m_cut) {
            inside->abort();
            inside->deleteLater();
            return;
        }
        auto* outside = new QTcpSocket(inside);
        m_open << inside << outside;
        connect(inside, &QTcpSocket::readyRead, outside, [inside, outside] {
            if (outside->state() == QAbstractSocket::ConnectedState)
                outside->write(inside->readAll());
        });
        connect(outside, &QTcpSocket::readyRead, inside, [inside, outside] { inside->write(outside->readAll()); });
        connect(outside, &QTcpSocket::connected, inside, [inside, outside] { outside->write(inside->readAll()); });
        connect(inside, &QTcpSocket::disconnected, inside, &QObject::deleteLater);
        connect(outside, &QTcpSocket::disconnected, inside, [inside] { inside->disconnectFromHost(); });
        outside->connectToHost(QHostAddress::LocalHost, m_target);
    }

private:
    quint16 m_target;
    bool m_cut{false};
    QList<QPointer<QTcpSocket>> m_open;
};

struct Soak
{
    standin::Standin standin{0};
    Relay relay{quint16(QUrl(standin.baseUrl()).port())};
    QTemporaryDir dir;
    QString access, refresh, restaurantId;
    QSet<QString> reported; // notes of the sales reported saved
    QSet<QString> paid;     // labels of the payments reported made (sent or queued)
    int failed = 0;         // operations refused at once
    QSet<QString> refused;  // operations refused from the queue, by key
    int kills = 0;
    int next = 0;
    QElapsedTimer clock;
    qint64 cutAt = -1, reconnectedAt = -1, drainedAt = -1;
    // The child's last reported queue size, and what it was at reconnection.
    int waiting = 0, waitingAtReconnection = 0;

    QString relayUrl() const { return QStringLiteral("http://127.0.0.1:%1/v1").arg(relay.serverPort()); }

    // Runs one child until it is killed after `killAfter` reported sales, or until it drained. The
    // stand-in and the relay live on this event loop, so it never blocks.
    void runChild(int run, int killAfter)
    {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        const QStringList args{"--worker",
                               relayUrl(),
                               access,
                               refresh,
                               restaurantId,
                               dir.filePath("queue.json"),
                               QString::number(run),
                               QString::number(next),
                               QString::number(kOperations - next)};
        QEventLoop loop;
        QObject::connect(&child, &QProcess::finished, &loop, &QEventLoop::quit);
        QByteArray pending;
        bool killing = false;
        QObject::connect(&child, &QProcess::readyReadStandardOutput, &loop, [&] {
            pending += child.readAllStandardOutput();
            qsizetype end;
            while ((end = pending.indexOf('\n')) >= 0) {
                const QString line = QString::fromUtf8(pending.left(end));
                pending.remove(0, end + 1);
                read(line, child);
            }
            if (!killing && killAfter > 0 && next >= killAfter) {
                killing = true;
                // At a random instant shortly after: while a sale is sent, saved, answered or
                // replayed.
                QTimer::singleShot(int(QRandomGenerator::global()->bounded(0, 400)), &child,
                                   [&child] { child.kill(); });
            }
        });
        child.start(QCoreApplication::applicationFilePath(), args);
        loop.exec();
        if (killing && child.exitStatus() == QProcess::CrashExit)
            ++kills;
    }

    void read(const QString& line, QProcess& child)
    {
        const QStringList parts = line.split(' ');
        if (parts.first() == u"saved") {
            reported.insert(QStringLiteral("soak-") + parts.at(2));
            next = std::max(next, parts.at(1).toInt() + 1);
            if (reported.size() % 100 == 0)
                say(QStringLiteral("%1 saved at %2 s").arg(reported.size()).arg(double(clock.elapsed()) / 1000.0));
            if (next == kOperations - kOfflineTail && cutAt < 0) {
                relay.setCut(true);
                cutAt = clock.elapsed();
            }
        } else if (parts.first() == u"paid") {
            paid.insert(QStringLiteral("soak-") + parts.at(2));
            next = std::max(next, parts.at(1).toInt() + 1);
        } else if (parts.first() == u"refused") {
            if (!refused.contains(parts.at(1)))
                say(line);
            refused.insert(parts.at(1));
        } else if (parts.first() == u"failed") {
            ++failed;
            next = std::max(next, parts.at(1).toInt() + 1);
            say(line);
        } else if (parts.first() == u"queued-all") {
            // Offline for a while with the last sales waiting, then back.
            QTimer::singleShot(2000, &child, [this] {
                relay.setCut(false);
                reconnectedAt = clock.elapsed();
                waitingAtReconnection = waiting;
            });
        } else if (parts.first() == u"queue") {
            waiting = parts.at(1).toInt();
            if (reconnectedAt >= 0 && qEnvironmentVariableIsSet("SOAK_TRACE"))
                say(line + QStringLiteral(" at %1 ms").arg(clock.elapsed() - reconnectedAt));
        }
        if (line == u"queue 0" && reconnectedAt >= 0) {
            drainedAt = clock.elapsed();
            child.kill();
        }
    }
};

// Posts until the platform answers (a counter operation carries its key: taken once).
QCoro::Task<QJsonValue> post(ApiClient* client, QString path, QJsonObject body)
{
    for (;;) {
        try {
            auto posting = client->postJson(path, body);
            co_return co_await std::move(posting);
        } catch (const std::exception&) {
        }
        co_await QCoro::sleepFor(100ms);
    }
}

QCoro::Task<QJsonValue> get(ApiClient* client, QString path, ApiClient::Query query)
{
    for (;;) {
        try {
            auto reading = client->getJson(path, query);
            co_return co_await std::move(reading);
        } catch (const std::exception&) {
        }
        co_await QCoro::sleepFor(100ms);
    }
}

template <class T> T wait(QCoro::Task<T> task)
{
    std::optional<T> result;
    auto drive = [](QCoro::Task<T> running, std::optional<T>* into) -> QCoro::Task<> {
        *into = co_await std::move(running);
    };
    auto driving = drive(std::move(task), &result);
    while (!result)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    return *result;
}

int soak()
{
    Soak s;
    const QJsonObject session = test::staffSignIn(s.standin.baseUrl());
    s.access = session.value("accessToken").toString();
    s.refresh = session.value("refreshToken").toString();
    auto backend = std::make_shared<test::MemoryBackend>();
    PersistentTokenStore tokens(backend);
    tokens.write(Tokens{s.access, s.refresh});
    ApiClient client(s.standin.baseUrl(), tokens);
    s.restaurantId = wait(get(&client, "/organizations/mine", {})).toArray().first().toObject().value("id").toString();
    say(QStringLiteral("restaurant %1; %2 operations (sales, additions to tabs and their payments), %3% of "
                       "connections dropped")
            .arg(s.restaurantId)
            .arg(kOperations)
            .arg(g_flakyPercent));
    // The tabs the additions and payments go to, each with one item, opened before the faults.
    const QString counterPath = QStringLiteral("/organizations/%1/pos").arg(s.restaurantId);
    const QJsonArray menu = wait(get(&client, counterPath + "/menu", {})).toArray();
    QList<MenuItem> items;
    for (const QJsonValue& one : menu)
        items.append(MenuItem::fromJson(one.toObject()));
    const MenuItem item = *plainItem(items);
    for (int tab = 0; tab < kTabs; ++tab) {
        const QJsonObject line{{"itemId", item.id}, {"sizeId", item.sizes.first().id}, {"quantity", 1}};
        wait(post(&client, counterPath + "/orders",
                  {{"opKey", QStringLiteral("op-soak-tab-%1").arg(tab)},
                   {"type", "TABLE"},
                   {"tableLabel", QStringLiteral("S%1").arg(tab)},
                   {"lines", QJsonArray{line}}}));
    }

    s.standin.setFlaky(g_flakyPercent);
    s.clock.start();
    // Each run is killed a random number of sales after the last one reached (a twelfth of the
    // sales on average), then at a random instant within 400 ms of that.
    constexpr int online = kOperations - kOfflineTail;
    constexpr int span = online / (kKills + 1);
    for (int run = 1; run <= kKills; ++run) {
        const int killAfter = std::min(s.next + int(QRandomGenerator::global()->bounded(1, 2 * span)), online - 1);
        s.runChild(run, killAfter);
        say(QStringLiteral("kill %1 after %2 operations").arg(run).arg(s.next));
    }
    s.runChild(kKills + 1, 0);

    // The stand-in's day, read without faults.
    s.standin.setFlaky(0);
    const QJsonArray today = wait(get(&client, QStringLiteral("/organizations/%1/pos/orders").arg(s.restaurantId),
                                      {{"scope", "today"}, {"limit", "100000"}}))
                                 .toArray();
    // A sale's mark is its order's note, an addition's its line's note, a payment's its label.
    QHash<QString, int> seen;
    QHash<QString, int> payments;
    for (const QJsonValue& order : today) {
        const QString note = order.toObject().value("note").toString();
        if (note.startsWith(QLatin1String("soak-")))
            ++seen[note];
        for (const QJsonValue& payment : order.toObject().value("payments").toArray()) {
            const QString label = payment.toObject().value("label").toString();
            if (label.startsWith(QLatin1String("soak-")))
                ++payments[label];
        }
        for (const QJsonValue& line : order.toObject().value("lines").toArray()) {
            const QString mark = line.toObject().value("note").toString();
            if (mark.startsWith(QLatin1String("soak-")))
                ++seen[mark];
        }
    }
    int lost = 0, twice = 0, unbilled = 0;
    for (const QString& note : std::as_const(s.reported)) {
        if (seen.value(note) != 0)
            continue;
        ++lost;
        // The sale or addition numbered i; additions are the tab steps other than the payment.
        const int i = note.section(QLatin1Char('-'), 2, 2).toInt();
        unbilled += i % kTabEvery < kTabSteps ? 1 : 0;
    }
    for (auto it = seen.cbegin(); it != seen.cend(); ++it)
        twice += it.value() > 1 ? 1 : 0;
    // Payments as sales: each reported one held once, and none held twice.
    int paymentsLost = 0, paymentsTwice = 0;
    for (const QString& label : std::as_const(s.paid))
        paymentsLost += payments.value(label) == 0 ? 1 : 0;
    for (auto it = payments.cbegin(); it != payments.cend(); ++it)
        paymentsTwice += it.value() > 1 ? 1 : 0;
    const int refusals = s.failed + int(s.refused.size());
    const double seconds = double(s.cutAt) / 1000.0;
    QTextStream out(stdout);
    out << "counter killed:        " << s.kills << " times at random moments   (goal at least " << kKillsGoal << ")\n";
    out << "reported saved:        " << s.reported.size() << " sales and additions, " << s.paid.size()
        << " payments, of " << kOperations << " operations\n";
    out << "in the stand-in:       " << seen.size() << " sales and additions, " << payments.size()
        << " payments (also those stored but not yet reported when killed)\n";
    out << "lost:                  " << lost << " sales and additions, " << paymentsLost << " payments   (goal 0)\n";
    out << "taken twice:           " << twice << " sales and additions, " << paymentsTwice << " payments   (goal 0)\n";
    out << "dishes never billed:   " << unbilled << "   (goal 0: additions to tabs refused or lost)\n";
    out << "refused:               " << refusals << " (" << s.failed << " at once, " << s.refused.size()
        << " from the queue)   (goal 0: none of these operations is one to refuse)\n";
    out << "operations per second: " << QString::number((kOperations - kOfflineTail) / seconds, 'f', 1)
        << " (through the faults and " << s.kills << " restarts)\n";
    out << "reconnection to empty: " << s.waitingAtReconnection << " waiting sales (the last " << kOfflineTail
        << " made offline)" << Qt::endl;
    // The yardstick is the program's own replay period: the queue should be empty within two.
    const double replayMs = double(PosController::Timing{}.replay.count());
    const bool drained =
        velmora::bench::printRatio("  reconnection to an empty queue", double(s.drainedAt - s.reconnectedAt),
                                   "the replay period", replayMs, velmora::bench::Goal::ratioAtMost(2));
    const bool sound = lost == 0 && twice == 0 && unbilled == 0 && paymentsLost == 0 && paymentsTwice == 0 &&
                       refusals == 0 && s.kills >= kKillsGoal;
    return sound && drained ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    const bool isWorker = argc > 1 && QByteArray(argv[1]) == "--worker";
    if (isWorker) {
        QCoreApplication app(argc, argv);
        return worker(app.arguments().mid(1));
    }
    // The stand-in draws map tiles with QPainter: a GUI application without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    const qsizetype flaky = args.indexOf(QStringLiteral("--flaky"));
    if (flaky > 0 && flaky + 1 < args.size())
        g_flakyPercent = std::clamp(args.at(flaky + 1).toInt(), 0, 90);
    return soak();
}
