// Counter soak (not a test): 1,000 operations (or the first argument's number) through the stand-in
// (sales, and on open tabs an addition, a payment of what the tab owed before it and another
// addition) with a third of the connections dropped (`--flaky N` for another share; half before the
// stand-in saw the request, half after it took it, so only the answer is lost), some answered 503
// and some held back up to a second before the stand-in takes them, so that later requests overtake
// them (a reordering network), while the program's counter is killed (SIGKILL) and started again,
// twelve times at 1,000 operations, each time at a random moment.
//
// Each operation carries one mark (a sale's note, an addition's line note, a payment's label), the
// same however often it is redone: an operation the counter had not said saved when it was killed is
// made again only when neither its stored queue nor the platform holds it, as a cashier would. The
// figures are counted from what the stand-in holds at the end against what was made: lost (made and
// not held), taken twice (held more than once), dishes never billed (additions lost) and refusals,
// told at once or kept in the queue (no operation of the soak is one the platform should refuse).
//
// The program's side runs in a child process of this one (the same program with --worker), which
// the soak kills with SIGKILL; it needs nothing from the network before it sells. Between the child
// and the stand-in sits a small relay the soak cuts for the last tenth of the sales, to measure the
// time from reconnection to an empty queue (with SOAK_TRACE set, the queue's size after reconnection
// is printed as it shrinks), beside its yardstick in the same run: the same number of sales posted
// one after another by a bare client through the same faults, each again 100 ms after each failure
// until taken. The run ends by a deadline whatever happens (`--deadline S`; by default two minutes
// and 0.6 s an operation): past it, it reports what it has and fails. Prints the operations per second and the
// drain beside the goals: nothing lost, nothing taken twice, nothing refused, the kills made, and the
// queue empty within one and a half times the yardstick. Build it without sanitizers:
//   cmake --build build/bench --target velmora_pos_soak_bench && build/bench/benchmarks/velmora_pos_soak_bench
//   velmora_pos_soak_bench [operations] [--flaky N] [--deadline S]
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
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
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
#include <functional>
#include <memory>

using namespace velmora;
using namespace std::chrono_literals;

