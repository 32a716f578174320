// The customer display: snapshots as the counter publishes them (only when their text changes,
// the thank-you for a while after a payment) and the page the customer faces.
#include "tests/restaurant/counter/counter_rig.h"
#include "tests/restaurant/counter/dialogs/dialog_rig.h"
#include "tests/support/screen_kit.h"
#include "tests/support/screens.h"
#include "velmora_foundation/core/text/display_text.h"
#include "velmora_restaurant/counter/domain/cart.h"
#include "velmora_restaurant/counter/l10n/pos_strings.h"
#include "velmora_restaurant/counter/state/customer_display_publisher.h"
#include "velmora_restaurant/counter/state/no_display_channel.h"
#include "velmora_restaurant/counter/ui/customer_display_page.h"

#include <QJsonDocument>
#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

#include <functional>

using namespace velmora;
using namespace velmora::test;
using namespace std::chrono_literals;

namespace {

// A channel that keeps what it was handed.
class RecordingChannel final : public DisplayChannel
{
public:
    // Not owned: the list belongs to whoever made the channel and has to outlive it, since publish
    // appends through this pointer unchecked.
    QStringList* published;
    explicit RecordingChannel(QStringList* into) : published{into} {}
    void publish(const QString& text) override { published->append(text); }
    bool available() const override { return true; }
};

// A cart line of `quantity` at `priceMinor` with the item's own discount.
CartLine line(const QString& id, qint64 priceMinor, int quantity, int discountPercent = 0)
{
    // The item comes from the menu fixture and is then adjusted. The price is set on the line's
    // own size, so the item's list of sizes keeps the fixture's price.
    CartLine made;
    made.item = MenuItem::fromJson(menuItemJson(id, "mains", id + QStringLiteral(" ar")));
    made.item.discountPercentNow = discountPercent;
    made.size = made.item.sizes.first();
    made.size.priceMinor = priceMinor;
    made.quantity = quantity;
    return made;
}

// Text that is not a JSON object gives an empty object, so a later comparison of a value fails
// instead of the parsing.
QJsonObject parsed(const QString& text)
{
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

// The counter with a publisher that records on a channel of its own.
struct DisplayRig
{
    // The order of these members matters: each is built from those above it and destroyed before
    // them. The publisher, whose channel writes into the list, comes last and so goes first.
    CounterRig platform;
    std::unique_ptr<PosQueueFileStore> store = platform.store();
    std::unique_ptr<PosController> counter = platform.counter(*store);
    QStringList published;
    CustomerDisplayPublisher publisher;

    // The publisher takes a function that makes its channel. That function captures this rig, so
    // the rig has to stay where it was built. With the default hour, no thank-you runs out during
    // a test.
    explicit DisplayRig(std::chrono::milliseconds paidPeriod = 1h)
        : publisher{[this] { return std::make_unique<RecordingChannel>(&published); }, paidPeriod}
    {
        publisher.setRestaurant(QStringLiteral("Dar"));
    }
    // The rig connects no signal from the counter to the publisher, so a test calls this itself
    // after a change that the display should hear of.
    void notify(const QString& lang = QStringLiteral("fr")) { publisher.publish(*counter, lang); }
    // Needs at least one publication before it, because last() may not be called on an empty list.
    QString lastStage() const { return parsed(published.last()).value("stage").toString(); }
};

using Step = std::function<void(DisplayRig&)>;

} // namespace

// Lets the steps travel as test data, which passes through QVariant. The macro belongs at global
// scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Step)

class CustomerDisplayTest : public QObject
{
    Q_OBJECT

private slots:
    // The published text has its keys in the display's order, and reads back as the snapshot.
    void snapshotTextKeepsItsOrderAndItsNames()
    {
        // Compared as raw text because QJsonObject sorts its keys, so a parsed copy could not show
        // the order in which they were written.
        QCOMPARE(DisplaySnapshot::initial().toText(),
                 QStringLiteral("{\"stage\":\"idle\",\"restaurant\":\"\",\"lang\":\"ar\",\"lines\":[],"
                                "\"discountMinor\":0,\"totalMinor\":0,\"changeMinor\":0}"));

        Cart cart;
        // The quote and the backslash need escaping in JSON. The %1 here and the %2 in the
        // restaurant's name would be lost if the text were filled in by chained QString::arg
        // calls.
        cart.add(line(QStringLiteral("tea \"%1\" \\"), 250, 2, 10));
        const DisplaySnapshot snapshot = DisplaySnapshot::ofCart(cart, QStringLiteral("Dar %2"), QStringLiteral("fr"));
        QCOMPARE(snapshot.stage, DisplayStage::cart);
        QCOMPARE(snapshot.lines.size(), 1);
        // Two at 250 with 10 % off.
        QCOMPARE(snapshot.lines.first().totalMinor, 450);
        QCOMPARE(snapshot.lines.first().name, QStringLiteral("tea \"%1\" \\ ar fr"));
        QCOMPARE(snapshot.totalMinor, 450);
        // Comparing objects ignores the order of keys, so this checks names and values only; the
        // literal text above checks the order.
        QCOMPARE(parsed(snapshot.toText()), snapshot.toJson());
        QCOMPARE(parsed(snapshot.toText()).value("restaurant").toString(), QStringLiteral("Dar %2"));

        // An empty cart is the welcome; a payment is the thank-you with its change only.
        QCOMPARE(DisplaySnapshot::ofCart(Cart{}, "Dar", "fr").stage, DisplayStage::idle);
        const DisplaySnapshot paid = DisplaySnapshot::paid("Dar", "ar", 500);
        QCOMPARE(paid.toJson().value("stage").toString(), QStringLiteral("paid"));
        QCOMPARE(paid.changeMinor, 500);
        QVERIFY(paid.lines.isEmpty() && paid.totalMinor == 0);
    }

