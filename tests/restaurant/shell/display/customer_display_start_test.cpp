// The start on the customer-display road: chosen by the start location's fragment, it shows the
// display's welcome in the language kept in the preferences, without signing in.
#include "tests/support/memory_preferences.h"
#include "tests/support/screen_kit.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_restaurant/counter/l10n/pos_strings.h"
#include "velmora_restaurant/counter/ui/customer_display_page.h"
#include "velmora_restaurant/shell/domain/start_route.h"
#include "velmora_restaurant/shell/ui/customer_display_app.h"

#include <QLabel>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

class CustomerDisplayStartTest : public QObject
{
    Q_OBJECT

private slots:
    void startRoute_data()
    {
        QTest::addColumn<QByteArrayList>("arguments");
        QTest::addColumn<bool>("display");
        QTest::newRow("no arguments") << QByteArrayList{} << false;
        QTest::newRow("the working folder has no fragment") << QByteArrayList{"/home/caisse"} << false;
        QTest::newRow("the display's fragment") << QByteArrayList{"#/customer-display"} << true;
        QTest::newRow("a start location with the fragment")
            << QByteArrayList{"--verbose", "file:///opt/velmora/#/customer-display?screen=2"} << true;
        QTest::newRow("another route") << QByteArrayList{"#/orders"} << false;
        QTest::newRow("only the first fragment counts") << QByteArrayList{"#/", "#/customer-display"} << false;
    }

    void startRoute()
    {
        QFETCH(QByteArrayList, arguments);
        QFETCH(bool, display);
        QCOMPARE(StartRoute::fromArguments(arguments).isCustomerDisplay(), display);
    }

    // Nobody signs in: the welcome shows at once, in Arabic right to left whatever the program's
    // language, since no snapshot ever comes over the program's channel.
    void showsTheWelcomeWithoutSigningIn()
    {
        auto preferences = std::make_unique<MemoryPreferences>();
        preferences->values.insert(LocaleController::preferenceKey, QStringLiteral("fr"));
        CustomerDisplayApp app(std::move(preferences));
        app.resize(1366, 768);
        app.show();
        QVERIFY(QTest::qWaitForWindowExposed(&app));
        QCOMPARE(app.page().shown(), DisplaySnapshot::initial());
        QCOMPARE(app.page().layoutDirection(), Qt::RightToLeft);
        QVERIFY(visibleIn(&app, "cd-welcome"));
        QCOMPARE(find<QLabel>(&app, "cd-welcome")->text(), PosStrings("ar")(u"cd_welcome"));
        QCOMPARE(find<QLabel>(&app, "cd-restaurant")->text(), QString());
    }
};

QTEST_MAIN(CustomerDisplayStartTest)
#include "customer_display_start_test.moc"
