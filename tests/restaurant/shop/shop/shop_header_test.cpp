/*
 * Checks the top of the shop board in its narrow and wide layouts, from the formatting functions
 * up to whole windows saved as pictures. The formatting tests call functions with hand-made
 * values. The widget tests build real widgets on a ShopRig, load or reload the platform's answers,
 * and read the texts back by object name. Most widgets follow the controller and the locale by
 * themselves, but the figure cards of the wide board are filled once when it is built, so the rig
 * must be loaded first. Themed sets the language and colours and is created before the widgets.
 */
#include "tests/restaurant/shop/shop/shop_screens.h"
#include "tests/support/screens.h"
#include "tests/support/text_table_check.h"
#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/core/text/display_text.h"
#include "velmora_foundation/ui/bidi_text.h"
#include "velmora_foundation/ui/theme/vm_colors.h"
#include "velmora_foundation/ui/theme/vm_fonts.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/shell/ui/connection_dot_inline.h"
#include "velmora_restaurant/shop/ui/accepting_pill.h"
#include "velmora_restaurant/shop/ui/desk_kpi.h"
#include "velmora_restaurant/shop/ui/desk_top_bar.h"
#include "velmora_restaurant/shop/ui/low_stock_alert.h"
#include "velmora_restaurant/shop/ui/mobile_hero.h"
#include "velmora_restaurant/shop/ui/quick_actions.h"
#include "velmora_restaurant/shop/ui/rush_badge.h"
#include "velmora_restaurant/shop/ui/shop_formatting.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace velmora;
using namespace velmora::test;

namespace {

// What a figure or status shows while its value is missing, as distinct from a real zero.
const QString kDash = QStringLiteral("\u2014");

// Searches the whole tree below root by object name. A missing widget gives a text that names the
// key, so a failed comparison says what was not found instead of crashing on a null pointer.
QString textOf(const QWidget* root, const char* key)
{
    const auto* text = root->findChild<BidiText*>(QString::fromLatin1(key));
    return text ? text->text() : QStringLiteral("<missing %1>").arg(QLatin1String(key));
}

// A pause ending at 09:05 local time, as the platform writes it.
QString nineOhFive()
{
    return QDateTime(QDate(2026, 12, 14), QTime(9, 5)).toUTC().toString(Qt::ISODate);
}

// The narrow board's top: the header, the quick actions and the low-stock card.
struct NarrowBoard
{
    // Held by value: it owns the widgets placed in its layouts, so they all go when the board
    // does.
    QWidget window;
    // Owned by the window; kept only so tests can search the hero alone.
    MobileHero* hero;

    // Without a callback the hero offers no "hero-switch" button, which heroBeforeTheFirstRefresh
    // checks.
    NarrowBoard(ShopController& shop, LocaleController* locale, std::function<void()> onSwitch = {})
    {
        auto* column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 16);
        column->setSpacing(16);
        hero = new MobileHero(QString::fromUtf8("دار البهجة"), true, std::move(onSwitch), shop, locale);
        column->addWidget(hero);
        auto* actions = new QuickActions(shop, false, locale);
        auto* inset = new QVBoxLayout;
        // The hero runs from edge to edge, so only the widgets below it get the side margins,
        // through a layout of their own.
        inset->setContentsMargins(16, 0, 16, 0);
        inset->setSpacing(12);
        inset->addWidget(actions);
        // One Arabic and one Latin item, so the card always shows mixed directions, whatever the
        // language of the board.
        inset->addWidget(new LowStockAlert(
            {{QString::fromUtf8("سميد"), QStringLiteral("2 kg")}, {QStringLiteral("Huile"), QStringLiteral("0")}},
            locale));
        // Until this call the inset's widgets have no parent; adding the layout to the column
        // hands them to the window.
        column->addLayout(inset);
        column->addStretch();
        window.resize(420, 560);
    }
};

// The wide board's top: the bar, the quick bar and the figures.
struct WideBoard
{
    QWidget window;

