/*
 * Drives the auto-accept page with clicks and key strokes and checks both what it shows and the
 * exact body it sends. The rig loads a shop from a state the fake platform keeps, then opens the
 * page on a navigator, whose depth tells whether the page is still open. A save runs from the
 * form's check through the request to a notice: success closes the page, failure leaves it open
 * with its entries. The tests also change the platform's state behind the page's back, to see that
 * a save keeps what the user did not touch. The last test saves pictures of the page by language
 * and brightness.
 */
#include "tests/restaurant/shop/shop/shop_screens.h"
#include "tests/support/screen_kit.h"
#include "tests/support/screens.h"
#include "tests/support/settle.h"
#include "velmora_foundation/ui/navigator.h"
#include "velmora_foundation/ui/notice.h"
#include "velmora_foundation/ui/theme/vm_fonts.h"
#include "velmora_restaurant/shop/ui/auto_accept_page.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

using namespace velmora;
using namespace velmora::test;

namespace {

// The full path with the restaurant's id, used to look up recorded requests; routes are set with
// an {id} placeholder instead.
const QString kAutoAccept = QStringLiteral("/organizations/r-1/operations/auto-accept");
// DELIVERY is put before PICKUP on purpose: the page sends the types in its own fixed order. The
// null limit shows as an empty field.
const char* kRules =
    R"({"autoAccept":{"enabled":true,"maxOrderMinor":1250,"maxActiveOrders":null,"prepMinutes":15,
        "types":["DELIVERY","PICKUP"]}})";

// The auto-accept page of a loaded shop whose state the fake platform keeps.
struct AutoRig : ShopPageRig
{
    // Becomes null if the page is destroyed, which may follow once a save has closed it.
    QPointer<AutoAcceptPage> page;

    explicit AutoRig(const QJsonObject& state = json(kRules), const QString& code = QStringLiteral("en"),
                     VmBrightness brightness = VmBrightness::light)
        : ShopPageRig(state, code, brightness)
    {
        page = new AutoAcceptPage(rig.shop, themed.locale);
        open(page, QSize(900, 1000));
    }

    QLineEdit* field(const char* key) const { return find<QLineEdit>(page, QString::fromLatin1(key)); }
    QPushButton* chip(const char* code) const
    {
        return find<QPushButton>(page, QString::fromLatin1(AutoAcceptPage::typeKeyPrefix) + QLatin1String(code));
    }
    void type(const char* key, const QString& text) const
    {
        // Key clicks add to the text already there: without this, typing 25 over 15 would give
        // 1525.
        field(key)->clear();
        QTest::keyClicks(field(key), text);
    }
    void save() const { QTest::mouseClick(find<QPushButton>(page, AutoAcceptPage::saveKey), Qt::LeftButton); }
    QList<RecordedRequest> sent() const { return rig.server.requests("PUT", kAutoAccept); }
};

} // namespace

class AutoAcceptPageTest : public QObject
{
    Q_OBJECT

private slots:
    // The fonts have to be loaded before any page is drawn, since text widths and the saved
    // pictures depend on them.
    void initTestCase() { VmFonts::load(QStringLiteral(VELMORA_FONTS_DIR)); }

    void withoutStateTheDefaultsShow()
    {
        Themed themed{QStringLiteral("ar")};
        // This rig loads no shop state, so the values below are the form's own defaults.
        ShopRig rig;
        AutoAcceptPage page(rig.shop, themed.locale);
        page.show();
        QVERIFY(!find<QCheckBox>(&page, AutoAcceptPage::enableKey)->isChecked());
        QCOMPARE(find<QLineEdit>(&page, AutoAcceptPage::maxOrderKey)->text(), QString());
        QCOMPARE(find<QLineEdit>(&page, AutoAcceptPage::maxActiveKey)->text(), QString());
        QCOMPARE(find<QLineEdit>(&page, AutoAcceptPage::prepKey)->text(), QStringLiteral("20"));
        QStringList checked;
        for (const char* code : {"PICKUP", "TABLE", "DELIVERY"}) {
            auto* chip = find<QPushButton>(&page, QStringLiteral("auto-type-") + QLatin1String(code));
            if (chip->isChecked())
                checked << QLatin1String(code);
            // With the switch off the form waits; Save does not.
            QVERIFY(!chip->isEnabled());
        }
        QCOMPARE(checked, QStringList{"PICKUP"});
        QVERIFY(!find<QLineEdit>(&page, AutoAcceptPage::prepKey)->isEnabled());
        QVERIFY(find<QPushButton>(&page, AutoAcceptPage::saveKey)->isEnabled());
        QCOMPARE(page.title(), QStringLiteral("القبول التلقائي"));
    }

    void theRulesAreSavedThenThePageCloses()
    {
        AutoRig t;
        QCOMPARE(t.field(AutoAcceptPage::maxOrderKey)->text(), QStringLiteral("12,50"));
        QCOMPARE(t.field(AutoAcceptPage::prepKey)->text(), QStringLiteral("15"));
        QVERIFY(t.chip("PICKUP")->isChecked() && t.chip("DELIVERY")->isChecked() && !t.chip("TABLE")->isChecked());
        QCOMPARE(t.chip("TABLE")->text(), QStringLiteral("Dine-in"));
        t.type(AutoAcceptPage::maxActiveKey, QStringLiteral("4"));
        // Each click flips a chip: TABLE goes on and DELIVERY off, so the types sent are PICKUP
        // and TABLE.
        QTest::mouseClick(t.chip("TABLE"), Qt::LeftButton);
        QTest::mouseClick(t.chip("DELIVERY"), Qt::LeftButton);
        t.save();
        QTRY_COMPARE(t.sent().size(), 1);
        // The untouched fields go along with the edits: 12,50 is sent as 1250 again, and the prep
        // time stays 15.
        QCOMPARE(t.sent().first().object(), json(R"({"enabled":true,"maxOrderMinor":1250,"maxActiveOrders":4,
            "prepMinutes":15,"types":["PICKUP","TABLE"]})"));
        QTRY_COMPARE(Notice::lastText(), QStringLiteral("Settings saved."));
        QTRY_COMPARE(t.navigator.depth(), 0);
    }

