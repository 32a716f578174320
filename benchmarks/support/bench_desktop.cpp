#include "benchmarks/support/bench_desktop.h"

#include "benchmarks/support/bench_timing.h"

#include "plugins/secure_storage_plugin.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpServer>
#include <QTcpSocket>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <optional>

#include <sched.h>
#include <unistd.h>

namespace velmora::bench {

namespace {

quint16 freePort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    return probe.serverPort();
}

const QString kSecretService = QStringLiteral("org.freedesktop.secrets");

// The processors this benchmark was started on: those of the measured processes.
struct Processors
{
    cpu_set_t measured{};
    cpu_set_t others{};
    // Stays false when the measured processes were given every online processor, or when the mask
    // can't be read; helpers then keep the processors they inherit.
    bool hasOthers = false;

    Processors()
    {
        CPU_ZERO(&measured);
        CPU_ZERO(&others);
        if (sched_getaffinity(0, sizeof(measured), &measured) != 0)
            return;
        cpu_set_t online;
        CPU_ZERO(&online);
        // A cpu_set_t has room for CPU_SETSIZE processors. If sysconf fails it gives -1, and the
        // loops below do nothing.
        const long count = std::min<long>(sysconf(_SC_NPROCESSORS_ONLN), CPU_SETSIZE);
        for (int cpu = 0; cpu < count; ++cpu)
            CPU_SET(cpu, &online);
        // Started with `taskset -c 0,1` on a machine of eight, `measured` is 0 and 1 and `others`
        // becomes 2 to 7.
        for (int cpu = 0; cpu < count; ++cpu) {
            if (!CPU_ISSET(cpu, &measured) && CPU_ISSET(cpu, &online)) {
                CPU_SET(cpu, &others);
                hasOthers = true;
            }
        }
    }
};

// The first call must come before start() moves this process to the other processors: a later
// first read would take those for the measured ones. start() makes that call itself in its first
// condition.
const Processors& processors()
{
    // Read once, before anything moved this process.
    static const Processors read;
    return read;
}

// Helpers run beside the measured processes, not on their processors (when there are others).
void runBeside(QProcess& process)
{
    if (!processors().hasOthers)
        return;
    // The modifier runs in the child between fork and exec, and the mask survives exec, so the
    // helper has it from its first instruction. The check above has already filled the static in
    // the parent; the child only reads it.
    process.setChildProcessModifier([] { sched_setaffinity(0, sizeof(cpu_set_t), &processors().others); });
}

// Returns false so that a step of start() can report and leave in one statement.
bool fail(const char* why)
{
    std::fprintf(stderr, "%s\n", why);
    return false;
}

// Whether `name` has an owner on the bus at `address`, or (with `activatable`) could be started there.
bool busKnows(const QString& address, const QString& name, bool activatable)
{
    const QString connection = QStringLiteral("velmora-bench-probe");
    bool found = false;
    {
        // Qt keeps connections by name, so this one must be dropped after each call: otherwise a
        // question about the other profile's bus would go to the first one. The inner block
        // releases this handle before disconnectFromBus().
        QDBusConnection bus = QDBusConnection::connectToBus(address, connection);
        if (bus.isConnected()) {
            QDBusConnectionInterface* names = bus.interface();
            found = names->isServiceRegistered(name).value();
            if (activatable) {
                const QDBusReply<QStringList> starters = names->call(QStringLiteral("ListActivatableNames"));
                // A bus that does not give its list counts as able to start the service:
                // signedOutHasSecretService() says no only when the bus really answered so.
                found = found || !starters.isValid() || starters.value().contains(name);
            }
        } else {
            // An unreachable bus gives the cautious answer to each caller: "perhaps" for the
            // signed-out check, "not yet" for the wait on the keyring.
            found = activatable;
        }
    }
    QDBusConnection::disconnectFromBus(connection);
    return found;
}

} // namespace

BenchDesktop::~BenchDesktop()
{
    // The Secret Service client of this process holds the session bus with GLib's default of ending
    // the process (SIGTERM) when the bus goes: stopping the buses would then take the benchmark down
    // before it stopped the display and the stand-in, which stayed running.
    std::signal(SIGTERM, SIG_IGN);
    for (auto it = m_processes.rbegin(); it != m_processes.rend(); ++it) {
        (*it)->terminate();
        // A helper has 3 seconds to end by itself, then is killed and given one more second to be
        // reaped. For one that has already ended, the last wait returns at once.
        if (!(*it)->waitForFinished(3000))
            (*it)->kill();
        (*it)->waitForFinished(1000);
    }
}