    // The language is passed besides the locale because the cards below take finished texts, while
    // the two bars receive the locale itself. The two must agree, or the board would mix
    // languages.
    WideBoard(ShopController& shop, LocaleController* locale, const QString& language)
    {
        auto* column = new QVBoxLayout(&window);
        column->setContentsMargins(24, 16, 24, 16);
        column->setSpacing(12);
        column->addWidget(new DeskTopBar(shop, locale));
        column->addWidget(new DeskQuickBar(shop, locale));
        auto* figures = new QHBoxLayout;
        figures->setSpacing(12);
        // Read once, here. The cards do not follow later refreshes, so a board built before the
        // load would keep its dashes.
        const std::optional<TodaySummary> today = shop.today();
        figures->addWidget(new DeskKpi(shop_texts::salesTitle.pick(language), salesText(language, today),
                                       QStringLiteral("sales-today")));
        figures->addWidget(
            new DeskKpi(QStringLiteral("Orders today"), ordersCountText(today), QStringLiteral("ind-orders")));
        figures->addWidget(new DeskKpi(shop_texts::indicatorPrep.pick(language), avgPrepText(language, today),
                                       QStringLiteral("ind-prep")));
        figures->addWidget(
            new DeskKpi(QStringLiteral("Today's rating"), ratingText(today), QStringLiteral("ind-rating")));
        // The last argument makes this the alert variant, with the thicker border in the error
        // colour. It has no object name, as no test looks it up.
        figures->addWidget(
            new DeskKpi(shop_texts::lowStock.pick(language), QString::fromUtf8("سميد، Huile"), std::nullopt, true));
        column->addLayout(figures);
        column->addStretch();
        window.resize(1200, 250);
    }
};

} // namespace

class ShopHeaderTest : public QObject
{
    Q_OBJECT

private slots:
    // Loaded before any test runs, because text heights are measured with these fonts and the
    // pictures are drawn with them.
    void initTestCase() { VmFonts::load(QStringLiteral(VELMORA_FONTS_DIR)); }

    void textTableIsComplete() { test::verifyTextTable(shop_texts::rows); }

    void statusLine_data()
    {
        QTest::addColumn<QJsonObject>("state");
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("color");
        // With loaded set to false the state column is ignored and shopStatus gets no state at
        // all, which is different from the empty state of the "open" row.
        QTest::newRow("no state yet") << QJsonObject{} << false << kDash << "muted";
        // The auto-pause has its own words even though the block reads SWITCHED_OFF like an
        // ordinary switch-off; the extra flag decides between them.
        QTest::newRow("auto-paused") << json(
                                            R"({"blockedBy":"SWITCHED_OFF","autoPaused":true,"acceptingOrders":false})")
                                     << true << "Receiving paused (too many missed orders); reopen when ready"
                                     << "error";
        // The block names the reason, so a pause that is also present does not change the text.
        QTest::newRow("switched off wins over a pause")
            << json(R"({"blockedBy":"SWITCHED_OFF","pause":{"until":"2026-12-14T09:05:00Z"}})") << true
            << "Orders are switched off"
            << "error";
        // The time is wrapped in a left-to-right isolate, so that it keeps its order inside
        // right-to-left text. The expected strings need the same invisible marks to be equal.
        QTest::newRow("paused until 09:05")
            << QJsonObject{{"blockedBy", "PAUSED"}, {"pause", QJsonObject{{"until", nineOhFive()}}}} << true
            << QStringLiteral("Paused until ") + ltrIsolate(u"09:05") << "warning";
        // The block alone is enough for the paused status; the end time is only added when the
        // state has one.
        QTest::newRow("paused without its end") << json(R"({"blockedBy":"PAUSED"})") << true << "Paused"
                                                << "warning";
        QTest::newRow("holiday") << json(R"({"blockedBy":"HOLIDAY"})") << true << "On holiday"
                                 << "error";
        QTest::newRow("closed") << json(R"({"blockedBy":"CLOSED"})") << true << "Closed by opening hours"
                                << "error";
        QTest::newRow("open") << QJsonObject{} << true << "Receiving orders"
                              << "success";
        QTest::newRow("open until") << json(R"({"openUntil":"23:00"})") << true
                                    << QStringLiteral("Open until ") + ltrIsolate(u"23:00") << "success";
        // A reason this client does not know falls through to the open status instead of leaving
        // the line empty.
        QTest::newRow("unknown block reads as open")
            << json(R"({"blockedBy":"MAINTENANCE"})") << true << "Receiving orders"
            << "success";
    }