    void publishesOnlyOnChange_data()
    {
        QTest::addColumn<QList<Step>>("steps");
        QTest::addColumn<int>("publications");
        QTest::addColumn<QString>("lastStage");

        const Step notify = [](DisplayRig& r) { r.notify(); };
        const Step addTea = [](DisplayRig& r) { r.counter->addLine(line("tea", 250, 1)); };
        // The first notification goes out even for an empty cart; the two after it produce the
        // same text and add nothing.
        QTest::newRow("repeated notifications") << QList<Step>{notify, notify, notify} << 1 << "idle";
        QTest::newRow("search and category change nothing shown")
            << QList<Step>{notify, [](DisplayRig& r) { r.counter->setQuery("pi"); }, notify,
                           [](DisplayRig& r) { r.counter->setCategory(QStringLiteral("drinks")); }, notify}
            << 1 << "idle";
        QTest::newRow("the first item turns idle into cart") << QList<Step>{notify, addTea, notify} << 2 << "cart";
        // The tea has quantity 1, so taking one away removes its line. The three publications are
        // idle, cart and idle.
        QTest::newRow("removing the last line returns to idle")
            << QList<Step>{notify, addTea, notify,
                           [](DisplayRig& r) { r.counter->changeQuantity(r.counter->cart().lines.first(), -1); },
                           notify}
            << 3 << "idle";
        // Both snapshots are idle and empty, but their language field differs, and that alone
        // makes the text new.
        QTest::newRow("another language is another snapshot")
            << QList<Step>{notify, [](DisplayRig& r) { r.notify(QStringLiteral("ar")); }} << 2 << "idle";
        // The publications are cart, paid and idle. The rig's period here is an hour, so it is the
        // changed cart that ends the thank-you, not the time running out.
        QTest::newRow("a change ends the thank-you at once")
            << QList<Step>{addTea, notify, [](DisplayRig& r) { r.publisher.publishPaid(500); },
                           [](DisplayRig& r) { r.counter->clearCart(); }, notify}
            << 3 << "idle";
    }

    void publishesOnlyOnChange()
    {
        QFETCH(QList<Step>, steps);
        QFETCH(int, publications);
        QFETCH(QString, lastStage);
        DisplayRig rig;
        for (const Step& step : steps)
            step(rig);
        QCOMPARE(rig.published.size(), publications);
        QCOMPARE(rig.lastStage(), lastStage);
        QCOMPARE(rig.publisher.lastPublished(), rig.published.last());
    }

