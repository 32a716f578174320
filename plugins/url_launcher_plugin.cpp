#include "plugins/url_launcher_plugin.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#include <memory>

namespace velmora {

namespace {

// An address no handler should be offered: empty, malformed or without a scheme.
bool unfit(const QUrl& url)
{
    return !url.isValid() || url.isEmpty() || url.scheme().isEmpty();
}

} // namespace

void UrlLauncherPlugin::registerWithRegistrar(PluginRegistrar* registrar)
{
    if (registrar)
        registrar->registerService(std::make_unique<UrlLauncherPlugin>());
}

bool UrlLauncherPlugin::launch(const QUrl& url)
{
    // Don't let the desktop guess a handler for an address that names none.
    if (unfit(url))
        return false;
    return QDesktopServices::openUrl(url);
}

void UrlLauncherPlugin::launchWatched(const QUrl& url, Launched done)
{
#ifdef Q_OS_WIN
    // The shell's answer to the opening already says whether a handler took it.
    done(launch(url));
#else
    // Qt hands addresses to xdg-open when there is one, and only learns whether it started: a
    // browser that refuses to run would go unnoticed. Running it ourselves gives its exit status.
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (unfit(url) || opener.isEmpty()) {
        done(launch(url));
        return;
    }
    auto answer = std::make_shared<Launched>(std::move(done));
    const auto tell = [answer](bool opened) {
        if (!*answer)
            return;
        const Launched once = std::move(*answer);
        *answer = nullptr;
        once(opened);
    };
    // Without a parent: a handler still running when the program ends keeps running (the browser
    // xdg-open started stays open).
    auto* process = new QProcess;
    ++*m_running;
    QObject::connect(process, &QObject::destroyed, [running = m_running] { --*running; });
    process->setProgram(opener);
    process->setArguments({QString::fromUtf8(url.toEncoded())});
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(process, &QProcess::errorOccurred, process, [process, tell](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        tell(false);
        process->deleteLater();
    });
    QObject::connect(process, &QProcess::finished, process, [process, tell](int code, QProcess::ExitStatus status) {
        tell(status == QProcess::NormalExit && code == 0);
        process->deleteLater();
    });
    QTimer::singleShot(m_watch, process, [tell] { tell(true); });
    process->start();
#endif
}

} // namespace velmora
