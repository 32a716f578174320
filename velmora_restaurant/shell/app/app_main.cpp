// The application file's entry: the engine calls it once, on the UI thread, when the host starts.

#include "engine/app_host.h"
#include "engine/plugin_registry.h"
#include "velmora_foundation/core/config/env.h"
#include "velmora_foundation/core/platform/is_windows_app.h"
#include "velmora_foundation/core/platform/plugins.h"
#include "velmora_foundation/core/platform/print_pages.h"
#include "velmora_foundation/core/platform/single_instance.h"
#include "velmora_foundation/core/storage/settings_preferences.h"
#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/ui/theme/vm_fonts.h"
#include "velmora_restaurant/printing/ui/qt_print_dialog.h"
#include "velmora_restaurant/shell/domain/shell_log_tag.h"
#include "velmora_restaurant/shell/domain/start_route.h"
#include "velmora_restaurant/shell/ui/app_runtime.h"
#include "velmora_restaurant/shell/ui/customer_display_app.h"
#include "velmora_restaurant/shell/ui/restaurant_app.h"

#include <QCoreApplication>
#include <QDebug>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {

void bringForward(QWidget* view)
{
    QWidget* window = view->window();
    window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window->show();
    window->raise();
    window->activateWindow();
}

QCoro::Task<> startApplication(velmora::AppHost* host)
{
    // The customer's screen of a counter: only the language setting and the display page.
    if (velmora::StartRoute::fromArguments(host->arguments()).isCustomerDisplay()) {
        co_await velmora::Env::load();
        host->setRootView(new velmora::CustomerDisplayApp(velmora::SettingsPreferences::openDefault()));
        co_return;
    }
    // The stored session is asked for first: the keyring answers on a thread of its own while the
    // instance check and the configuration go on.
    auto session = velmora::AppRuntime::openSession(host->plugins());
    // A second start on the same data folder brings the running window forward and ends.
    QPointer<velmora::SingleInstance> instance;
    if (velmora::isWindowsApp()) {
        auto claiming = velmora::SingleInstance::claim(velmora::RestaurantApp::dataFolder());
        std::unique_ptr<velmora::SingleInstance> held = co_await std::move(claiming);
        if (!held) {
            qDebug().noquote() << velmora::kShellLogTag << "already running: its window was asked to come forward";
            QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
            // The session's reading ends before the program does; its answer is not needed.
            co_await std::move(session.store);
            co_return;
        }
        held->setParent(QCoreApplication::instance());
        instance = held.release();
    }
    // Every store is open before the first screen is built, so a stored session is visible to
    // the first build: a signed-in user never sees the signed-out screen flash at start-up.
    auto opening = velmora::AppRuntime::open(std::move(session), velmora::SettingsPreferences::openDefault());
    auto runtime = co_await std::move(opening);
    // The screens are made once the application is in the window: moved there afterwards, all of
    // the first screen would be polished by the style again.
    auto* app = new velmora::RestaurantApp(std::move(runtime), velmora::RestaurantApp::Screens::later);
    host->setRootView(app);
    app->buildScreens();
    if (instance)
        QObject::connect(instance, &velmora::SingleInstance::activationRequested, app, [app] { bringForward(app); });
}

} // namespace

extern "C" __attribute__((visibility("default"))) void velmora_app_main(velmora::AppHost* host)
{
    // The bundled fonts are read beside the start, while the stores open: the first screen's theme
    // finds them registered instead of reading them in its way.
    velmora::VmFonts::prepare();
    velmora::Plugins::setRegistry(&host->plugins());
    // Print pages of earlier runs hold customer data: remove those older than a day, once the
    // first screens are up.
    velmora::cleanUpPrintPagesAtStart();
    // Tickets without a stored printer ask with the system's print window.
    velmora::QtPrintDialog::install();
    velmora::launchTask(startApplication(host), velmora::kShellLogTag);
}