// The first field of a thread's schedstat is its time on a processor in nanoseconds: "52000000
// 1200 40" adds 52 ms. A thread that ends between the listing and the opening is passed over, and
// a process that is gone gives 0.
double BenchDesktop::cpuMs(qint64 pid)
{
    double total = 0;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(tasks.filePath(task + QStringLiteral("/schedstat")));
        if (stat.open(QIODevice::ReadOnly))
            total += stat.readAll().split(' ').value(0).toDouble() / 1e6;
    }
    return total;
}

// Xvfb chooses this name itself for screen 0, in the folder given by -fbdir: it must keep to the
// -screen and -fbdir arguments in start().
QString BenchDesktop::screenFile() const
{
    return m_screenFolder.filePath(QStringLiteral("Xvfb_screen0"));
}

void BenchDesktop::runMeasured(QProcess& process)
{
    // A child inherits its parent's mask, and start() may have moved this process to the other
    // processors: without this the program would run among the helpers.
    process.setChildProcessModifier([] { sched_setaffinity(0, sizeof(cpu_set_t), &processors().measured); });
}

QString BenchDesktop::measuredProcessors()
{
    QStringList list;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (CPU_ISSET(cpu, &processors().measured))
            list << QString::number(cpu);
    }
    return list.join(',');
}

bool BenchDesktop::measuredAlone()
{
    return processors().hasOthers;
}

// Does not wait for the process to be up: each caller waits for its own sign of readiness. The
// reference stays valid while later launches grow the vector, as the vector holds pointers. An
// empty `environment` means that of this process.
QProcess& BenchDesktop::launch(const QString& program, const QStringList& arguments,
                               const QProcessEnvironment& environment, bool quiet)
{
    auto& process = m_processes.emplace_back(std::make_unique<QProcess>());
    runBeside(*process);
    if (!environment.isEmpty())
        process->setProcessEnvironment(environment);
    if (quiet) {
        process->setStandardOutputFile(QProcess::nullDevice());
        process->setStandardErrorFile(QProcess::nullDevice());
    }
    process->start(program, arguments);
    return *process;
}

// Both buses read this one file: with `unix:tmpdir` each daemon makes a socket name of its own in
// the folder.
bool BenchDesktop::writeBusConfig()
{
    // The system's session configuration less its service folders: one empty folder of our own.
    QDir(m_busFolder.path()).mkpath(QStringLiteral("services"));
    QFile config(m_busFolder.filePath(QStringLiteral("session.conf")));
    const QString content =
        QStringLiteral("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                       " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                       "<busconfig>\n"
                       "  <type>session</type>\n"
                       "  <keep_umask/>\n"
                       "  <listen>unix:tmpdir=%1</listen>\n"
                       "  <auth>EXTERNAL</auth>\n"
                       "  <servicedir>%2</servicedir>\n"
                       "  <policy context=\"default\">\n"
                       "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
                       "    <allow eavesdrop=\"true\"/>\n"
                       "    <allow own=\"*\"/>\n"
                       "  </policy>\n"
                       "</busconfig>\n")
            .arg(m_busFolder.path(), m_busFolder.filePath(QStringLiteral("services")));
    // The file is flushed and closed as `config` goes out of scope, so it is complete before
    // startBus() launches a daemon that reads it.
    return config.open(QIODevice::WriteOnly) && config.write(content.toUtf8()) > 0;
}

bool BenchDesktop::startBus(QProcessEnvironment& environment)
{
    // --nofork keeps the daemon our own child, which the destructor can stop. It prints its
    // address on standard output, so this launch can't be quiet.
    QProcess& bus = launch(QStringLiteral("dbus-daemon"),
                           {QStringLiteral("--config-file=") + m_busFolder.filePath(QStringLiteral("session.conf")),
                            QStringLiteral("--nofork"), QStringLiteral("--print-address=1")},
                           environment);
    if (!bus.waitForReadyRead(10000))
        return false;
    // Must happen before anything is launched with this profile: a process started earlier would
    // not find the bus.
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QString::fromUtf8(bus.readLine().trimmed()));
    return true;
}

