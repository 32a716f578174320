// The employee switch page as its user meets it: the roster's chips (a locked PIN's disabled, each
// with a person, centred), the keypad that alone types (left to right in Arabic too, its digits
// bold), "Sign in" from 4 digits, a seventh digit and the keys pressed while signing in ignored, a
// refusal that empties the PIN and says why without moving a key, and the screens in Arabic and
// French, light and dark.
#include "tests/restaurant/team/screens/team_screen_rig.h"
#include "tests/support/drain_events.h"
#include "velmora_foundation/ui/lazy_rows.h"
#include "velmora_foundation/ui/theme/vm_colors.h"
#include "velmora_foundation/ui/theme/vm_fonts.h"
#include "velmora_restaurant/team/state/staff_controller.h"
#include "velmora_restaurant/team/ui/staff_switch_page.h"

#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>

#include <memory>

using namespace velmora;
using namespace velmora::test;

namespace {

const QString kRosterRoute = kStaffRoute + QStringLiteral("/roster");
const QString kPinRoute = kStaffRoute + QStringLiteral("/{user}/pin-login");
const QString kCashierPin = kStaffPath + QStringLiteral("/u-cash/pin-login");

struct SwitchRig : TeamScreenRig
{
    StaffController controller{staffApi, kTeamOrg};
    QJsonArray roster{staffJson("u-own", "OWNER", "Karim Owner"), staffJson("u-cash", "CASHIER", "Yacine Bouzid"),
                      staffJson("u-lock", "WAITER", "Lyes Amrani", true, true)};
    std::unique_ptr<StaffSwitchPage> page;

    explicit SwitchRig(const QString& code = QStringLiteral("en"), VmBrightness brightness = VmBrightness::light)
        : TeamScreenRig(code, brightness)
    {
        server().on("GET", kRosterRoute, [this](const RecordedRequest&) { return FakeResponse::json(roster); });
        server().on("POST", kPinRoute, FakeResponse::error(403, "PIN_WRONG", "Wrong PIN"));
    }
    ~SwitchRig()
    {
        page.reset();
        settle();
    }

    StaffSwitchPage& open()
    {
        page = std::make_unique<StaffSwitchPage>(controller, themed.locale);
        page->resize(1366, 768);
        page->show();
        return *page;
    }
    bool rosterShown()
    {
        return QTest::qWaitFor([this] { return visibleIn(page.get(), "switch-u-cash"); }, 10000);
    }
    void press(const QString& digits)
    {
        for (const QChar digit : digits)
            click(page.get(), QStringLiteral("pin-") + digit);
    }
    bool canSubmit() const { return find<QPushButton>(page.get(), StaffSwitchPage::submitKey)->isEnabled(); }
    QStringList filledDots() const
    {
        QStringList filled;
        for (int i = 0; i < StaffSwitchPage::maxDigits; ++i)
            filled << (find<QLabel>(page.get(), QStringLiteral("pin-dot-%1").arg(i))->property("filled").toBool()
                           ? QStringLiteral("x")
                           : QStringLiteral("."));
        return filled;
    }
};

} // namespace

class StaffSwitchPageTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { VmFonts::load(QStringLiteral(VELMORA_FONTS_DIR)); }

    // Digits come from the keypad only, at most 6; Sign in from 4; backspace; the physical keyboard
    // types nothing; a locked member's chip is disabled.
    void keypadTypesTheCode()
    {
        SwitchRig t;
        StaffSwitchPage& page = t.open();
        QVERIFY(t.rosterShown());
        QVERIFY(!find<QAbstractButton>(&page, "switch-u-lock")->isEnabled());
        QVERIFY(!visibleIn(&page, "pin-keypad"));
        click(&page, "switch-u-cash");
        QCOMPARE(page.chosen()->userId, QStringLiteral("u-cash"));
        QVERIFY(visibleIn(&page, "pin-keypad"));
        t.press("258");
        QVERIFY(!t.canSubmit());
        QCOMPARE(t.filledDots().join(""), QStringLiteral("xxx..."));
        t.press("0");
        QVERIFY(t.canSubmit());
        t.press("123");
        QCOMPARE(page.typed(), QStringLiteral("258012"));
        click(&page, "pin-back");
        click(&page, "pin-back");
        QCOMPARE(page.typed(), QStringLiteral("2580"));
        // Typed on the keyboard, wherever the focus is, digits go nowhere.
        QTest::keyClicks(&page, "99");
        QTest::keyClicks(QApplication::focusWidget() ? QApplication::focusWidget() : &page, "7");
        QCOMPARE(page.typed(), QStringLiteral("2580"));
        // Shown, the code reads as typed; hidden again, dots.
        click(&page, StaffSwitchPage::toggleKey);
        QCOMPARE(textIn(&page, StaffSwitchPage::visibleKey), QStringLiteral("2580"));
        // Choosing again empties the code and keeps it shown.
        click(&page, "switch-u-cash");
        QCOMPARE(page.typed(), QString());
        QCOMPARE(textIn(&page, StaffSwitchPage::visibleKey), QStringLiteral("—"));
        click(&page, "pin-back");
        QCOMPARE(page.typed(), QString());
    }

    // A refused PIN empties the code and says why; digits pressed while the answer is awaited are
    // ignored, and choosing another member clears the reason.
    void refusalEmptiesTheCodeAndKeysWaitWhileSigningIn()
    {
        SwitchRig t;
        StaffSwitchPage& page = t.open();
        QVERIFY(t.rosterShown());
        QSignalSpy switched(&t.controller, &StaffController::switched);
        click(&page, "switch-u-cash");
        t.server().holdAll("POST", kPinRoute);
        t.press("2581");
        click(&page, StaffSwitchPage::submitKey);
        QTRY_COMPARE(t.server().pending().size(), 1);
        QVERIFY(!t.canSubmit());
        t.press("9");
        QCOMPARE(page.typed(), QStringLiteral("2581"));
        QCOMPARE(t.server().pending().first()->request().object(), (QJsonObject{{"pin", "2581"}}));
        t.server().pending().first()->respond(FakeResponse::error(403, "PIN_WRONG", "Wrong PIN"));
        QTRY_VERIFY(visibleIn(&page, StaffSwitchPage::pinErrorKey));
        QCOMPARE(textIn(&page, StaffSwitchPage::pinErrorKey), QStringLiteral("Wrong code"));
        QCOMPARE(page.typed(), QString());
        QCOMPARE(page.chosen()->userId, QStringLiteral("u-cash"));
        QCOMPARE(switched.count(), 0);
        // The signed-in session is untouched by a wrong code.
        QCOMPARE(t.rig.store.tokens()->access, QStringLiteral("access-1"));
        click(&page, "switch-u-own");
        QVERIFY(!visibleIn(&page, StaffSwitchPage::pinErrorKey));
    }

    // A restaurant's whole roster of 200: the first chips show at once and only a few batches are
    // made; scrolling down brings the rest, in the roster's order, a locked member's chip disabled
    // among them, and a member far down the list is chosen as any other.
    void longRosterMadeAsScrolled()
    {
        SwitchRig t;
        for (int i = 0; i < 200; ++i)
            t.roster.append(
                staffJson(QStringLiteral("u-%1").arg(i), "WAITER", QStringLiteral("Waiter %1").arg(i), true, i == 180));
        StaffSwitchPage& page = t.open();
        QVERIFY(t.rosterShown());
        QVERIFY(visibleIn(&page, "switch-u-0"));
        drainPostedEvents();
        const QString chips = QStringLiteral("switch-u-[a-z0-9]+");
        QVERIFY2(madeIn(&page, chips) <= 3 * LazyRows::batch, qPrintable(QString::number(madeIn(&page, chips))));
        auto* scroll = page.findChild<QScrollArea*>();
        const auto scrolledToLast = [&page, scroll] {
            scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
            return madeIn(&page, "switch-u-199") == 1;
        };
        QTRY_VERIFY(scrolledToLast());
        settleLayouts(&page);
        const auto at = [&page](const char* key) { return find<QWidget>(&page, QString::fromLatin1(key))->pos(); };
        QVERIFY(at("switch-u-198").y() < at("switch-u-199").y() ||
                (at("switch-u-198").y() == at("switch-u-199").y() && at("switch-u-198").x() < at("switch-u-199").x()));
        QVERIFY(at("switch-u-0").y() < at("switch-u-100").y());
        QVERIFY(!find<QAbstractButton>(&page, "switch-u-180")->isEnabled());
        QVERIFY(find<QAbstractButton>(&page, "switch-u-179")->isEnabled());
        scroll->ensureWidgetVisible(find<QWidget>(&page, "switch-u-199"));
        click(&page, "switch-u-199");
        QCOMPARE(page.chosen()->userId, QStringLiteral("u-199"));
        QVERIFY(find<QAbstractButton>(&page, "switch-u-199")->isChecked());
        QVERIFY(visibleIn(&page, "pin-keypad"));
    }

    // Until the roster comes the page shows the list the controller holds; a roster that fails keeps
    // it, and without any list the page shows only the error.
    void rosterReplacesTheListShownBefore()
    {
        SwitchRig t;
        t.server().on("GET", kStaffRoute,
                      FakeResponse::json(QJsonArray{staffJson("u-full", "MANAGER", "Amina Haddad")}));
        auto listing = start(t.controller.load());
        QTRY_VERIFY(listing->done);
        t.server().holdAll("GET", kRosterRoute);
        StaffSwitchPage& page = t.open();
        QTRY_VERIFY(visibleIn(&page, "switch-u-full"));
        QTRY_COMPARE(t.server().pending().size(), 1);
        t.server().pending().first()->respond(FakeResponse::error(503, "HTTP_503"));
        QTRY_VERIFY(!t.controller.loading());
        QVERIFY(visibleIn(&page, "switch-u-full"));
        QVERIFY(!visibleIn(&page, StaffSwitchPage::errorKey));

        SwitchRig fresh;
        fresh.server().on("GET", kRosterRoute, FakeResponse::error(404, "NOT_FOUND"));
        StaffSwitchPage& refused = fresh.open();
        QTRY_VERIFY(visibleIn(&refused, StaffSwitchPage::errorKey));
        QCOMPARE(textIn(&refused, StaffSwitchPage::errorKey), QStringLiteral("Owner and manager only"));
        QVERIFY(!visibleIn(&refused, "pin-keypad"));
    }

    // In Arabic the keypad still reads 1 2 3 from the left, 0 in the middle, backspace at the right.
    void keypadIsLeftToRightInArabic()
    {
        SwitchRig t{QStringLiteral("ar")};
        StaffSwitchPage& page = t.open();
        QVERIFY(t.rosterShown());
        QCOMPARE(page.layoutDirection(), Qt::RightToLeft);
        click(&page, "switch-u-cash");
        const auto x = [&page](const char* key) {
            auto* button = find<QWidget>(&page, QString::fromLatin1(key));
            return button->mapTo(&page, QPoint(0, 0)).x();
        };
        QVERIFY(x("pin-1") < x("pin-2"));
        QVERIFY(x("pin-2") < x("pin-3"));
        QCOMPARE(x("pin-0"), x("pin-8"));
        QVERIFY(x("pin-9") == x("pin-back"));
    }

    // A refusal appearing or going moves no key: the line that tells it has its room from the
    // moment a member is chosen, so a finger about to tap a key lands on that key.
    void aRefusalMovesNoKey()
    {
        SwitchRig t{QStringLiteral("fr")};
        StaffSwitchPage& page = t.open();
        QVERIFY(t.rosterShown());
        click(&page, "switch-u-cash");
        const auto keys = [&page] {
            QList<QPoint> at;
            for (const QString& key : {QStringLiteral("pin-1"), QStringLiteral("pin-0"), QStringLiteral("pin-back"),
                                       QString::fromLatin1(StaffSwitchPage::submitKey)}) {
                settleLayouts(&page);
                at.append(find<QWidget>(&page, key)->mapTo(&page, QPoint()));
            }
            return at;
        };
        const QList<QPoint> before = keys();
        t.press("1357");
        click(&page, StaffSwitchPage::submitKey);
        QTRY_VERIFY(visibleIn(&page, StaffSwitchPage::pinErrorKey));
        QCOMPARE(keys(), before);
        click(&page, "switch-u-own");
        QVERIFY(!visibleIn(&page, StaffSwitchPage::pinErrorKey));
        QCOMPARE(keys(), before);
    }

    // The keys' digits are the Latin bold at 22 in every language: the style sheet's font for
    // buttons gives way to them.
    void digitsAreBoldInEveryLanguage_data()
    {
        QTest::addColumn<QString>("code");
        for (const char* code : {"ar", "fr", "en"})
            QTest::newRow(code) << QString::fromLatin1(code);
    }
    void digitsAreBoldInEveryLanguage()
    {
        QFETCH(QString, code);
        SwitchRig t{code};
        StaffSwitchPage& page = t.open();
        QVERIFY(t.rosterShown());
        click(&page, "switch-u-cash");
        for (const QChar digit : QStringLiteral("0123456789")) {
            const QFont font = find<QPushButton>(&page, QStringLiteral("pin-") + digit)->font();
            QCOMPARE(font.pixelSize(), 22);
            QCOMPARE(QFontInfo(font).weight(), int(QFont::Bold));
            QCOMPARE(QFontInfo(font).family(), QStringLiteral("Poppins"));
        }
    }

    void screens_data() { addScreenRows(); }
    void screens()
    {
        QFETCH(QString, code);
        QFETCH(VmBrightness, brightness);
        SwitchRig t{code, brightness};
        StaffSwitchPage& page = t.open();
        QVERIFY(t.rosterShown());
        // Each chip shows a person before the name, and the chips stand centred in the column, as
        // the line above them does.
        settleLayouts(&page);
        const bool rtl = code == u"ar";
        QRect chips;
        for (const char* key : {"switch-u-own", "switch-u-cash", "switch-u-lock"}) {
            auto* chip = find<QAbstractButton>(&page, QString::fromLatin1(key));
            chips |= QRect(chip->mapTo(&page, QPoint()), chip->size());
            // The icon's box at the start of the chip, before the label: drawn in the label's ink.
            const QImage image = chip->grab().toImage();
            const QColor fill = image.pixelColor(image.width() / 2, 2);
            const int from = rtl ? image.width() - 14 - 18 : 14;
            int inked = 0;
            for (int x = from; x < from + 18; ++x) {
                for (int y = (image.height() - 18) / 2; y < (image.height() + 18) / 2; ++y)
                    inked += VmColors::contrastRatio(image.pixelColor(x, y), fill) > 1.5 ? 1 : 0;
            }
            QVERIFY2(inked > 20, key);
            // And the chip has the icon's room beside its label.
            QFont label = chip->font();
            label.setWeight(QFont::DemiBold);
            QVERIFY2(chip->width() >= QFontMetrics(label).horizontalAdvance(chip->text()) + 2 * 14 + 18, key);
        }
        const QWidget* pick = find<QWidget>(&page, QStringLiteral("switch-pick"));
        const int middle = pick->mapTo(&page, QPoint()).x() + pick->width() / 2;
        QVERIFY2(std::abs(chips.center().x() - middle) <= 4,
                 qPrintable(QStringLiteral("%1 against %2").arg(chips.center().x()).arg(middle)));
        click(&page, "switch-u-cash");
        t.press("1357");
        click(&page, StaffSwitchPage::submitKey);
        QTRY_VERIFY(visibleIn(&page, StaffSwitchPage::pinErrorKey));
        t.press("13");
        QVERIFY(saveScreen(&page, QStringLiteral("staff_switch_") + QString::fromLatin1(QTest::currentDataTag())));
    }
};

QTEST_MAIN(StaffSwitchPageTest)
#include "staff_switch_page_test.moc"
