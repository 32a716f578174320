#include "plugins/secure_storage_service.h"
#include "tests/support/async_test.h"
#include "tests/support/fake_platform.h"
#include "tests/support/memory_preferences.h"
#include "tests/support/screens.h"
#include "tests/support/test_registry.h"
#include "velmora_foundation/core/api/api_client.h"
#include "velmora_foundation/core/config/env.h"
#include "velmora_foundation/core/storage/persistent_token_store.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/notice.h"
#include "velmora_foundation/ui/theme/vm_fonts.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_restaurant/orders/data/orders_api.h"
#include "velmora_restaurant/shell/state/run_objects.h"
#include "velmora_restaurant/shell/ui/app_runtime.h"
#include "velmora_restaurant/shell/ui/gate.h"
#include "velmora_restaurant/shell/ui/home_screen.h"
#include "velmora_restaurant/shell/ui/restaurant_app.h"
#include "velmora_restaurant/shop/data/shop_api.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFontInfo>
#include <QJsonArray>
#include <QLabel>
#include <QVBoxLayout>

using namespace velmora;
using namespace velmora::test;

namespace {

// Secure storage that answers at once from memory; `reachable` false plays a locked keychain.
class FakeSecureStorage final : public SecureStorageService
{
public:
    QHash<QString, QString> values;
    bool reachable = true;
    // With `holdReads`, reads wait in `heldReads` until answered: a keyring slower than the start.
    bool holdReads = false;
    std::vector<std::function<void()>> heldReads;

    void read(const QString& key, Done done) override
    {
        Result r{reachable, {}, reachable ? QString() : QStringLiteral("locked")};
        if (reachable && values.contains(key))
            r.value = values.value(key);
        if (holdReads)
            heldReads.emplace_back([done = std::move(done), r] { done(r); });
        else
            done(r);
    }
    void write(const QString& key, const QString& value, Done done) override
    {
        if (reachable)
            values.insert(key, value);
        done(Result{reachable, {}, {}});
    }
    void remove(const QString& key, Done done) override
    {
        if (reachable)
            values.remove(key);
        done(Result{reachable, {}, {}});
    }
};

// Counts the style changes that reach a gate: each comes with a move of the gate and all it holds
// into another parent, after which the style polishes all of it again.
class GateRestyles final : public QObject
{
public:
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::StyleChange && qobject_cast<Gate*>(watched))
            ++count;
        return QObject::eventFilter(watched, event);
    }
};

const QString kStoredSession =
    QStringLiteral(R"({"access":"a1","refresh":"r1","profile":{"id":"u1","phone":"+213550000001"}})");

} // namespace

class AppStartupTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestRegistry> m_registry;
    FakeSecureStorage* m_storage{nullptr};
    std::unique_ptr<FakePlatform> m_platform;

    std::unique_ptr<RestaurantApp> startApp(const QString& language)
    {
        auto prefs = std::make_unique<MemoryPreferences>();
        prefs->values.insert(LocaleController::preferenceKey, language);
        auto outcome = start(AppRuntime::open(*m_registry, std::move(prefs)));
        [&] { VM_AWAIT(outcome); }();
        if (!outcome->value)
            return nullptr;
        return std::make_unique<RestaurantApp>(std::move(*outcome->value));
    }

    static QString gateKey(const RestaurantApp& app) { return app.findChild<Gate*>()->currentKey(); }

