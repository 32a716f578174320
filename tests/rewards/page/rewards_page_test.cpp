// The rewards acceptance page as its user meets it, over the real client and the fake platform:
// progress, a failed or unreadable load with "Retry", the owner's form and the manager's read-only
// one, the switch that keeps the share, the save button that follows the form, the example that
// follows the slider across the half tier, a save that fails or whose answer the server changed,
// the latest operations, and the screens in Arabic and French, light and dark.
#include "tests/support/async_test.h"
#include "tests/support/platform_rig.h"
#include "tests/support/screen_kit.h"
#include "tests/support/screens.h"
#include "tests/support/settle.h"
#include "velmora_foundation/core/text/display_text.h"
#include "velmora_foundation/ui/bidi_text.h"
#include "velmora_foundation/ui/notice.h"
#include "velmora_foundation/ui/theme/vm_fonts.h"
#include "velmora_rewards/state/rewards_controller.h"
#include "velmora_rewards/ui/rewards_acceptance_page.h"
#include "velmora_rewards/ui/rewards_balance_card.h"
#include "velmora_rewards/ui/rewards_how_card.h"
#include "velmora_rewards/ui/rewards_recent_card.h"

#include <QCheckBox>
#include <QJsonArray>
#include <QNetworkReply>
#include <QPushButton>
#include <QSlider>
#include <QtTest>

#include <memory>

using namespace velmora;
using namespace velmora::test;

namespace {

const QString kRoute = QStringLiteral("/organizations/{org}/rewards");
const QString kPath = QStringLiteral("/organizations/org_1/rewards");

QJsonObject accountJson(bool canEdit, bool enabled = true, int maxPercent = 40, const QJsonArray& recent = {})
{
    return QJsonObject{{"featureEnabled", false},
                       {"eligibleKind", true},
                       {"acceptance", QJsonObject{{"enabled", enabled}, {"maxPercent", maxPercent}}},
                       {"canEdit", canEdit},
                       {"partnerMonthlyCapMinor", 500000},
                       {"balanceMinor", 184000},
                       {"month", QJsonObject{{"rewardsMinor", 80000}, {"bonusMinor", 26000}, {"count", 3}}},
                       {"recent", recent}};
}

QJsonObject operation(const char* sector, qint64 amount, qint64 bonus, bool capped, const char* status)
{
    QJsonObject json;
    json.insert("sector", QString::fromLatin1(sector));
    json.insert("amountMinor", amount);
    json.insert("baseMinor", 100000);
    json.insert("bonusMinor", bonus);
    json.insert("bonusCapped", capped);
    json.insert("status", QString::fromLatin1(status));
    json.insert("at", QStringLiteral("2026-12-14T10:00:00Z"));
    return json;
}

QCoro::Task<QJsonObject> loadAccount(ApiClient* client)
{
    const QJsonValue answer = co_await client->getJson(kPath);
    co_return answer.toObject();
}

QCoro::Task<> saveAccount(ApiClient* client, bool enabled, int maxPercent)
{
    // g++ 12 cannot keep an initializer list in a coroutine's frame.
    QJsonObject body;
    body.insert("enabled", enabled);
    body.insert("maxPercent", maxPercent);
    co_await client->putJson(kPath, body);
}

// The page of restaurant "org_1" in a language and theme, its controller's operations on the real
// client.
struct RewardsRig
{
    ThemedScreen themed;
    PlatformRig rig{ApiClient::Timing{std::chrono::seconds(10), std::chrono::seconds(10), {}}};
    std::unique_ptr<RewardsController> rewards;
    std::unique_ptr<RewardsAcceptancePage> page;

    explicit RewardsRig(const QJsonObject& account, const QString& code = QStringLiteral("en"),
                        VmBrightness brightness = VmBrightness::light)
        : themed{code, brightness}
    {
        rig.signIn();
        server().on("GET", kRoute, FakeResponse::json(account));
        server().on("PUT", kRoute, FakeResponse::json(QJsonObject{}));
    }
    ~RewardsRig()
    {
        page.reset();
        rewards.reset();
        const bool landed = waitUntilIdle(rig.client, 5000);
        Q_UNUSED(landed);
    }