    void statusLine()
    {
        QFETCH(QJsonObject, state);
        QFETCH(bool, loaded);
        QFETCH(QString, text);
        QFETCH(QString, color);
        const VmColors& colors = VmColors::light();
        // The rows name a role instead of a colour, so the table stays readable. A name missing
        // from this map gives an invalid colour, which fails the comparison below.
        const QHash<QString, QColor> roles{{"muted", colors.textMuted},
                                           {"error", colors.error},
                                           {"warning", colors.warning},
                                           {"success", colors.success}};
        const std::optional<ShopState> shown = loaded ? std::optional(ShopState::fromJson(state)) : std::nullopt;
        const ShopStatus status = shopStatus(colors, u"en", shown);
        QCOMPARE(status.text, text);
        QCOMPARE(status.color, roles.value(color));
    }

    void figuresAndUnits()
    {
        QCOMPARE(durationLabel(u"en", 15), QStringLiteral("15 min"));
        QCOMPARE(durationLabel(u"fr", 30), QStringLiteral("30 min"));
        // Only whole hours change the unit: 60 becomes 1 h and 120 becomes 2 h, while 90 is no
        // multiple of 60 and stays in minutes.
        QCOMPARE(durationLabel(u"en", 60), QStringLiteral("1 h"));
        QCOMPARE(durationLabel(u"ar", 120), QString::fromUtf8("2 س"));
        QCOMPARE(durationLabel(u"ar", 45), QString::fromUtf8("45 د"));
        QCOMPARE(durationLabel(u"en", 90), QStringLiteral("90 min"));

        // A rise carries a plus, zero carries no sign, and a fall uses the real minus sign U+2212,
        // not a hyphen. The percent sign lies inside the isolate with the number, so the two
        // cannot be pulled apart.
        QCOMPARE(salesChangeText(u"en", 12), ltrIsolate(u"+12%") + " vs yesterday");
        QCOMPARE(salesChangeText(u"en", 0), ltrIsolate(u"0%") + " vs yesterday");
        QCOMPARE(salesChangeText(u"fr", -7), ltrIsolate(u"\u22127%") + " vs hier");
        // No figure to compare with is not the same as 0%: it gets its own sentence.
        QCOMPARE(salesChangeText(u"ar", std::nullopt), QString::fromUtf8("لا مبيعات أمس للمقارنة"));

        // Sales and preparation time are zero and the change is unset, with 3 orders and a rating
        // of 4.0. Zero minutes must read as "0 min" and the rating must keep its decimal.
        const TodaySummary today{0, std::nullopt, 3, 0, 4.0};
        QCOMPARE(ratingText(today), ltrIsolate(u"4.0"));
        QCOMPARE(avgPrepText(u"en", today), ltrIsolate(u"0") + " min");
        QCOMPARE(avgPrepText(u"ar", today), ltrIsolate(u"0") + QString::fromUtf8(" د"));
        QCOMPARE(ordersCountText(today), ltrIsolate(u"3"));
        // An empty summary and no summary at all both end in the dash.
        QCOMPARE(avgPrepText(u"en", TodaySummary{}), kDash);
        QCOMPARE(ratingText(std::nullopt), kDash);
        QCOMPARE(busyModeText(u"fr", 15), QStringLiteral("Mode rush ") + ltrIsolate(u"+15") + " min");
    }