private Q_SLOTS:
    // As the program starts: its fonts are read on a thread of their own while the stores open.
    void initTestCase() { VmFonts::prepare(VELMORA_FONTS_DIR); }
    void init()
    {
        Env::reset();
        m_platform = std::make_unique<FakePlatform>();
        m_platform->on("GET", "/auth/methods", FakeResponse::json(QJsonObject{{"verification", "otp"}}));
        m_platform->on("GET", "/me",
                       FakeResponse::json(QJsonObject{
                           {"id", "u1"}, {"phone", "+213550000001"}, {"phoneVerification", "SIM_VERIFIED"}}));
        m_platform->on("GET", "/organizations/mine",
                       FakeResponse::json(QJsonArray{QJsonObject{{"id", "org_1"},
                                                                 {"kind", "RESTAURANT"},
                                                                 {"displayName", "Dar El Bahdja"},
                                                                 {"status", "ACTIVE"},
                                                                 {"myRoles", QJsonArray{"OWNER"}}}}));
        m_platform->on("GET", "/organizations/{id}/orders", FakeResponse::json(QJsonArray{}));
        Env::apply(QStringLiteral(R"({"apiUrl": "%1"})").arg(m_platform->baseUrl()));
        m_registry = std::make_unique<TestRegistry>();
        m_storage = m_registry->registerService(std::make_unique<FakeSecureStorage>());
    }
    void cleanup()
    {
        m_registry.reset();
        m_platform.reset();
        Env::reset();
    }

    // The first screen built finds the fonts read beside the start registered, and is drawn in them.
    void firstScreenIsDrawnInTheBundledFonts()
    {
        auto app = startApp("ar");
        QVERIFY(app);
        QCOMPARE(QFontInfo{app->findChild<Gate*>()->font()}.family(), QStringLiteral("Cairo"));
    }

    // The session's reading is sent before the configuration is read; a keyring that answers only
    // after all the rest is open still decides the first screen.
    void sessionReadAheadDecidesTheFirstBuild()
    {
        m_storage->values.insert(PersistentTokenStore::storageKey, kStoredSession);
        m_storage->holdReads = true;
        auto session = AppRuntime::openSession(*m_registry);
        QCOMPARE(m_storage->heldReads.size(), size_t(1));
        auto prefs = std::make_unique<MemoryPreferences>();
        prefs->values.insert(LocaleController::preferenceKey, QStringLiteral("en"));
        auto outcome = start(AppRuntime::open(std::move(session), std::move(prefs)));
        // Nothing is built before the keyring has answered; it answers while the runtime is on its way.
        QCoreApplication::processEvents();
        QVERIFY(!outcome->done);
        for (auto& answer : std::exchange(m_storage->heldReads, {}))
            answer();
        [&] { VM_AWAIT(outcome); }();
        QVERIFY(outcome->value);
        RestaurantApp app(std::move(*outcome->value));
        QCOMPARE(gateKey(app), QStringLiteral("onb/0"));
    }

    // The first screen is built in place: no move into another parent makes the style polish it
    // once more, laying every text of it out again.
    void firstScreenIsNotRestyledWhileTheApplicationIsMade()
    {
        GateRestyles restyles;
        qApp->installEventFilter(&restyles);
        auto app = startApp("ar");
        qApp->removeEventFilter(&restyles);
        QVERIFY(app);
        QCOMPARE(gateKey(*app), QStringLiteral("login"));
        QCOMPARE(restyles.count, 0);
    }

    // As the program starts: the application goes into its shown window first and makes its
    // screens there, shown at once and never moved into another parent.
    void screensMadeInPlaceShowAtOnce()
    {
        auto prefs = std::make_unique<MemoryPreferences>();
        prefs->values.insert(LocaleController::preferenceKey, QStringLiteral("fr"));
        auto outcome = start(AppRuntime::open(*m_registry, std::move(prefs)));
        [&] { VM_AWAIT(outcome); }();
        QVERIFY(outcome->value);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* app = new RestaurantApp(std::move(*outcome->value), RestaurantApp::Screens::later);
        layout->addWidget(app);
        window.show();
        QVERIFY(!app->findChild<Gate*>());
        GateRestyles restyles;
        qApp->installEventFilter(&restyles);
        app->buildScreens();
        qApp->removeEventFilter(&restyles);
        // Visible before the event loop turns again: a frame asked for meanwhile shows them whole.
        auto* gate = app->findChild<Gate*>();
        QVERIFY(gate && gate->isVisible());
        QCOMPARE(gate->currentKey(), QStringLiteral("login"));
        QCOMPARE(restyles.count, 0);
    }

    void storedSessionIsVisibleToTheFirstBuild()
    {
        m_storage->values.insert(PersistentTokenStore::storageKey, kStoredSession);
        auto app = startApp("en");
        QVERIFY(app);
        // A signed-in user never sees the login screen flash at start-up.
        QCOMPARE(gateKey(*app), QStringLiteral("onb/0"));
        // The onboarding opens the home once it has seen the active restaurant.
        QTRY_VERIFY(app->findChild<HomeScreen*>());
        QVERIFY(app->runtime().apis->find<OrdersApi>() && app->runtime().apis->find<ShopApi>());
        QCOMPARE(app->runtime().objects->api->baseUrl(), m_platform->baseUrl());
        // The home takes the restaurants the onboarding has just read instead of asking again.
        QTRY_VERIFY(m_platform->count("GET", "/organizations/org_1/orders") > 0);
        QCOMPARE(m_platform->count("GET", "/organizations/mine"), 1);
        // A test run turns side effects off, not features: the owner has a counter, which loads.
        QTRY_VERIFY(m_platform->count("GET", "/organizations/org_1/pos/menu") > 0);
    }

    void unreachableKeychainStartsSignedOut()
    {
        m_storage->values.insert(PersistentTokenStore::storageKey, kStoredSession);
        m_storage->reachable = false;
        auto app = startApp("fr");
        QVERIFY(app);
        QCOMPARE(gateKey(*app), QStringLiteral("login"));
    }

    // Signed in on a machine whose keyring refuses the session: the user is told, once, in the
    // interface's language, that the next start will ask to sign in again.
    void sessionThatCannotBeKeptIsSaid()
    {
        auto app = startApp("fr");
        QVERIFY(app);
        Notice::resetTestHooks();
        m_storage->reachable = false;
        PersistentTokenStore& store = *app->runtime().tokenStore;
        store.write(Tokens{"a2", "r2"});
        QTRY_COMPARE(Notice::lastKey(), QStringLiteral("session-not-kept"));
        QVERIFY(Notice::lastText().contains(QStringLiteral("reconnecter")));
        Notice::resetTestHooks();
        store.write(Tokens{"a3", "r3"});
        auto flushed = start(store.flush());
        QTRY_VERIFY(flushed->done);
        QVERIFY(Notice::lastKey().isEmpty());
    }

    void languageChangeRerendersAndTurnsTheLayout()
    {
        // The host window takes the application in after it is made; the window system shows the
        // host's title, before sign-in as after.
        QWidget host;
        auto app = startApp("en");
        QVERIFY(app);
        auto* layout = new QVBoxLayout(&host);
        layout->addWidget(app.get());
        QCOMPARE(app->title(), QStringLiteral("VELMORA Restaurant"));
        QCOMPARE(host.windowTitle(), QStringLiteral("VELMORA Restaurant"));
        QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
        app->runtime().locale->set("ar");
        QCOMPARE(app->title(), QStringLiteral("VELMORA للمطاعم"));
        QCOMPARE(host.windowTitle(), QStringLiteral("VELMORA للمطاعم"));
        QCOMPARE(QGuiApplication::layoutDirection(), Qt::RightToLeft);
        app->runtime().locale->set("en");
        QCOMPARE(host.windowTitle(), QStringLiteral("VELMORA Restaurant"));
    }

    // Closing the window on the sign-in screen or the onboarding ends the program at once: the
    // application and everything it opened go without waiting for the answers the platform still
    // owes them.
    void closingDoesNotWaitForUnansweredRequests_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QString>("held");
        QTest::newRow("sign-in") << false << QStringLiteral("/auth/methods");
        QTest::newRow("onboarding") << true << QStringLiteral("/organizations/mine");
    }
    void closingDoesNotWaitForUnansweredRequests()
    {
        QFETCH(bool, signedIn);
        QFETCH(QString, held);
        if (signedIn)
            m_storage->values.insert(PersistentTokenStore::storageKey, kStoredSession);
        m_platform->holdAll("GET", held);
        auto app = startApp("en");
        QVERIFY(app);
        app->show();
        QTRY_VERIFY(!m_platform->pending().isEmpty());
        QElapsedTimer closing;
        closing.start();
        app.reset();
        m_registry.reset();
        QVERIFY2(closing.elapsed() < 1000, qPrintable(QString::number(closing.elapsed())));
    }

    void screens_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::newRow("login") << false;
        QTest::newRow("home") << true;
    }
    void screens()
    {
        QFETCH(bool, signedIn);
        if (signedIn)
            m_storage->values.insert(PersistentTokenStore::storageKey, kStoredSession);
        for (const QString& language : {QStringLiteral("ar"), QStringLiteral("fr")}) {
            auto app = startApp(language);
            QVERIFY(app);
            app->resize(900, 560);
            // The home shows its board once the orders controller knows the restaurant.
            if (signedIn)
                QTRY_VERIFY(app->findChild<HomeScreen*>() && app->findChild<HomeScreen*>()->restaurantKnown());
            for (const auto brightness : {VmBrightness::light, VmBrightness::dark}) {
                VmThemeContext::active()->forceBrightness(brightness);
                app->show();
                QVERIFY(QTest::qWaitForWindowExposed(app.get()));
                const QString name =
                    QStringLiteral("app_%1_%2_%3")
                        .arg(QTest::currentDataTag(), language, brightness == VmBrightness::dark ? "dark" : "light");
                QVERIFY(saveScreen(app.get(), name));
            }
        }
    }
};

QTEST_MAIN(AppStartupTest)
#include "app_startup_test.moc"