    FakePlatform& server() { return rig.server; }

    RewardsAcceptancePage& open(QSize size = QSize(900, 700))
    {
        ApiClient* client = &rig.client;
        const QString language = themed.locale.locale();
        rewards = std::make_unique<RewardsController>(
            [client] { return loadAccount(client); },
            [client](bool enabled, int maxPercent) { return saveAccount(client, enabled, maxPercent); });
        page = std::make_unique<RewardsAcceptancePage>(
            *rewards, [language](qint64 amount) { return money(language, amount); }, themed.locale);
        page->resize(size);
        page->show();
        return *page;
    }
    // Opens the page and waits for its form.
    bool loaded(QSize size = QSize(900, 700))
    {
        open(size);
        return QTest::qWaitFor([this] { return visibleIn(page.get(), RewardsAcceptancePage::switchKey); }, 10000);
    }

    template <class W = QWidget> W* control(const char* key) { return find<W>(page.get(), QString::fromLatin1(key)); }
    bool saveEnabled() { return control<QPushButton>(RewardsAcceptancePage::saveKey)->isEnabled(); }
    QString example() { return control<BidiText>(RewardsHowCard::exampleKey)->text(); }
};

QString en(qint64 amount)
{
    return money(u"en", amount);
}

} // namespace

class RewardsPageTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { VmFonts::load(QStringLiteral(VELMORA_FONTS_DIR)); }
    void init() { Notice::resetTestHooks(); }

    // Progress while the account loads; "Could not load." with "Retry" after a failure or an answer
    // that cannot be read, in the page's language; "Retry" loads the form.
    void loadFailuresOfferRetry_data()
    {
        QTest::addColumn<FakeResponse>("failure");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("failed");
        QTest::addColumn<QString>("retry");
        QTest::newRow("server error") << FakeResponse::error(500, "DOWN") << "en"
                                      << "Could not load."
                                      << "Retry";
        QTest::newRow("share as text") << FakeResponse::json(
                                              QJsonObject{{"acceptance", QJsonObject{{"maxPercent", "50"}}}})
                                       << "en"
                                       << "Could not load."
                                       << "Retry";
        QTest::newRow("ar") << FakeResponse::error(500, "DOWN") << "ar" << QString::fromUtf8("تعذّر التحميل.")
                            << QString::fromUtf8("أعد المحاولة");
        QTest::newRow("fr") << FakeResponse::error(500, "DOWN") << "fr" << QString::fromUtf8("Échec du chargement.")
                            << "Réessayer";
    }
    void loadFailuresOfferRetry()
    {
        QFETCH(FakeResponse, failure);
        QFETCH(QString, language);
        QFETCH(QString, failed);
        QFETCH(QString, retry);
        RewardsRig t{accountJson(true), language};
        t.server().holdAll("GET", kRoute);
        RewardsAcceptancePage& page = t.open();
        QTRY_COMPARE(t.server().pending().size(), 1);
        QVERIFY(visibleIn(&page, RewardsAcceptancePage::spinnerKey));
        QVERIFY(!visibleIn(&page, RewardsAcceptancePage::retryKey));
        t.server().pending().first()->respond(failure);
        QTRY_VERIFY(visibleIn(&page, RewardsAcceptancePage::retryKey));
        QCOMPARE(textIn(&page, RewardsAcceptancePage::failedKey), failed);
        QCOMPARE(textIn(&page, RewardsAcceptancePage::retryKey), retry);
        QVERIFY(!visibleIn(&page, RewardsAcceptancePage::switchKey));

        t.server().on("GET", kRoute, FakeResponse::json(accountJson(true)));
        QTest::mouseClick(t.control<QPushButton>(RewardsAcceptancePage::retryKey), Qt::LeftButton);
        QTRY_VERIFY(visibleIn(&page, RewardsAcceptancePage::switchKey));
        QVERIFY(!visibleIn(&page, RewardsAcceptancePage::failedKey));
    }

    // Only the owner changes the setting: a manager sees the controls disabled and the owner-only
    // text in place of "Save".
    void onlyTheOwnerEdits_data()
    {
        QTest::addColumn<bool>("canEdit");
        QTest::newRow("owner") << true;
        QTest::newRow("manager") << false;
    }
    void onlyTheOwnerEdits()
    {
        QFETCH(bool, canEdit);
        RewardsRig t{accountJson(canEdit)};
        QVERIFY(t.loaded());
        RewardsAcceptancePage& page = *t.page;
        QCOMPARE(t.control(RewardsAcceptancePage::switchKey)->isEnabled(), canEdit);
        QCOMPARE(t.control(RewardsAcceptancePage::percentKey)->isEnabled(), canEdit);
        QCOMPARE(t.control("rewards-share-50")->isEnabledTo(&page), canEdit);
        QCOMPARE(visibleIn(&page, RewardsAcceptancePage::saveKey), canEdit);
        QCOMPARE(visibleIn(&page, RewardsAcceptancePage::ownerOnlyKey), !canEdit);
        if (!canEdit)
            QCOMPARE(textIn(&page, RewardsAcceptancePage::ownerOnlyKey),
                     QStringLiteral("Only the owner can change this setting."));
        else
            QVERIFY(!t.saveEnabled());
        // The platform has not opened paying with rewards yet: said, and the form still works.
        QVERIFY(visibleIn(&page, RewardsAcceptancePage::featureOffKey));
        QVERIFY(!visibleIn(&page, RewardsAcceptancePage::notKindKey));
        QCOMPARE(textIn(&page, RewardsBalanceCard::balanceKey), en(184000));
        QCOMPARE(textIn(&page, "rewards-month-count"), QStringLiteral("\u20663\u2069"));
    }

    // Turning the switch off hides the share but keeps it: the save sends it with enabled false,
    // says "Saved." and shows what the server then answers.
    void switchOffKeepsTheShare()
    {
        RewardsRig t{accountJson(true, true, 40)};
        QVERIFY(t.loaded());
        RewardsAcceptancePage& page = *t.page;
        QVERIFY(visibleIn(&page, RewardsAcceptancePage::percentKey));
        t.control<QCheckBox>(RewardsAcceptancePage::switchKey)->click();
        QVERIFY(!visibleIn(&page, RewardsAcceptancePage::percentKey));
        QCOMPARE(t.control<BidiText>(RewardsAcceptancePage::switchHelpKey)->text(),
                 QStringLiteral("Off: nobody pays with rewards here."));
        QVERIFY(t.saveEnabled());
        t.server().on("GET", kRoute, FakeResponse::json(accountJson(true, false, 40)));
        QTest::mouseClick(t.control<QPushButton>(RewardsAcceptancePage::saveKey), Qt::LeftButton);
        QTRY_COMPARE(t.server().count("GET", kPath), 2);
        QTRY_VERIFY(visibleIn(&page, RewardsAcceptancePage::switchKey));
        const QList<RecordedRequest> puts = t.server().requests("PUT", kPath);
        QCOMPARE(puts.size(), 1);
        QCOMPARE(puts.first().object(), (QJsonObject{{"enabled", false}, {"maxPercent", 40}}));
        QCOMPARE(Notice::lastText(), QStringLiteral("Saved."));
        QTRY_VERIFY(t.control(RewardsAcceptancePage::switchKey)->isEnabled());
        QVERIFY(!t.control<QCheckBox>(RewardsAcceptancePage::switchKey)->isChecked());
        QVERIFY(!t.saveEnabled());
    }

    // The save button follows whether the form differs from the account; the chips follow the share.
    void saveFollowsTheForm()
    {
        RewardsRig t{accountJson(true, true, 40)};
        QVERIFY(t.loaded());
        auto* slider = t.control<QSlider>(RewardsAcceptancePage::percentKey);
        slider->setValue(41);
        QVERIFY(t.saveEnabled());
        slider->setValue(40);
        QVERIFY(!t.saveEnabled());
        QTest::mouseClick(t.control("rewards-share-75"), Qt::LeftButton);
        QCOMPARE(slider->value(), 75);
        QCOMPARE(textIn(t.page.get(), RewardsAcceptancePage::percentValueKey), QStringLiteral("75%"));
        QVERIFY(t.saveEnabled());
        QVERIFY(t.control<BidiText>("rewards-percent-help")->text().contains(QStringLiteral("\u206675%\u2069")));
    }

    // The example follows the slider: under half of the order the under-half tier, from half on
    // the half tier.
    void exampleFollowsTheSlider_data()
    {
        QTest::addColumn<int>("share");
        QTest::addColumn<qint64>("rewards");
        QTest::addColumn<qint64>("got");
        QTest::newRow("49 %") << 49 << qint64(49000) << qint64(49000 + 9800);
        QTest::newRow("50 %") << 50 << qint64(50000) << qint64(50000 + 20000);
        QTest::newRow("100 %") << 100 << qint64(100000) << qint64(200000);
        QTest::newRow("1 %") << 1 << qint64(1000) << qint64(1200);
    }
    void exampleFollowsTheSlider()
    {
        QFETCH(int, share);
        QFETCH(qint64, rewards);
        QFETCH(qint64, got);
        RewardsRig t{accountJson(true, true, 75)};
        QVERIFY(t.loaded());
        t.control<QSlider>(RewardsAcceptancePage::percentKey)->setValue(share);
        QCOMPARE(t.example(), QStringLiteral("Example: a %1 order, the customer pays %2 in rewards \u2192 you get %3.")
                                  .arg(en(100000), en(rewards), en(got)));
    }

    // A rate far beyond any real one (1e15 bp) is held where it is read: the example shows the held
    // rate's bonus, never a figure that wrapped around to a negative amount.
    void anAbsurdRateGivesABoundedExample()
    {
        QJsonObject account = accountJson(true, true, 50);
        account.insert("tiers", QJsonObject{{"halfToFullBp", 1e15}});
        RewardsRig t{account};
        QVERIFY(t.loaded());
        QCOMPARE(t.example(), QStringLiteral("Example: a %1 order, the customer pays %2 in rewards \u2192 you get %3.")
                                  .arg(en(100000), en(50000), en(50000 + 50000 * 100)));
    }

    // A failed save says so and keeps the user's form, which can be saved again.
    void failedSaveKeepsTheForm()
    {
        RewardsRig t{accountJson(true, true, 40)};
        QVERIFY(t.loaded());
        t.server().on("PUT", kRoute, FakeResponse::error(403, "FORBIDDEN"));
        t.control<QSlider>(RewardsAcceptancePage::percentKey)->setValue(60);
        QTest::mouseClick(t.control<QPushButton>(RewardsAcceptancePage::saveKey), Qt::LeftButton);
        QVERIFY(!t.saveEnabled());
        QVERIFY(!t.control(RewardsAcceptancePage::percentKey)->isEnabled());
        QTRY_COMPARE(Notice::lastText(), QStringLiteral("Could not save, try again."));
        QTRY_VERIFY(t.saveEnabled());
        QCOMPARE(t.control<QSlider>(RewardsAcceptancePage::percentKey)->value(), 60);
        QCOMPARE(t.server().count("GET", kPath), 1);
    }

    // After a save the form holds what the server kept, even a share it changed.
    void savedFormTakesTheServersValues()
    {
        RewardsRig t{accountJson(true, false, 40)};
        QVERIFY(t.loaded());
        t.control<QCheckBox>(RewardsAcceptancePage::switchKey)->click();
        t.control<QSlider>(RewardsAcceptancePage::percentKey)->setValue(90);
        t.server().on("GET", kRoute, FakeResponse::json(accountJson(true, true, 80)));
        QTest::mouseClick(t.control<QPushButton>(RewardsAcceptancePage::saveKey), Qt::LeftButton);
        QTRY_COMPARE(t.server().count("GET", kPath), 2);
        QTRY_COMPARE(t.control<QSlider>(RewardsAcceptancePage::percentKey)->value(), 80);
        QVERIFY(!t.saveEnabled());
    }

    // The latest operations in the server's order; a sector or status without a text shows its key;
    // a capped operation without bonus shows the status and "Cap reached" only.
    void latestOperations()
    {
        const QJsonArray recent{operation("FOOD", 50000, 20000, false, "HELD"),
                                operation("BOAT", 30000, 0, true, "SETTLED"),
                                operation("STAY", 20000, 4000, true, "LOST")};
        RewardsRig t{accountJson(false, true, 40, recent)};
        QVERIFY(t.loaded());
        const auto line = [&t](int index, const char* part) {
            return t.control<BidiText>(qPrintable(QStringLiteral("rewards-op-%1-%2").arg(index).arg(part)))->text();
        };
        QCOMPARE(line(0, "title"), QStringLiteral("Order · ") + en(50000));
        QCOMPARE(line(0, "detail"), QStringLiteral("Waiting for the service to complete · bonus ") + en(20000));
        QCOMPARE(line(1, "title"), QStringLiteral("sec_BOAT · ") + en(30000));
        QCOMPARE(line(1, "detail"), QStringLiteral("Received · Cap reached"));
        QCOMPARE(line(2, "detail"), QStringLiteral("st_LOST · bonus ") + en(4000) + QStringLiteral(" · Cap reached"));
        QVERIFY(!visibleIn(t.page.get(), RewardsRecentCard::noneKey));
    }

    // Two loads whose answers come in the other order: the form shows the latest load's account.
    void theLatestLoadWins()
    {
        RewardsRig t{accountJson(true)};
        t.server().holdAll("GET", kRoute);
        t.open();
        QTRY_COMPARE(t.server().pending().size(), 1);
        t.page->reload();
        QTRY_COMPARE(t.server().pending().size(), 2);
        t.server().pending().at(1)->respond(FakeResponse::json(accountJson(true, true, 80)));
        QTRY_VERIFY(visibleIn(t.page.get(), RewardsAcceptancePage::switchKey));
        t.server().pending().at(0)->respond(FakeResponse::json(accountJson(true, true, 40)));
        t.server().on("GET", "/later", FakeResponse::json(QJsonObject{}));
        QVERIFY(awaited(t.rig.client.getJson(QStringLiteral("/later")))->value);
        QCOMPARE(t.control<QSlider>(RewardsAcceptancePage::percentKey)->value(), 80);
    }

    // A page closed, and its controller gone, while the account loads: the answer is dropped.
    void closedWhileLoading()
    {
        RewardsRig t{accountJson(true)};
        t.server().holdAll("GET", kRoute);
        t.open();
        QTRY_COMPARE(t.server().pending().size(), 1);
        t.page.reset();
        t.rewards.reset();
        t.server().pending().first()->respond(FakeResponse::json(accountJson(true)));
        t.server().on("GET", "/later", FakeResponse::json(QJsonObject{}));
        QVERIFY(awaited(t.rig.client.getJson(QStringLiteral("/later")))->value);
    }

    void screens_data() { addScreenRows(); }
    void screens()
    {
        QFETCH(QString, code);
        QFETCH(VmBrightness, brightness);
        const QJsonArray recent{operation("FOOD", 50000, 20000, false, "HELD"),
                                operation("FOOD_DELIVERY", 30000, 6000, false, "SETTLED"),
                                operation("FOOD", 100000, 0, true, "SETTLED")};
        for (const bool owner : {true, false}) {
            RewardsRig t{accountJson(owner, true, 50, recent), code, brightness};
            QVERIFY(t.loaded(QSize(1366, 768)));
            const QString name =
                QStringLiteral("rewards-page-%1-%2-%3")
                    .arg(owner ? "owner" : "manager", code, brightness == VmBrightness::dark ? "dark" : "light");
            QVERIFY2(saveScreen(t.page.get(), name), qPrintable(name));
        }
    }
};

QTEST_MAIN(RewardsPageTest)
#include "rewards_page_test.moc"