    void heroBeforeTheFirstRefresh()
    {
        Themed themed("en");
        ShopRig rig;
        // Built without loading the rig, so the widgets have no state to show yet.
        NarrowBoard board(rig.shop, &themed.locale);
        QCOMPARE(textOf(board.hero, "shop-status"), kDash);
        QCOMPARE(textOf(board.hero, "sales-today"), kDash);
        for (const char* key : {"ind-orders", "ind-prep", "ind-rating"})
            QCOMPARE(textOf(board.hero, key), kDash);
        // The window is never shown here, so isVisible() would be false for every child.
        // isVisibleTo() tells whether the widget itself would appear along with the hero.
        QVERIFY(!board.hero->findChild<QWidget*>("sales-change")->isVisibleTo(board.hero));
        auto* pill = board.hero->findChild<AcceptingPill*>("accepting-switch");
        QCOMPARE(pill->text(), QStringLiteral("Receiving"));
        // The pill and both quick actions stay disabled until a state is known, since there is
        // nothing yet to switch from.
        QVERIFY(!pill->isEnabled());
        QVERIFY(!board.window.findChild<QWidget*>("qa-pause")->isEnabled());
        QVERIFY(!board.window.findChild<QWidget*>("qa-rush")->isEnabled());
        QVERIFY(!board.hero->findChild<QWidget*>("hero-switch"));
    }

    void heroFollowsTheShop()
    {
        Themed themed("fr");
        ShopRig rig(
            json(R"({"acceptingOrders":true,"openUntil":"23:00","rush":{"extraMinutes":15}})"),
            json(R"({"salesMinor":4567800,"changePercent":-7,"ordersCount":37,"avgPrepMinutes":18,"rating":4.63})"));
        int switches = 0;
        // The callback both makes the name a button and counts its clicks.
        NarrowBoard board(rig.shop, &themed.locale, [&switches] { ++switches; });
        QVERIFY(rig.load());
        QCOMPARE(textOf(board.hero, "shop-status"), QStringLiteral("Ouvert jusqu'à ") + ltrIsolate(u"23:00"));
        // Being offline overrides the stored state in the texts without erasing it: when the
        // connection returns, the closing time is back without another load.
        rig.shop.setOnline(false);
        QCOMPARE(textOf(board.hero, "shop-status"), QStringLiteral("Hors ligne — aucune commande reçue"));
        QCOMPARE(board.hero->findChild<AcceptingPill*>("accepting-switch")->text(), QStringLiteral("Hors ligne"));
        rig.shop.setOnline(true);
        QCOMPARE(textOf(board.hero, "shop-status"), QStringLiteral("Ouvert jusqu'à ") + ltrIsolate(u"23:00"));
        QCOMPARE(textOf(board.hero, "sales-today"), money(u"fr", 4567800));
        QCOMPARE(textOf(board.hero, "sales-change"), ltrIsolate(u"\u22127%") + " vs hier");
        QCOMPARE(textOf(board.hero, "ind-orders"), ltrIsolate(u"37"));
        QCOMPARE(textOf(board.hero, "ind-prep"), ltrIsolate(u"18") + " min");
        // The platform sent 4.63; one decimal is shown.
        QCOMPARE(textOf(board.hero, "ind-rating"), ltrIsolate(u"4.6"));
        auto* badge = board.hero->findChild<RushBadge*>("rush-status");
        QVERIFY(badge->isVisibleTo(board.hero));
        QCOMPARE(badge->text(), ltrIsolate(u"+15") + " min");
        // The hero's badge has room only for "+15 min", so the mode's name is given to assistive
        // tools through the accessible name. There the text is plain, without isolates.
        QCOMPARE(badge->accessibleName(), QStringLiteral("Mode rush +15 min"));

        auto* name = board.hero->findChild<QAbstractButton*>("hero-switch");
        QVERIFY(name);
        QTest::mouseClick(name, Qt::LeftButton);
        QCOMPARE(switches, 1);

        // A switched-off shop: the pill says so, the status in its words.
        QVERIFY(rig.reload(json(R"({"acceptingOrders":false,"blockedBy":"SWITCHED_OFF"})")));
        QCOMPARE(board.hero->findChild<AcceptingPill*>("accepting-switch")->text(), QStringLiteral("En pause"));
        QCOMPARE(textOf(board.hero, "shop-status"), QStringLiteral("Réception des commandes arrêtée"));
        // The new state has no rush entry, so the badge found earlier hides itself; it is not
        // removed, and the pointer stays usable.
        QVERIFY(!badge->isVisibleTo(board.hero));
        // The status is rewritten when the language changes, with no new answer from the platform.
        themed.locale.set("en");
        QCOMPARE(textOf(board.hero, "shop-status"), QStringLiteral("Orders are switched off"));
    }