    void anInvalidFormSendsNothing()
    {
        AutoRig t;
        // The rules start with the switch on, so this click turns it off and disables the fields.
        QTest::mouseClick(find<QCheckBox>(t.page, AutoAcceptPage::enableKey), Qt::LeftButton);
        QVERIFY(!t.field(AutoAcceptPage::prepKey)->isEnabled());
        // Checked with the switch off too; the message names no field.
        t.field(AutoAcceptPage::maxOrderKey)->setText(QStringLiteral("1000000,01"));
        t.save();
        // The check runs within the click itself, so the message is there without waiting.
        QVERIFY(visibleIn(t.page, AutoAcceptPage::invalidKey));
        QCOMPARE(textIn(t.page, AutoAcceptPage::invalidKey),
                 QStringLiteral("Check values: prep 1–240, in-progress 1–100, at least one type."));
        // Nothing went out: a save on its way would be under way until answered.
        QVERIFY(waitUntilIdle(t.rig.client));
        QCOMPARE(t.sent().size(), 0);
        // An empty amount is valid again and goes out as null, not as the 1250 the page was drawn
        // with.
        t.field(AutoAcceptPage::maxOrderKey)->setText(QString());
        t.save();
        // A save that passes the check takes the old message away at once, before the platform has
        // answered.
        QVERIFY(!visibleIn(t.page, AutoAcceptPage::invalidKey));
        QTRY_COMPARE(t.sent().size(), 1);
        QCOMPARE(t.sent().first().object(), json(R"({"enabled":false,"maxOrderMinor":null,"maxActiveOrders":null,
            "prepMinutes":15,"types":["PICKUP","DELIVERY"]})"));
    }

    void aFailedSaveKeepsTheForm()
    {
        AutoRig t;
        // Set after the rig has loaded, and for PUT only, so the page itself opens as usual.
        t.rig.server.on("PUT", "/organizations/{id}/operations/auto-accept", FakeResponse::error(500, "BOOM"));
        t.type(AutoAcceptPage::prepKey, QStringLiteral("25"));
        t.save();
        // Read straight after the click, while the request is still on its way: Save stays
        // disabled until the answer so that it cannot be sent twice.
        QVERIFY(!find<QPushButton>(t.page, AutoAcceptPage::saveKey)->isEnabled());
        QTRY_COMPARE(Notice::lastText(), QStringLiteral("Could not do that. Try again."));
        QCOMPARE(t.navigator.depth(), 1);
        QCOMPARE(t.field(AutoAcceptPage::prepKey)->text(), QStringLiteral("25"));
        QVERIFY(find<QPushButton>(t.page, AutoAcceptPage::saveKey)->isEnabled());
    }

    // Another device changed the rules after the page drew; switching auto-accept off here keeps them.
    void rulesChangedElsewhereSurviveASwitchOnlySave()
    {
        AutoRig t;
        *t.held = json(R"({"autoAccept":{"enabled":true,"maxOrderMinor":900000,"maxActiveOrders":8,
            "prepMinutes":35,"types":["TABLE"]}})");
        // The page still shows the old rules here, 12,50 and 15 minutes, and the switch is the
        // only thing the user changes.
        QTest::mouseClick(find<QCheckBox>(t.page, AutoAcceptPage::enableKey), Qt::LeftButton);
        t.save();
        QTRY_COMPARE(t.sent().size(), 1);
        // Everything but the switch comes from the platform's newer rules. The save must therefore
        // learn the current ones before it builds its body; sending the fields as drawn would
        // bring back 1250 and 15.
        QCOMPARE(t.sent().first().object(), json(R"({"enabled":false,"maxOrderMinor":900000,"maxActiveOrders":8,
            "prepMinutes":35,"types":["TABLE"]})"));
    }

    void screens_data() { addScreenRows(); }
    void screens()
    {
        QFETCH(QString, code);
        QFETCH(VmBrightness, brightness);
        AutoRig t{json(kRules), code, brightness};
        // A prep time of 0 is refused, which puts the error message into the picture as well.
        t.field(AutoAcceptPage::prepKey)->setText(QStringLiteral("0"));
        t.save();
        t.navigator.resize(1366, 768);
        QCOMPARE(t.page->layoutDirection(), code == u"ar" ? Qt::RightToLeft : Qt::LeftToRight);
        // Gives the layout up to two seconds to stop cutting texts off. The result is dropped on
        // purpose: running out of time does not fail the test at this point.
        static_cast<void>(QTest::qWaitFor([&] { return cutTexts(&t.navigator).isEmpty(); }, 2000));
        QVERIFY(
            saveScreen(&t.navigator, QStringLiteral("auto_accept_") + QString::fromLatin1(QTest::currentDataTag())));
    }
};

QTEST_MAIN(AutoAcceptPageTest)
#include "auto_accept_page_test.moc"