namespace {

// Of every ten operations, three work on one open tab, in turn: an addition, a payment of what the
// tab owed before it, then another addition. Arriving out of order, the payment would close the tab
// and the next addition be refused: dishes served, never billed.
constexpr int kTabEvery = 10;
constexpr int kTabSteps = 3;

// The soak's size, from its arguments.
struct Size
{
    int operations{1000};
    // Dropped connections, in percent.
    int flakyPercent{33};
    // The tabs the additions and payments go to, one for every ten operations.
    int tabs() const { return (operations + kTabEvery - 1) / kTabEvery; }
    // The last sales, made while the relay is cut.
    int offlineTail() const { return std::max(1, operations / 10); }
    int online() const { return operations - offlineTail(); }
    // The counter is killed this many times, at random moments of the sales before the offline
    // tail: twelve at 1,000 operations, at least two.
    int kills() const { return std::clamp(operations * 12 / 1000, 2, 12); }
    // Kills that must have landed: ten of twelve.
    int killsGoal() const { return std::max(1, kills() * 10 / 12); }
    // Past it the soak stops, reports and fails.
    qint64 deadlineMs{-1};
    qint64 deadline() const { return deadlineMs >= 0 ? deadlineMs : 120000 + qint64(operations) * 600; }
};

// What marks operation `i` on the platform, however often it is redone.
QString markOf(int i)
{
    return QStringLiteral("soak-%1").arg(i);
}

bool isAddition(int i)
{
    return i % kTabEvery < kTabSteps && i % kTabEvery != 1;
}

bool isPayment(int i)
{
    return i % kTabEvery == 1;
}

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

// What a worker sells and the tabs it works on, as the soak read them before the faults: a counter
// restarted while the line is cut sells without asking the platform first.
struct Setup
{
    MenuItem item;
    QHash<QString, PosOrder> tabs;
};

QCoro::Task<> work(PosController* counter, Setup setup, int first, int count)
{
    auto starting = counter->start();
    co_await std::move(starting);
    const MenuItem& item = setup.item;
    const qint64 owed = item.sizes.first().priceMinor;
    for (int i = first; i < first + count; ++i) {
        const int step = i % kTabEvery;
        const QString table = QStringLiteral("S%1").arg(i / kTabEvery);
        if (step < kTabSteps && !setup.tabs.contains(table)) {
            say(QStringLiteral("failed %1 no tab %2").arg(i).arg(table));
            continue;
        }
        const QString mark = markOf(i);
        try {
            if (isPayment(i)) {
                auto paying =
                    counter->pay(setup.tabs.value(table),
                                 QJsonArray{QJsonObject{{"method", "CASH"}, {"amountMinor", owed}, {"label", mark}}});
                const std::optional<PosOrder> paid = co_await std::move(paying);
                say(QStringLiteral("paid %1 %2").arg(i).arg(paid ? "sent" : "queued"));
                continue;
            }
            if (isAddition(i)) {
                counter->openTab(setup.tabs.value(table));
                counter->addLine(CartLine{item, item.sizes.first(), {}, 1, mark});
            } else {
                // A pickup sale: the cart keeps the table mode of the addition before it.
                counter->setType(QStringLiteral("PICKUP"));
                counter->setNote(mark);
                counter->addLine(CartLine{item, item.sizes.first(), {}, 1, {}});
            }
            auto sending = counter->send();
            const CartSend sent = co_await std::move(sending);
            say(QStringLiteral("saved %1 %2").arg(i).arg(sent.order ? "sent" : "queued"));
        } catch (const ActionFailure& failure) {
            say(QStringLiteral("failed %1 %2").arg(i).arg(failure.toString()));
            counter->clearCart();
        }
    }
    say(QStringLiteral("queued-all"));
}

Setup readSetup(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("the soak's setup cannot be read");
    const QJsonObject json = QJsonDocument::fromJson(file.readAll()).object();
    Setup setup{MenuItem::fromJson(json.value("item").toObject()), {}};
    for (const QJsonValue& tab : json.value("tabs").toArray()) {
        const PosOrder order = PosOrder::fromJson(tab.toObject());
        setup.tabs.insert(order.tableLabel.value_or(QString()), order);
    }
    return setup;
}

int worker(const QStringList& args)
{
    // --worker BASE ACCESS REFRESH RESTAURANT QUEUE_FILE SETUP_FILE FIRST COUNT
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
    launchTask(work(&counter, readSetup(args.at(6)), args.at(7).toInt(), args.at(8).toInt()), QStringLiteral("[soak]"));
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

// Asks until the platform answers, again 100 ms after each failure (a counter operation carries its
// key: taken once).
template <class T> QCoro::Task<T> untilAnswered(std::function<QCoro::Task<T>()> ask)
{
    for (;;) {
        try {
            auto asking = ask();
            co_return co_await std::move(asking);
        } catch (const std::exception&) {
        }
        co_await QCoro::sleepFor(100ms);
    }
}

QCoro::Task<QJsonObject> post(ApiClient* client, QString path, QJsonObject body)
{
    return untilAnswered<QJsonObject>([client, path, body] { return client->postJson(path, body); });
}

QCoro::Task<QJsonValue> get(ApiClient* client, QString path, ApiClient::Query query)
{
    return untilAnswered<QJsonValue>([client, path, query] { return client->getJson(path, query); });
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

// How many times the platform holds each mark: a sale's in its order's note, an addition's in its
// line's note, a payment's in its label.
QHash<QString, int> heldMarks(const QJsonArray& orders)
{
    QHash<QString, int> held;
    const auto count = [&held](const QString& mark) {
        if (mark.startsWith(QLatin1String("soak-")))
            ++held[mark];
    };
    for (const QJsonValue& order : orders) {
        count(order.toObject().value("note").toString());
        for (const QJsonValue& payment : order.toObject().value("payments").toArray())
            count(payment.toObject().value("label").toString());
        for (const QJsonValue& line : order.toObject().value("lines").toArray())
            count(line.toObject().value("note").toString());
    }
    return held;
}

struct Soak
{
    explicit Soak(Size chosen) : size{chosen} {}

    Size size;
    standin::Standin standin{0};
    Relay relay{quint16(QUrl(standin.baseUrl()).port())};
    QTemporaryDir dir;
    std::unique_ptr<PersistentTokenStore> tokens;
    std::unique_ptr<ApiClient> client;
    QString access, refresh, restaurantId;
    QSet<QString> made;    // marks of the sales and additions made: reported saved, or found held
    QSet<QString> paid;    // marks of the payments made
    int failed = 0;        // operations refused at once
    QSet<QString> refused; // operations refused from the queue, by key
    int kills = 0;
    int next = 0;
    // Operations a restarted counter did not make again: stored or held before the kill.
    int foundAfterKill = 0;
    QElapsedTimer clock;
    bool pastDeadline = false;
    qint64 cutAt = -1, reconnectedAt = -1, drainedAt = -1;
    // The child's last reported queue size, and what it was at reconnection.
    int waiting = 0, waitingAtReconnection = 0;

    QString relayUrl() const { return QStringLiteral("http://127.0.0.1:%1/v1").arg(relay.serverPort()); }
    QString counterPath() const { return QStringLiteral("/organizations/%1/pos").arg(restaurantId); }

    // The stand-in's day, read without the relay.
    QJsonArray today()
    {
        return wait(get(client.get(), counterPath() + "/orders", {{"scope", "today"}, {"limit", "100000"}})).toArray();
    }

    void markMade(int i)
    {
        (isPayment(i) ? paid : made).insert(markOf(i));
        passed(i);
    }
    // Operation `i` was made or refused; once every operation before the offline tail was, the line
    // is cut (also when the last of them was found made after a kill, before the next counter starts).
    void passed(int i)
    {
        next = std::max(next, i + 1);
        if (next >= size.online() && cutAt < 0) {
            relay.setCut(true);
            cutAt = clock.elapsed();
        }
    }

    // Runs one child until it is killed after `killAfter` reported operations, until it drained, or
    // until the deadline. The stand-in and the relay live on this event loop, so it never blocks.
    void runChild(int killAfter)
    {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        const QStringList args{"--worker",
                               relayUrl(),
                               access,
                               refresh,
                               restaurantId,
                               dir.filePath("queue.json"),
                               dir.filePath("setup.json"),
                               QString::number(next),
                               QString::number(size.operations - next)};
        QEventLoop loop;
        QObject::connect(&child, &QProcess::finished, &loop, &QEventLoop::quit);
        QTimer deadline;
        deadline.setSingleShot(true);
        QObject::connect(&deadline, &QTimer::timeout, &child, [this, &child] {
            pastDeadline = true;
            child.kill();
        });
        deadline.start(int(std::max<qint64>(0, size.deadline() - clock.elapsed())));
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
        if (killing && !pastDeadline && child.exitStatus() == QProcess::CrashExit)
            ++kills;
    }

    // The bodies of the operations the counter's queue stores, one after the other: a mark is in
    // it, quoted, when its operation waits there.
    QByteArray storedBodies()
    {
        PosQueueFileStore stored(dir.filePath("queue.json"), Clock::system());
        QByteArray bodies;
        for (const PendingOp& op : stored.load())
            bodies += QJsonDocument(op.body).toJson(QJsonDocument::Compact);
        return bodies;
    }
    static bool holds(const QByteArray& bodies, const QString& mark)
    {
        return bodies.contains('"' + mark.toUtf8() + '"');
    }

    // The operation a killed counter was making when it died is made when its queue stored it (it
    // replays it) or the platform holds it (its answer came): a cashier would not make it again.
    void settleAfterKill()
    {
        if (next >= size.operations)
            return;
        const QString mark = markOf(next);
        if (holds(storedBodies(), mark) || heldMarks(today()).contains(mark)) {
            ++foundAfterKill;
            markMade(next);
        }
    }

    void read(const QString& line, QProcess& child)
    {
        const QStringList parts = line.split(' ');
        if (parts.first() == u"saved" || parts.first() == u"paid") {
            markMade(parts.at(1).toInt());
            if (made.size() % 100 == 0 && parts.first() == u"saved")
                say(QStringLiteral("%1 saved at %2 s").arg(made.size()).arg(double(clock.elapsed()) / 1000.0));
        } else if (parts.first() == u"refused") {
            if (!refused.contains(parts.at(1)))
                say(line);
            refused.insert(parts.at(1));
        } else if (parts.first() == u"failed") {
            ++failed;
            passed(parts.at(1).toInt());
            say(line);
        } else if (parts.first() == u"queued-all") {
            // Offline for a while with the last sales waiting, then back.
            QTimer::singleShot(2000, &child, [this, &child] {
                relay.setCut(false);
                reconnectedAt = clock.elapsed();
                waitingAtReconnection = waiting;
                // Nothing waited: drained at once.
                if (waiting == 0) {
                    drainedAt = reconnectedAt;
                    child.kill();
                }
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

    // The yardstick of the drain: `count` sales posted one after another by a bare client through
    // the same faults, each posted again 100 ms after each failure until the platform takes it.
    double bareSendsMs(const MenuItem& item, int count)
    {
        const QJsonObject line{{"itemId", item.id}, {"sizeId", item.sizes.first().id}, {"quantity", 1}};
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < count; ++i)
            wait(post(client.get(), counterPath() + "/orders",
                      {{"opKey", QStringLiteral("op-soak-yardstick-%1").arg(i)},
                       {"type", "PICKUP"},
                       {"note", QStringLiteral("yardstick-%1").arg(i)},
                       {"lines", QJsonArray{line}}}));
        return double(timer.nsecsElapsed()) / 1e6;
    }
};

int soak(Size size)
{
    Soak s(size);
    const QJsonObject session = test::staffSignIn(s.standin.baseUrl());
    s.access = session.value("accessToken").toString();
    s.refresh = session.value("refreshToken").toString();
    auto backend = std::make_shared<test::MemoryBackend>();
    s.tokens = std::make_unique<PersistentTokenStore>(backend);
    s.tokens->write(Tokens{s.access, s.refresh});
    s.client = std::make_unique<ApiClient>(s.standin.baseUrl(), *s.tokens);
    s.restaurantId =
        wait(get(s.client.get(), "/organizations/mine", {})).toArray().first().toObject().value("id").toString();
    say(QStringLiteral("restaurant %1; %2 operations (sales, additions to tabs and their payments), %3% of "
                       "connections dropped, %4 kills, a deadline of %5 s")
            .arg(s.restaurantId)
            .arg(size.operations)
            .arg(size.flakyPercent)
            .arg(size.kills())
            .arg(double(size.deadline()) / 1000.0));
    // The item sold and the tabs the additions and payments go to, each with one item, opened before
    // the faults; the workers are given them.
    const QJsonArray menu = wait(get(s.client.get(), s.counterPath() + "/menu", {})).toArray();
    QList<MenuItem> items;
    QHash<QString, QJsonObject> itemJson;
    for (const QJsonValue& one : menu) {
        items.append(MenuItem::fromJson(one.toObject()));
        itemJson.insert(items.last().id, one.toObject());
    }
    const MenuItem item = *plainItem(items);
    QJsonArray tabs;
    for (int tab = 0; tab < size.tabs(); ++tab) {
        const QJsonObject line{{"itemId", item.id}, {"sizeId", item.sizes.first().id}, {"quantity", 1}};
        tabs.append(wait(post(s.client.get(), s.counterPath() + "/orders",
                              {{"opKey", QStringLiteral("op-soak-tab-%1").arg(tab)},
                               {"type", "TABLE"},
                               {"tableLabel", QStringLiteral("S%1").arg(tab)},
                               {"lines", QJsonArray{line}}})));
    }
    QFile setup(s.dir.filePath("setup.json"));
    if (!setup.open(QIODevice::WriteOnly) ||
        setup.write(QJsonDocument(QJsonObject{{"item", itemJson.value(item.id)}, {"tabs", tabs}}).toJson()) < 0)
        qFatal("the soak's setup cannot be written");
    setup.close();

    s.standin.setFlaky(size.flakyPercent);
    s.clock.start();
    // Each run is killed a random number of operations after the last one reached (1 / (kills + 1)
    // of those before the offline tail on average), then at a random instant within 400 ms of that.
    const int span = std::max(1, size.online() / (size.kills() + 1));
    for (int run = 1; run <= size.kills() && !s.pastDeadline; ++run) {
        const int killAfter =
            std::min(s.next + int(QRandomGenerator::global()->bounded(1, 2 * span)), size.online() - 1);
        s.runChild(killAfter);
        if (s.pastDeadline)
            break;
        say(QStringLiteral("kill %1 after %2 operations").arg(run).arg(s.next));
        s.settleAfterKill();
    }
    if (!s.pastDeadline)
        s.runChild(0);

    // The stand-in's day, read without faults.
    s.standin.setFlaky(0);
    const QHash<QString, int> held = heldMarks(s.today());
    // Stopped by the deadline, the counter may still have held operations it had not sent yet.
    const QByteArray stillStored = s.pastDeadline ? s.storedBodies() : QByteArray();
    int stillWaiting = 0;
    int lost = 0, twice = 0, unbilled = 0, paymentsLost = 0, paymentsTwice = 0, heldSales = 0, heldPayments = 0,
        heldNotMade = 0;
    for (int i = 0; i < size.operations; ++i) {
        const QString mark = markOf(i);
        const int times = held.value(mark);
        const bool wasMade = (isPayment(i) ? s.paid : s.made).contains(mark);
        (isPayment(i) ? heldPayments : heldSales) += times > 0 ? 1 : 0;
        (isPayment(i) ? paymentsTwice : twice) += times > 1 ? 1 : 0;
        heldNotMade += times > 0 && !wasMade ? 1 : 0;
        if (wasMade && times == 0 && Soak::holds(stillStored, mark)) {
            ++stillWaiting;
        } else if (wasMade && times == 0) {
            (isPayment(i) ? paymentsLost : lost) += 1;
            unbilled += isAddition(i) ? 1 : 0;
        }
    }
    const int refusals = s.failed + int(s.refused.size());
    const double onlineSeconds = double(s.cutAt) / 1000.0;
    QTextStream out(stdout);
    if (s.pastDeadline)
        out << "DEADLINE: the soak was stopped after " << double(s.clock.elapsed()) / 1000.0 << " s, at " << s.next
            << " of " << size.operations << " operations" << (s.reconnectedAt >= 0 ? ", draining" : "") << "; "
            << stillWaiting << " made operations still in the counter's queue, not counted as lost\n";
    out << "counter killed:        " << s.kills << " times at random moments   (goal at least " << size.killsGoal()
        << ")\n";
    out << "made:                  " << s.made.size() << " sales and additions, " << s.paid.size() << " payments, of "
        << size.operations << " operations (" << s.foundAfterKill
        << " of them stored or held before a kill, not made again)\n";
    out << "held by the stand-in:  " << heldSales << " sales and additions, " << heldPayments << " payments ("
        << heldNotMade << " never made)\n";
    out << "lost:                  " << lost << " sales and additions, " << paymentsLost << " payments   (goal 0)\n";
    out << "taken twice:           " << twice << " sales and additions, " << paymentsTwice << " payments   (goal 0)\n";
    out << "dishes never billed:   " << unbilled << "   (goal 0: additions to tabs refused or lost)\n";
    out << "refused:               " << refusals << " (" << s.failed << " at once, " << s.refused.size()
        << " from the queue)   (goal 0: none of these operations is one to refuse)\n";
    if (s.cutAt > 0)
        out << "operations per second: " << QString::number(size.online() / onlineSeconds, 'f', 1)
            << " (through the faults and " << s.kills << " restarts)\n";
    const bool drainedInTime = s.drainedAt >= 0;
    out << "reconnection to empty: " << s.waitingAtReconnection << " waiting operations (the last "
        << size.offlineTail() << " made offline)" << Qt::endl;
    bool drained = false;
    if (drainedInTime) {
        s.standin.setFlaky(size.flakyPercent);
        const double yardstick = s.bareSendsMs(item, s.waitingAtReconnection);
        s.standin.setFlaky(0);
        drained = velmora::bench::printRatio("  reconnection to an empty queue", double(s.drainedAt - s.reconnectedAt),
                                             "the same sales posted one after another", yardstick,
                                             velmora::bench::Goal::ratioAtMost(1.5));
    }
    const bool sound = !s.pastDeadline && drainedInTime && lost == 0 && twice == 0 && unbilled == 0 &&
                       paymentsLost == 0 && paymentsTwice == 0 && heldNotMade == 0 && refusals == 0 &&
                       s.kills >= size.killsGoal();
    out << (sound ? "sound: the counts match the platform's" : "NOT SOUND") << Qt::endl;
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
    Size size;
    for (qsizetype i = 1; i < args.size(); ++i) {
        if (args.at(i) == u"--flaky" && i + 1 < args.size())
            size.flakyPercent = std::clamp(args.at(++i).toInt(), 0, 90);
        else if (args.at(i) == u"--deadline" && i + 1 < args.size())
            size.deadlineMs = qint64(std::max(1, args.at(++i).toInt())) * 1000;
        else
            size.operations = std::max(kTabEvery * 2, args.at(i).toInt());
    }
    return soak(size);
}