    void pillSwitchesReceivingAndWaitsWhileBusy()
    {
        Themed themed("en");
        ShopRig rig(json(R"({"acceptingOrders":true})"));
        AcceptingPill pill(rig.shop, false, std::nullopt, &themed.locale);
        QVERIFY(rig.load());
        QVERIFY(pill.isEnabled());
        QVERIFY(pill.isChecked());
        QCOMPARE(pill.accessibleName(), QStringLiteral("Accept orders"));
        // Holding the answer keeps the action under way, so the pill can be examined between the
        // click and the result.
        rig.server.holdAll("PUT", "/organizations/{id}/operations/accepting");
        QTest::mouseClick(&pill, Qt::LeftButton);
        QTRY_COMPARE(rig.server.pending().size(), 1);
        // The click asks for the opposite of what the pill shows.
        QCOMPARE(rig.server.pending().first()->request().object(), json(R"({"acceptingOrders":false})"));
        // Still receiving until the platform answers, and not to be tapped twice.
        QVERIFY(pill.isChecked());
        QVERIFY(!pill.isEnabled());
        // The platform now keeps the shop closed, as the refresh after the action reads it.
        rig.server.on("GET", "/organizations/{id}/operations",
                      FakeResponse::json(json(R"({"acceptingOrders":false})")));
        rig.server.pending().first()->respond(FakeResponse::json(json(R"({"acceptingOrders":false})")));
        QTRY_VERIFY(pill.isEnabled());
        QVERIFY(!pill.isChecked());
        QCOMPARE(pill.text(), QStringLiteral("Paused"));
    }