    // The thank-you shows the change, then the display goes back to the cart by itself.
    void thankYouEndsAfterItsPeriod()
    {
        DisplayRig rig(30ms);
        rig.counter->addLine(line("tea", 250, 1));
        rig.notify();
        rig.publisher.publishPaid(500);
        QCOMPARE(rig.lastStage(), QStringLiteral("paid"));
        QCOMPARE(parsed(rig.published.last()).value("changeMinor").toInteger(), 500);
        // The checks above run before the event loop turns again; waiting here turns it, so the 30
        // ms can end.
        QTRY_COMPARE(rig.lastStage(), QStringLiteral("cart"));
        // Cart, paid, cart: the last text repeats the first but is published again, because it
        // differs from the one just before it.
        QCOMPARE(rig.published.size(), 3);

        // A payment with the cart emptied meanwhile returns to the welcome.
        rig.counter->clearCart();
        rig.publisher.publishPaid(0);
        // No notification followed the clearing, so the welcome can only come from reading the
        // cart as it stands when the period ends.
        QTRY_COMPARE(rig.lastStage(), QStringLiteral("idle"));
        QVERIFY(!rig.publisher.paidShowing());
    }

    // The program's channel carries nothing and reaches no screen.
    void noChannelCarriesNothing()
    {
        CustomerDisplayPublisher publisher;
        QVERIFY(!publisher.channel().available());
        QSignalSpy heard(&publisher.channel(), &DisplayChannel::received);
        publisher.publishPaid(100);
        // The publisher remembers its last text even when its channel delivers it nowhere.
        QVERIFY(!publisher.lastPublished().isEmpty());
        QCOMPARE(heard.count(), 0);
    }

    // The page draws each snapshot in its own language and direction.
    void pageFollowsTheSnapshot()
    {
        DialogRig rig(QStringLiteral("en"));
        QStringList sink;
        RecordingChannel channel(&sink);
        // The program's language is English here while the initial snapshot is Arabic, so the
        // right-to-left layout below can only come from the snapshot.
        CustomerDisplayPage page(channel, DisplaySnapshot::initial());
        page.setAmountLanguage(QStringLiteral("fr"));
        page.resize(1366, 768);
        page.show();
        QCOMPARE(page.layoutDirection(), Qt::RightToLeft);
        QVERIFY(visibleIn(&page, "cd-welcome"));
        QCOMPARE(find<QLabel>(&page, "cd-welcome")->text(), PosStrings("ar")(u"cd_welcome"));

        Cart cart;
        cart.add(line("tea", 250, 2));
        DisplaySnapshot shown = DisplaySnapshot::ofCart(cart, "Dar", "fr");
        // Set by hand, as the cart has no discount; the page is expected to show it as a negative
        // amount.
        shown.discountMinor = 100;
        // The test emits the signal itself, in place of a snapshot arriving over the channel.
        Q_EMIT channel.received(shown);
        QCOMPARE(page.layoutDirection(), Qt::LeftToRight);
        QTRY_VERIFY(visibleIn(&page, "cd-cart"));
        QCOMPARE(find<QLabel>(&page, "cd-total-label")->text(), QStringLiteral("Total"));
        QVERIFY(visibleIn(&page, "cd-discount"));
        QCOMPARE(find<QLabel>(&page, "cd-discount")->text(), money(u"fr", -100));

        // With no change due, the thank-you appears without its change line.
        Q_EMIT channel.received(DisplaySnapshot::paid("Dar", "fr", 0));
        QTRY_VERIFY(visibleIn(&page, "cd-thanks"));
        QVERIFY(!visibleIn(&page, "cd-change"));
        Q_EMIT channel.received(DisplaySnapshot::paid("Dar", "fr", 500));
        QTRY_VERIFY(visibleIn(&page, "cd-change"));
        // Amounts are in hundredths, so 500 reads as 5 DA.
        QVERIFY(plain(find<QLabel>(&page, "cd-change")->text()).contains(QStringLiteral("5 DA")));
    }

    void welcomeScreens_data() { addScreenRows(); }

    void welcomeScreens()
    {
        QFETCH(QString, code);
        QFETCH(VmBrightness, brightness);
        DialogRig rig(code, brightness);
        // Nothing arrives over this channel, so the page stays on the snapshot it was built with.
        NoDisplayChannel channel;
        DisplaySnapshot initial = DisplaySnapshot::initial();
        initial.lang = code;
        initial.restaurant = QStringLiteral("Dar El Bahdja");
        CustomerDisplayPage page(channel, initial);
        page.setAmountLanguage(code);
        page.resize(1366, 768);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        // The row's tag is part of the name, so each language and brightness keeps its own
        // picture.
        QVERIFY(saveScreen(&page, QStringLiteral("customer_display_welcome_") + QTest::currentDataTag()));
    }
};

QTEST_MAIN(CustomerDisplayTest)
#include "customer_display_test.moc"
