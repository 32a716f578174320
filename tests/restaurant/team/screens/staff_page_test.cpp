// The staff page and its member dialog as their user meets them: the list's states and rows, the
// form's own check and what it sends, the platform's refusals kept on screen with what was typed,
// Save waiting while busy, the removal's confirmation, and the screens in Arabic and French, light
// and dark.
#include "tests/restaurant/team/screens/team_screen_rig.h"
#include "tests/support/drain_events.h"
#include "velmora_foundation/ui/lazy_rows.h"
#include "velmora_foundation/ui/notice.h"
#include "velmora_foundation/ui/theme/vm_fonts.h"
#include "velmora_restaurant/team/state/staff_controller.h"
#include "velmora_restaurant/team/ui/staff_dialog.h"
#include "velmora_restaurant/team/ui/staff_page.h"

#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include <memory>

using namespace velmora;
using namespace velmora::test;

namespace {

const QString kMemberRoute = kStaffRoute + QStringLiteral("/{user}");

struct PageRig : TeamScreenRig
{
    StaffController controller{staffApi, kTeamOrg};
    QJsonArray staff{staffJson("u-own", "OWNER", "Karim Owner"), staffJson("u-cash", "CASHIER", "Yacine Bouzid"),
                     staffJson("u-lock", "WAITER", "Lyes Amrani", true, true),
                     staffJson("u-kit", "KITCHEN", QJsonValue::Null, false)};
    std::unique_ptr<StaffPage> page;

    explicit PageRig(const QString& code = QStringLiteral("en"), VmBrightness brightness = VmBrightness::light)
        : TeamScreenRig(code, brightness)
    {
        serveStaff();
        server().on("POST", kStaffRoute, FakeResponse::json(QJsonObject{}));
        server().on("PUT", kMemberRoute, FakeResponse::json(QJsonObject{}));
        server().on("DELETE", kMemberRoute, FakeResponse::empty(204));
    }
    ~PageRig()
    {
        page.reset();
        settle();
    }

    // The list answers what `staff` holds at each request.
    void serveStaff()
    {
        server().on("GET", kStaffRoute, [this](const RecordedRequest&) { return FakeResponse::json(staff); });
    }
    StaffPage& open()
    {
        page = std::make_unique<StaffPage>(controller, themed.locale);
        page->resize(1366, 768);
        page->show();
        return *page;
    }
    bool listed()
    {
        return QTest::qWaitFor([this] { return visibleIn(page.get(), "staff-u-cash"); }, 10000);
    }
    int loads() const { return rig.server.count("GET", kStaffPath); }

    StaffDialog* openDialog(const QString& key)
    {
        click(page.get(), key);
        return page->dialog();
    }
};

void type(QWidget* dialog, const char* key, const QString& text)
{
    auto* field = dialog->findChild<QLineEdit*>(QString::fromLatin1(key));
    QVERIFY2(field, key);
    field->clear();
    QTest::keyClicks(field, text);
}

} // namespace

class StaffPageTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { VmFonts::load(QStringLiteral(VELMORA_FONTS_DIR)); }
    void init() { Notice::resetTestHooks(); }

    // The rows: the owner's without actions, phone or PIN state; a locked PIN in the error colour;
    // the hint only under two members; a first load that fails shows its error and Refresh.
    void listStatesAndRows()
    {
        PageRig t;
        t.server().onSequence("GET", kStaffRoute, {FakeResponse::error(403, "FORBIDDEN"), FakeResponse::json(t.staff)});
        StaffPage& page = t.open();
        QTRY_VERIFY(visibleIn(&page, StaffPage::errorKey));
        QCOMPARE(textIn(&page, StaffPage::errorKey), QStringLiteral("Owner and manager only"));
        click(&page, StaffPage::refreshKey);
        QVERIFY(t.listed());
        QVERIFY(!visibleIn(&page, StaffPage::errorKey));
        QVERIFY(!visibleIn(&page, StaffPage::emptyKey));
        QVERIFY(!visibleIn(&page, "staff-edit-u-own"));
        QVERIFY(!visibleIn(&page, "staff-del-u-own"));
        QVERIFY(!visibleIn(&page, "staff-pin-u-own"));
        QVERIFY(visibleIn(&page, "staff-edit-u-cash"));
        QCOMPARE(textIn(&page, "staff-pin-u-cash"), QStringLiteral("Has a PIN"));
        QCOMPARE(textIn(&page, "staff-pin-u-lock"), QStringLiteral("PIN temporarily locked"));
        QCOMPARE(find<QLabel>(&page, "staff-pin-u-lock")->palette().color(QPalette::WindowText), vm(&page).error);
        QCOMPARE(textIn(&page, "staff-pin-u-kit"), QStringLiteral("No PIN"));
        // A member without a name reads as the phone.
        QCOMPARE(textIn(&page, "staff-name-u-kit"), QStringLiteral("+2135550u-kit"));

        // The owner alone: the hint.
        t.staff = QJsonArray{t.staff.first()};
        t.serveStaff();
        auto reloading = start(t.controller.load());
        QTRY_VERIFY(visibleIn(&page, StaffPage::emptyKey));
        QTRY_VERIFY(visibleIn(&page, "staff-u-own"));
        QVERIFY(!visibleIn(&page, "staff-u-cash"));
    }

    // 2,000 members, one of them sent twice: the first rows show at once, only a few batches of
    // rows are made, the repeated member has one row, and scrolling to the end brings more.
    void longListMadeAsScrolled()
    {
        PageRig t;
        t.staff = QJsonArray{t.staff.at(0), t.staff.at(1), t.staff.at(1)};
        for (int i = 0; i < 2000; ++i)
            t.staff.append(staffJson(QStringLiteral("u-%1").arg(i), "WAITER", QStringLiteral("Waiter %1").arg(i)));
        StaffPage& page = t.open();
        QVERIFY(t.listed());
        QVERIFY(visibleIn(&page, "staff-u-0"));
        drainPostedEvents();
        const QString rows = QStringLiteral("staff-u-[a-z0-9]+");
        QVERIFY2(madeIn(&page, rows) <= 3 * LazyRows::batch, qPrintable(QString::number(madeIn(&page, rows))));
        QCOMPARE(madeIn(&page, "staff-u-cash"), 1);
        const int made = madeIn(&page, rows);
        auto* scroll = page.findChild<QScrollArea*>();
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        QTRY_VERIFY(madeIn(&page, rows) > made);
    }

    // A reload where one member changed, one left and one came: every other row is the same
    // widget as before, the changed one shows its new name, the new one takes its place in order.
    void reloadChangesRowsInPlace()
    {
        PageRig t;
        for (int i = 0; i < 30; ++i)
            t.staff.append(staffJson(QStringLiteral("u-%1").arg(i), "WAITER", QStringLiteral("Waiter %1").arg(i)));
        StaffPage& page = t.open();
        QTRY_VERIFY(visibleIn(&page, "staff-u-29"));
        const QPointer<QWidget> kept = find(&page, "staff-u-7");
        const QPointer<QWidget> renamed = find(&page, "staff-u-3");
        const QPointer<QWidget> before = find(&page, "staff-u-2");
        t.staff.replace(4 + 3, staffJson("u-3", "WAITER", "Nadia Cherif"));
        t.staff.removeAt(4 + 10);
        t.staff.insert(4 + 3, staffJson("u-new", "CASHIER", "Samir Haddad"));
        auto reloading = start(t.controller.load());
        QTRY_COMPARE(textIn(&page, "staff-name-u-3"), QStringLiteral("Nadia Cherif"));
        for (const QPointer<QWidget>& row : {kept, renamed, before})
            QVERIFY(row && row->isVisibleTo(&page));
        QTRY_VERIFY(!page.findChild<QWidget*>(QStringLiteral("staff-u-10")));
        QWidget* added = nullptr;
        QTRY_VERIFY((added = page.findChild<QWidget*>(QStringLiteral("staff-u-new"))) && added->isVisibleTo(&page));
        QTRY_VERIFY(added->y() > before->y() && added->y() < renamed->y());
    }

    // A change of language relabels the rows and turns the page around, keeping the list.
    void followsTheLanguage()
    {
        PageRig t;
        StaffPage& page = t.open();
        QVERIFY(t.listed());
        const int loads = t.loads();
        t.themed.locale.set(QStringLiteral("ar"));
        QTRY_COMPARE(textIn(&page, "staff-pin-u-cash"), QStringLiteral("له رمز PIN"));
        QCOMPARE(page.layoutDirection(), Qt::RightToLeft);
        QCOMPARE(page.title(), QStringLiteral("الموظفون وصلاحياتهم"));
        QCOMPARE(t.loads(), loads);
    }

    // The form's own check: nothing is sent and the message says what to correct; a name with
    // blanks around it goes trimmed.
    void addChecksLengthsAndSendsTrimmed_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("pin");
        QTest::addColumn<QString>("invalid");
        QTest::addColumn<QJsonObject>("sent");

        QTest::newRow("one-letter name") << "A"
                                         << "0555123456"
                                         << ""
                                         << "Enter a name of at least 2 characters." << QJsonObject{};
        QTest::newRow("five-character phone") << "Sara"
                                              << "05551"
                                              << ""
                                              << "Enter a phone number of at least 6 digits." << QJsonObject{};
        QTest::newRow("trimmed, no PIN") << "  ab  "
                                         << " 0555123456 "
                                         << ""
                                         << ""
                                         << QJsonObject{
                                                {"phone", "0555123456"}, {"fullName", "ab"}, {"role", "CASHIER"}};
        QTest::newRow("PIN trimmed")
            << "Sara"
            << "0555123456"
            << " 4826"
            << "" << QJsonObject{{"phone", "0555123456"}, {"fullName", "Sara"}, {"role", "CASHIER"}, {"pin", "4826"}};
    }
    void addChecksLengthsAndSendsTrimmed()
    {
        QFETCH(QString, name);
        QFETCH(QString, phone);
        QFETCH(QString, pin);
        QFETCH(QString, invalid);
        QFETCH(QJsonObject, sent);
        PageRig t;
        t.open();
        QVERIFY(t.listed());
        StaffDialog* dialog = t.openDialog(StaffPage::addKey);
        QVERIFY(dialog && dialog->isVisible());
        type(dialog, StaffDialog::nameKey, name);
        type(dialog, StaffDialog::phoneKey, phone);
        type(dialog, StaffDialog::pinKey, pin);
        const int loads = t.loads();
        click(dialog, StaffDialog::saveKey);
        if (!invalid.isEmpty()) {
            QCOMPARE(textIn(dialog, StaffDialog::invalidKey), invalid);
            QVERIFY(visibleIn(dialog, StaffDialog::invalidKey));
            // Nothing went out: the next request the platform sees is a later load.
            auto loading = start(t.controller.load());
            QTRY_COMPARE(t.loads(), loads + 1);
            QCOMPARE(t.server().count("POST", kStaffPath), 0);
            QVERIFY(dialog->isVisible());
            return;
        }
        QTRY_COMPARE(t.server().count("POST", kStaffPath), 1);
        QCOMPARE(t.server().requests("POST", kStaffPath).first().object(), sent);
        // Stored, and the list is fresh before the dialog closes.
        QTRY_VERIFY(!t.page->dialog());
        QCOMPARE(t.loads(), loads + 1);
    }

    // Editing sends what changed only: nothing ({}), the role alone, a new PIN; a member without a
    // name must get one first.
    void editSendsWhatChanged_data()
    {
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("pin");
        QTest::addColumn<QJsonObject>("sent");

        QTest::newRow("unchanged") << "u-cash"
                                   << ""
                                   << ""
                                   << "" << QJsonObject{};
        QTest::newRow("role only") << "u-cash"
                                   << "waiter"
                                   << ""
                                   << "" << QJsonObject{{"role", "WAITER"}};
        QTest::newRow("new PIN") << "u-cash"
                                 << ""
                                 << ""
                                 << " 7391 " << QJsonObject{{"pin", "7391"}};
        QTest::newRow("nameless member named") << "u-kit"
                                               << "manager"
                                               << "Omar"
                                               << "" << QJsonObject{{"role", "MANAGER"}, {"fullName", "Omar"}};
    }
    void editSendsWhatChanged()
    {
        QFETCH(QString, member);
        QFETCH(QString, role);
        QFETCH(QString, name);
        QFETCH(QString, pin);
        QFETCH(QJsonObject, sent);
        PageRig t;
        t.open();
        QVERIFY(t.listed());
        StaffDialog* dialog = t.openDialog("staff-edit-" + member);
        QVERIFY(dialog);
        QVERIFY(!dialog->findChild<QLineEdit*>(StaffDialog::phoneKey));
        if (!role.isEmpty())
            click(dialog, "staff-role-" + role);
        if (member == u"u-kit") {
            // No name yet: the check asks for one, even for a change of role.
            click(dialog, StaffDialog::saveKey);
            QVERIFY(visibleIn(dialog, StaffDialog::invalidKey));
        }
        if (!name.isEmpty())
            type(dialog, StaffDialog::nameKey, name);
        type(dialog, StaffDialog::pinKey, pin);
        click(dialog, StaffDialog::saveKey);
        const QString path = kStaffPath + "/" + member;
        QTRY_COMPARE(t.server().count("PUT", path), 1);
        QCOMPARE(t.server().requests("PUT", path).first().object(), sent);
        QTRY_VERIFY(!t.page->dialog());
    }

    // A refusal keeps the dialog open with the reason and everything typed; Save waits while the
    // request runs, Cancel does not. The form's own message loses each field as it is fixed, so
    // the platform's refusal stands alone.
    void refusalKeepsTheFormAndSaveWaitsWhileBusy()
    {
        PageRig t;
        t.open();
        QVERIFY(t.listed());
        t.server().holdAll("POST", kStaffRoute);
        StaffDialog* dialog = t.openDialog(StaffPage::addKey);
        type(dialog, StaffDialog::nameKey, "S");
        type(dialog, StaffDialog::phoneKey, "0555");
        type(dialog, StaffDialog::pinKey, "1234");
        click(dialog, StaffDialog::saveKey);
        QCOMPARE(textIn(dialog, StaffDialog::invalidKey),
                 QStringLiteral("Enter a name of at least 2 characters.\nEnter a phone number of at least 6 digits."));
        type(dialog, StaffDialog::nameKey, "Sara");
        QCOMPARE(textIn(dialog, StaffDialog::invalidKey), QStringLiteral("Enter a phone number of at least 6 digits."));
        QVERIFY(visibleIn(dialog, StaffDialog::invalidKey));
        type(dialog, StaffDialog::phoneKey, "0555123456");
        QVERIFY(!visibleIn(dialog, StaffDialog::invalidKey));
        QCOMPARE(t.server().count("POST", kStaffPath), 0);
        click(dialog, StaffDialog::saveKey);
        QTRY_COMPARE(t.server().pending().size(), 1);
        auto* save = find<QPushButton>(dialog, StaffDialog::saveKey);
        QVERIFY(!save->isEnabled());
        QVERIFY(find<QPushButton>(dialog, "staff-dialog-cancel")->isEnabled());
        t.server().pending().first()->respond(FakeResponse::error(400, "WEAK_PIN"));
        QTRY_VERIFY(save->isEnabled());
        QVERIFY(dialog->isVisible());
        QVERIFY(textIn(dialog, StaffDialog::errorKey).startsWith("This code is too easy to guess."));
        QVERIFY(!visibleIn(dialog, StaffDialog::invalidKey));
        QCOMPARE(dialog->findChild<QLineEdit*>(StaffDialog::nameKey)->text(), QStringLiteral("Sara"));
        QCOMPARE(dialog->findChild<QLineEdit*>(StaffDialog::pinKey)->text(), QStringLiteral("1234"));
        // The PIN shows only when asked.
        QCOMPARE(dialog->findChild<QLineEdit*>(StaffDialog::pinKey)->echoMode(), QLineEdit::Password);
        click(dialog, StaffDialog::pinToggleKey);
        QCOMPARE(dialog->findChild<QLineEdit*>(StaffDialog::pinKey)->echoMode(), QLineEdit::Normal);
    }

    // Removal only through the confirming button; a refused one says why and keeps the member.
    void removalAsksFirst()
    {
        PageRig t;
        StaffPage& page = t.open();
        QVERIFY(t.listed());
        const QString path = kStaffPath + "/u-cash";
        click(&page, "staff-del-u-cash");
        QDialog* asking = nullptr;
        QTRY_VERIFY((asking = openDialog("staff-remove")));
        click(asking, "staff-remove-cancel");
        QTRY_VERIFY(!openDialog("staff-remove"));

        t.server().on("DELETE", kMemberRoute, FakeResponse::error(403, "CANNOT_EDIT_OWNER"));
        click(&page, "staff-del-u-cash");
        QTRY_VERIFY((asking = openDialog("staff-remove")));
        click(asking, StaffPage::removeConfirmKey);
        QTRY_COMPARE(Notice::lastText(), QStringLiteral("You cannot manage this role"));
        QCOMPARE(t.server().count("DELETE", path), 1);
        QVERIFY(visibleIn(&page, "staff-u-cash"));

        t.server().on("DELETE", kMemberRoute, FakeResponse::empty(204));
        t.staff.removeAt(1);
        click(&page, "staff-del-u-cash");
        QTRY_VERIFY((asking = openDialog("staff-remove")));
        click(asking, StaffPage::removeConfirmKey);
        QTRY_VERIFY(!visibleIn(&page, "staff-u-cash"));
        QCOMPARE(t.server().count("DELETE", path), 2);
    }

    void screens_data() { addScreenRows(); }
    void screens()
    {
        QFETCH(QString, code);
        QFETCH(VmBrightness, brightness);
        PageRig t{code, brightness};
        StaffPage& page = t.open();
        QVERIFY(t.listed());
        QCOMPARE(page.layoutDirection(), code == u"ar" ? Qt::RightToLeft : Qt::LeftToRight);
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        QVERIFY(saveScreen(&page, QStringLiteral("staff_page_") + tag));
        // The roles, phones and PIN states read on the card in both themes.
        QCOMPARE(faintTexts(&page), QStringList());

        t.server().on("POST", kStaffRoute, FakeResponse::error(409, "ALREADY_MEMBER"));
        StaffDialog* dialog = t.openDialog(StaffPage::addKey);
        type(dialog, StaffDialog::nameKey, QStringLiteral("Sara Benali"));
        type(dialog, StaffDialog::phoneKey, QStringLiteral("0555123456"));
        type(dialog, StaffDialog::pinKey, QStringLiteral("4826"));
        click(dialog, StaffDialog::saveKey);
        QTRY_VERIFY(visibleIn(dialog, StaffDialog::errorKey));
        QVERIFY(saveScreen(dialog, QStringLiteral("staff_dialog_error_") + tag));
    }
};

QTEST_MAIN(StaffPageTest)
#include "staff_page_test.moc"