    void deskBarLabelsThePillOrShowsTheStatus()
    {
        Themed themed("en");
        ShopRig rig(json(R"({"openUntil":"23:00"})"));
        // Built before the load, so the same bar is checked in its empty state and then through
        // each change.
        DeskTopBar bar(rig.shop, &themed.locale);
        auto* pill = bar.findChild<AcceptingPill*>("accepting-switch");
        auto* status = bar.findChild<BidiText*>("shop-status");
        // No state yet: the pill without label, the status "—".
        QCOMPARE(pill->text(), QStringLiteral("Receiving"));
        QVERIFY(status->isVisibleTo(&bar));
        QCOMPARE(status->text(), kDash);

        QVERIFY(rig.load());
        QCOMPARE(pill->text(), QStringLiteral("Open — receiving orders"));
        // An open shop is already described by the pill, so the status line would only repeat it.
        // The line returns as soon as there is a reason to explain.
        QVERIFY(!status->isVisibleTo(&bar));
        QVERIFY(!bar.findChild<QWidget*>("rush-status")->isVisibleTo(&bar));

        // Offline, the open shop receives nothing: neither the pill nor the status says it does.
        rig.shop.setOnline(false);
        QCOMPARE(pill->text(), QStringLiteral("Offline"));
        QVERIFY(status->isVisibleTo(&bar));
        QCOMPARE(status->text(), QStringLiteral("Offline — orders not arriving"));
        // The colour is read from the palette of the text and compared with the theme's role,
        // because this status must look like an error as well as say so.
        QCOMPARE(status->palette().color(QPalette::WindowText), vm(&bar).error);
        rig.shop.setOnline(true);
        QCOMPARE(pill->text(), QStringLiteral("Open — receiving orders"));
        QVERIFY(!status->isVisibleTo(&bar));

        QVERIFY(rig.reload(QJsonObject{{"blockedBy", "PAUSED"},
                                       {"pause", QJsonObject{{"until", nineOhFive()}}},
                                       {"rush", QJsonObject{{"extraMinutes", 10}}}}));
        // One state: a pause or the opening hours keep orders away, and the pill says so too.
        QCOMPARE(pill->text(), QStringLiteral("Paused"));
        QVERIFY(status->isVisibleTo(&bar));
        QCOMPARE(status->text(), QStringLiteral("Paused until ") + ltrIsolate(u"09:05"));
        QCOMPARE(status->palette().color(QPalette::WindowText), vm(&bar).warning);
        auto* rush = bar.findChild<RushBadge*>("rush-status");
        QVERIFY(rush->isVisibleTo(&bar));
        // The wide bar has room for the mode's name, which the narrow hero's badge leaves out.
        QCOMPARE(rush->text(), QStringLiteral("Busy mode ") + ltrIsolate(u"+10") + " min");

        for (const char* blocked : {"CLOSED", "HOLIDAY"}) {
            // The restaurant's own switch is on, yet the shop is blocked. The pill's words follow
            // the block while its checked state follows the switch, so the two differ here by
            // design.
            QVERIFY(rig.reload(QJsonObject{{"acceptingOrders", true}, {"blockedBy", blocked}}));
            QCOMPARE(pill->text(), QStringLiteral("Closed"));
            QVERIFY(pill->isChecked());
            QVERIFY(status->isVisibleTo(&bar));
        }
        // The loop ended with HOLIDAY, so the status still describes that state.
        QCOMPARE(status->text(), QStringLiteral("On holiday"));
    }

    void figureCardsAndLowStock()
    {
        Themed themed("en");
        DeskKpi normal("Avg. prep", kDash, QStringLiteral("ind-prep"));
        QCOMPARE(normal.findChild<BidiText*>("ind-prep")->text(), kDash);
        QCOMPARE(normal.borderWidth(), 1.0);
        // No border colour of its own is reported for a normal card; only the alert names one.
        QCOMPARE(normal.borderColor(), std::nullopt);
        DeskKpi alert("Low stock", "Semoule", std::nullopt, true);
        QCOMPARE(alert.borderWidth(), 2.0);
        QCOMPARE(alert.borderColor(), vm(&alert).error);

        // A figure arriving, in either script or either direction, never changes the card's height:
        // the board below it would move.
        const int height = normal.sizeHint().height();
        DeskKpi arabic(QString::fromUtf8("مخزون منخفض"), QString::fromUtf8("بوراك، بقلاوة"), std::nullopt, true);
        arabic.setLayoutDirection(Qt::RightToLeft);
        QCOMPARE(arabic.sizeHint().height(), height);
        normal.setValue(QStringLiteral("10 140 DA"));
        QCOMPARE(normal.sizeHint().height(), height);
        normal.setLayoutDirection(Qt::RightToLeft);
        QCOMPARE(normal.sizeHint().height(), height);
        // Each text holds a line of either typeface at its size, whichever script the card shows.
        const auto tallest = [](qreal size, int weight) {
            return std::max(QFontMetrics(WidgetStyle::sizedFont(u"ar", size, weight)).height(),
                            QFontMetrics(WidgetStyle::sizedFont(u"fr", size, weight)).height());
        };
        // The title is set at size 12 and weight 700, the value below it at 22 and 800; each is
        // limited to its own tallest line.
        QCOMPARE(normal.findChild<QLabel*>()->maximumHeight(), tallest(12, 700));
        QCOMPARE(normal.findChild<BidiText*>("ind-prep")->maximumHeight(), tallest(22, 800));

        const QList<LowStockItem> items{{QStringLiteral("Semoule"), QStringLiteral("2 kg")},
                                        {QStringLiteral("Huile"), QStringLiteral("épuisé")}};
        LowStockAlert card(items, &themed.locale);
        QCOMPARE(card.objectName(), QStringLiteral("low-stock"));
        // Name and amount are isolated separately, so neither can change the order of the other or
        // of the separators when Arabic and Latin items share the line.
        QCOMPARE(card.findChild<BidiText*>("low-stock-items")->text(), isolate(u"Semoule") + ": " + isolate(u"2 kg") +
                                                                           " · " + isolate(u"Huile") + ": " +
                                                                           isolate(QString::fromUtf8("épuisé")));
        QCOMPARE(card.borderWidth(), 2.0);

        ConnectionDotInline dot(true, &themed.locale);
        QCOMPARE(dot.objectName(), QStringLiteral("connection-indicator"));
        QCOMPARE(dot.toolTip(), QStringLiteral("Connected"));
        dot.setOnline(false);
        QCOMPARE(dot.toolTip(), QStringLiteral("Offline"));
        // The tooltip follows the language too, while the dot stays offline.
        themed.locale.set("ar");
        QCOMPARE(dot.toolTip(), QString::fromUtf8("منقطع"));
    }