QProcessEnvironment BenchDesktop::profile(const QProcessEnvironment& common, const QString& base)
{
    const QDir folder(base);
    for (const char* path : {"home/.config", "home/.local/share", "home/.cache", "run"})
        folder.mkpath(QString::fromLatin1(path));
    // XDG_RUNTIME_DIR has to be open to its owner alone; programs may refuse or complain about a
    // folder with wider rights.
    QFile::setPermissions(folder.filePath(QStringLiteral("run")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment environment = common;
    environment.insert(QStringLiteral("HOME"), folder.filePath(QStringLiteral("home")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder.filePath(QStringLiteral("home/.config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), folder.filePath(QStringLiteral("home/.local/share")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), folder.filePath(QStringLiteral("home/.cache")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder.filePath(QStringLiteral("run")));
    return environment;
}

bool BenchDesktop::signedOutHasSecretService() const
{
    return busKnows(m_signedOut.value(QStringLiteral("DBUS_SESSION_BUS_ADDRESS")), kSecretService, true);
}

bool BenchDesktop::copyProgram(const QString& program, const QString& apiUrl)
{
    // The program as shipped: a copy of it, everything else of its folder linked beside it, and a
    // config.json that points it at the stand-in.
    const QFileInfo original(program);
    const QDir folder(m_programFolder.path());
    for (const QFileInfo& entry : original.dir().entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        // The program is copied, not linked, because an executable finds its own folder with links
        // resolved and would read the original config.json. That file is not linked either:
        // writing through the link would change the original.
        if (entry.fileName() != original.fileName() && entry.fileName() != QLatin1String("config.json"))
            QFile::link(entry.absoluteFilePath(), folder.filePath(entry.fileName()));
    }
    m_program = folder.filePath(original.fileName());
    // QFile::copy carries the permissions over, so the copy can be executed.
    if (!QFile::copy(program, m_program))
        return false;
    QFile config(folder.filePath(QStringLiteral("config.json")));
    return config.open(QIODevice::WriteOnly) &&
           config.write(QJsonDocument(QJsonObject{{QStringLiteral("apiUrl"), apiUrl}}).toJson()) > 0;
}

bool BenchDesktop::storeSession(const QString& apiUrl)
{
    // The demo owner signs in with the staff code; the session goes where the program keeps it.
    QNetworkAccessManager network;
    QNetworkRequest request(QUrl(apiUrl + QStringLiteral("/auth/partner-code")));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    const QJsonObject credentials{{QStringLiteral("phone"), QStringLiteral("+213555123456")},
                                  {QStringLiteral("code"), QStringLiteral("246810")}};
    std::unique_ptr<QNetworkReply> reply(network.post(request, QJsonDocument(credentials).toJson()));
    // waitFor turns the event loop, without which the reply would never finish. A timeout and an
    // error answer both end here.
    if (!waitFor([&reply] { return reply->isFinished(); }, 10000, watchPauseMs) ||
        reply->error() != QNetworkReply::NoError)
        return false;
    const QJsonObject session = QJsonDocument::fromJson(reply->readAll()).object();
    const QJsonObject user = session.value(QStringLiteral("user")).toObject();
    // The stored names differ from those of the answer (accessToken becomes access), and only the
    // id and phone of the user are kept. A field the answer lacks is left out, as QJsonObject does
    // not store undefined values.
    const QJsonObject stored{
        {QStringLiteral("access"), session.value(QStringLiteral("accessToken"))},
        {QStringLiteral("refresh"), session.value(QStringLiteral("refreshToken"))},
        {QStringLiteral("profile"), QJsonObject{{QStringLiteral("id"), user.value(QStringLiteral("id"))},
                                                {QStringLiteral("phone"), user.value(QStringLiteral("phone"))}}}};
    SecureStoragePlugin storage;
    // Empty until the callback runs, which tells a write still under way from one that failed.
    std::optional<bool> written;
    storage.write(QStringLiteral("velmora.restaurant.session"),
                  QString::fromUtf8(QJsonDocument(stored).toJson(QJsonDocument::Compact)),
                  [&written](SecureStorageService::Result result) { written = result.ok; });
    return waitFor([&written] { return written.has_value(); }, 20000, watchPauseMs) && *written;
}

bool BenchDesktop::start(const QString& program, const QString& standin, const QStringList& standinArguments)
{
    // This process watches from beside the measured ones too, once it knew their processors.
    if (processors().hasOthers)
        sched_setaffinity(0, sizeof(cpu_set_t), &processors().others);
    // The server takes a display number nobody uses and tells it once it is ready: two benchmarks
    // started together on one machine never pick the same one.
    QProcess& xvfb = launch(QStringLiteral("Xvfb"),
                            {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                             QStringLiteral("0"), QStringLiteral("1920x1080x24"), QStringLiteral("-nolisten"),
                             QStringLiteral("tcp"), QStringLiteral("-fbdir"), m_screenFolder.path()});
    bool numbered = false;
    // Also ends the wait when Xvfb has died, for example because it could not open a display,
    // instead of sitting out the 10 seconds.
    const auto told = [&xvfb] { return xvfb.canReadLine() || xvfb.state() == QProcess::NotRunning; };
    // `numbered` decides, not the number: toInt gives 0 for unreadable text, and 0 is also a valid
    // display. After a timeout it is still false.
    const int display = waitFor(told, 10000, watchPauseMs) ? xvfb.readLine().trimmed().toInt(&numbered) : -1;
    if (!numbered)
        return fail("cannot start Xvfb");

    QProcessEnvironment common = QProcessEnvironment::systemEnvironment();
    // The program must draw on the display above, not offscreen, and run as it does for a user,
    // not as under test. The caller's bus addresses go too, so that nothing reaches the caller's
    // session.
    common.remove(QStringLiteral("QT_QPA_PLATFORM"));
    common.remove(QStringLiteral("VELMORA_TEST_RUN"));
    common.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    common.remove(QStringLiteral("AT_SPI_BUS_ADDRESS"));
    common.insert(QStringLiteral("DISPLAY"), QStringLiteral(":%1").arg(display));
    m_signedOut = profile(common, m_signedOutBase.path());
    m_signedIn = profile(common, m_signedInBase.path());
    // The order counts: the configuration is written before the first daemon reads it, and each
    // startBus() completes its profile.
    if (!writeBusConfig() || !startBus(m_signedOut) || !startBus(m_signedIn))
        return fail("cannot start dbus-daemon");
    const QString signedInBus = m_signedIn.value(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));

    const quint16 port = freePort();
    const QString apiUrl = QStringLiteral("http://127.0.0.1:%1/v1").arg(port);
    // The stand-in keeps its sessions in this run's folder, not beside the program.
    launch(standin,
           QStringList{QStringLiteral("--port"), QString::number(port), QStringLiteral("--sessions"),
                       m_signedInBase.filePath(QStringLiteral("standin-sessions.json"))} +
               standinArguments,
           {}, true);
    // Launched with the signed-in profile only, after its bus address was put in: the keyring
    // takes its name on that bus and keeps its files under that HOME.
    QProcess& keyring =
        launch(QStringLiteral("gnome-keyring-daemon"),
               {QStringLiteral("--foreground"), QStringLiteral("--unlock"), QStringLiteral("--components=secrets")},
               m_signedIn, true);
    keyring.write("pw");
    // With --unlock the daemon reads the password up to the end of its input, so it goes on only
    // once the channel is closed.
    keyring.closeWriteChannel();
    // The daemon answers before it has made its "login" collection: wait for the collection's file.
    const QString collection = m_signedInBase.filePath(QStringLiteral("home/.local/share/keyrings/login.keyring"));
    // A fresh socket for each try, blocking at most 200 ms; it closes again on return.
    const auto listening = [port] {
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, port);
        return probe.waitForConnected(200);
    };
    // This process writes the session through the same Secret Service.
    qputenv("DBUS_SESSION_BUS_ADDRESS", signedInBus.toUtf8());
    // Nothing starts the keyring on demand here: the session is written once it owns its name.
    const auto keyringReady = [&collection, &signedInBus] {
        return QFile::exists(collection) && busKnows(signedInBus, kSecretService, false);
    };
    if (!waitFor(keyringReady, 10000, watchPauseMs) || !waitFor(listening, 10000, watchPauseMs))
        return fail("cannot start gnome-keyring-daemon or the stand-in");
    if (!copyProgram(program, apiUrl))
        return fail("cannot copy the program beside a config.json");
    if (!storeSession(apiUrl))
        return fail("cannot store a session of the stand-in's demo owner in the keyring");
    return true;
}

} // namespace velmora::bench
