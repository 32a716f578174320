#include "velmora_restaurant/shell/ui/restaurant_app.h"

#include "velmora_auth/data/auth_v2_api.h"
#include "velmora_auth/state/auth_controller.h"
#include "velmora_auth/ui/test_env_banner.h"
#include "velmora_foundation/core/api/kept_answers.h"
#include "velmora_foundation/core/platform/is_windows_app.h"
#include "velmora_foundation/core/storage/persistent_token_store.h"
#include "velmora_foundation/core/text/common_words.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/core/text/text_table.h"
#include "velmora_foundation/ui/navigator.h"
#include "velmora_foundation/ui/notice.h"
#include "velmora_plans/data/onboarding_api.h"
#include "velmora_restaurant/shell/l10n/shell_texts.h"
#include "velmora_restaurant/shell/state/run_objects.h"
#include "velmora_restaurant/shell/ui/app_runtime.h"
#include "velmora_restaurant/shell/ui/gate.h"

#include <QEvent>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QVBoxLayout>

namespace velmora {

namespace {

// Whether the platform says it is a test environment: asked once per run for the banner.
QCoro::Task<bool> isTestEnvironment(AuthV2Api* api)
{
    auto loading = api->methods();
    const AuthMethods methods = co_await std::move(loading);
    co_return methods.isTest;
}
} // namespace

RestaurantApp::RestaurantApp(std::unique_ptr<AppRuntime> runtime, Screens screens, QWidget* parent)
    : QWidget(parent), m_runtime(std::move(runtime))
{
    setObjectName("restaurant-app");
    // The toolkit's language and the theme come with the run (made while the keyring answers), and
    // go with it, after the screens.
    AppRuntime& run = *m_runtime;
    // The board's alerts sound, notify and keep the screen awake through the run's platform.
    run.apis->add(*run.alertPlatform);
    m_homeServices.services = run.apis.get();
    m_homeServices.preferences = run.preferences.get();
    // The counter's waiting operations are files of the program's own. A test run leaves nothing
    // on the machine, yet has a counter like any run: its operations go to a folder of this run.
    QString ownFolder;
    if (isWindowsApp()) {
        ownFolder = dataFolder();
        m_homeServices.dataFolder = dataFolder() + QStringLiteral("/pos_queue");
    } else {
        m_runFolder = std::make_unique<QTemporaryDir>();
        if (m_runFolder->isValid()) {
            ownFolder = m_runFolder->path();
            m_homeServices.dataFolder = m_runFolder->path();
        }
    }
    // The restaurants and the counter's menu last known let a stored session open the home and sell
    // while the line is down.
    if (!ownFolder.isEmpty())
        new KeptAnswers(ownFolder + QStringLiteral("/kept_answers"), *run.tokenStore, *run.objects->api);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    connect(m_runtime->locale.get(), &LocaleController::changed, this, &RestaurantApp::rebuild);
    // Without a keyring the session holds for this run only: say so once, not at every refresh.
    connect(m_runtime->tokenStore.get(), &PersistentTokenStore::saveFailed, this, [this] {
        if (m_toldSessionNotKept || !m_runtime->tokenStore->tokens())
            return;
        m_toldSessionNotKept = true;
        Notice::show(this, shell_texts::sessionNotKept.pick(m_runtime->locale->locale()),
                     QStringLiteral("session-not-kept"));
    });
    rebuild();
    if (screens == Screens::now)
        buildScreens();
}

void RestaurantApp::buildScreens()
{
    if (m_home)
        return;
    AppRuntime& run = *m_runtime;
    // Built from the outside in: each screen is made as a child of its final parent, so the style
    // polishes the first screen once; moved into a new parent it would be polished again, with every
    // text laid out anew.
    AuthV2Api* v2 = &run.objects->auth->v2Api();
    auto* banner =
        new TestEnvBanner([v2] { return isTestEnvironment(v2); }, QColor::fromRgba(TestEnvBanner::rootBackground),
                          Qt::white, nullptr, run.locale.get(), this);
    m_home = banner;
    auto* navigator = new Navigator(nullptr, banner);
    banner->setContent(navigator);
    navigator->addWidget(new Gate(*run.objects->auth, *run.locale, *run.selection, *run.apis->find<OnboardingApi>(),
                                  m_homeServices, navigator));
    layout()->addWidget(m_home);
    // Within a shown application the screens show now, all at once and fully built, not at the
    // event loop's next turn (after the frame the host may already have asked for).
    m_home->show();
}

RestaurantApp::~RestaurantApp()
{
    // Screens refer to the run's objects: they go first, then the run itself.
    delete m_home;
    m_runtime.reset();
    m_runFolder.reset();
}

QString RestaurantApp::dataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/Velmora/VelmoraRestaurant");
}

QString RestaurantApp::title() const
{
    return words::appTitle.pick(m_runtime->locale->locale());
}

bool RestaurantApp::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    // The application is made before the host window takes it in: the title goes to the window
    // as soon as there is one.
    if (event->type() == QEvent::ParentChange)
        rebuild();
    return handled;
}

void RestaurantApp::rebuild()
{
    // The window system shows the top-level window's title, not this widget's.
    const QString shown = title();
    setWindowTitle(shown);
    if (window() != this)
        window()->setWindowTitle(shown);
}

} // namespace velmora