    void screens_data() { addScreenRows(); }

    void screens()
    {
        // The rows filled by addScreenRows give a language code and a brightness, so everything
        // below runs once for each row.
        QFETCH(QString, code);
        QFETCH(VmBrightness, brightness);
        Themed themed(code, brightness);
        // A pause and a rush together bring out the warning status and the rush badge in the same
        // picture.
        ShopRig rig(
            QJsonObject{{"acceptingOrders", true},
                        {"blockedBy", "PAUSED"},
                        {"pause", QJsonObject{{"until", nineOhFive()}}},
                        {"rush", QJsonObject{{"extraMinutes", 15}}}},
            json(R"({"salesMinor":4567800,"changePercent":12,"ordersCount":37,"avgPrepMinutes":18,"rating":4.6})"));
        // Before either board is built, since the wide one copies the day's figures in its
        // constructor.
        QVERIFY(rig.load());
        const QString suffix = code + (brightness == VmBrightness::dark ? "-dark" : "-light");

        // The empty callback is there so that the picture includes the switch button.
        NarrowBoard narrow(rig.shop, &themed.locale, [] {});
        narrow.window.show();
        // The picture is taken from a window that is really on screen; before that, layout and
        // painting may not have happened.
        QVERIFY(QTest::qWaitForWindowExposed(&narrow.window));
        QVERIFY(saveScreen(&narrow.window, "shop-hero-" + suffix));
        // The change against yesterday is small white text on a pill lighter than the red panel: the
        // pill may lighten the red only so far that the text still reads.
        auto* change = narrow.window.findChild<QWidget*>("sales-change");
        QVERIFY(change && change->isVisible());
        // The pill's own rectangle is moved into window coordinates, because the contrast is
        // judged on the window as painted, with the red panel behind the pill. The answer is a
        // description of the faint area, empty when the text reads well, and it becomes the
        // failure message.
        const QString faint =
            faintArea(&narrow.window, QRect(change->mapTo(&narrow.window, QPoint(0, 0)), change->size()));
        QVERIFY2(faint.isEmpty(), qPrintable(faint));

        // Takes the row's language as well, so the card texts match the bars.
        WideBoard wide(rig.shop, &themed.locale, code);
        wide.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&wide.window));
        QVERIFY(saveScreen(&wide.window, "shop-desk-" + suffix));
    }
};

// Widgets need a full application object, so this uses the main function that creates one.
QTEST_MAIN(ShopHeaderTest)
#include "shop_header_test.moc"
