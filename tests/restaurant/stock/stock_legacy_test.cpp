// The move of the old per-item stock: the banner's count, the dialog's rows and notes, the move
// with its report, and a refused move that keeps the dialog open.
#include "tests/restaurant/stock/stock_screen_rig.h"
#include "tests/support/screens.h"
#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/ui/notice.h"
#include "velmora_restaurant/stock/l10n/inv_strings.h"
#include "velmora_restaurant/stock/ui/legacy_banner.h"
#include "velmora_restaurant/stock/ui/legacy_migrate_dialog.h"

#include <QLabel>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

// The name is a QJsonValue because the old stock holds either plain text or an object with one
// text per language, and the tests need both forms.
QJsonObject legacyItem(const char* id, QJsonValue name, qint64 qty, bool soldOut)
{
    return {{"itemId", id}, {"name", name}, {"qty", qty}, {"soldOut", soldOut}, {"lowThreshold", 2}};
}

// Three items, of which only i-2 changes with the flag. Its quantity is 0 either way, so the tests
// can tell an item marked sold out from one that merely has nothing left.
QJsonObject pending(bool withSoldOut)
{
    return {
        {"pending", QJsonArray{legacyItem("i-1", QJsonObject{{"fr", "Chorba"}, {"ar", "شوربة"}}, 14, false),
                               legacyItem("i-2", "Makroud", 0, withSoldOut), legacyItem("i-3", "Bourek", 6, false)}}};
}

struct LegacyRig : StockScreenRig
{
    using StockScreenRig::StockScreenRig;

    // The answer for the old stock is registered before anything is requested, and loadLegacy() is
    // awaited, so a banner or dialog built afterwards finds the three items already there.
    void loadPending(bool withSoldOut)
    {
        platform.server.on("GET", kStockBase + "legacy", FakeResponse::json(pending(withSoldOut)));
        load();
        awaited(stock.loadLegacy());
    }
};

// Texts are compared exactly, so a number in an expected text has to go through ltrIsolate() as
// the shown ones do; a bare "3" would not match.
QString n(qint64 value)
{
    return ltrIsolate(QString::number(value));
}

} // namespace

class StockLegacyTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() before each test function and each data row, so the notice hooks are
    // reset between the language rows that read Notice::lastText().
    void init() { Notice::resetTestHooks(); }

    void theBannerCountsAndOpensTheMove()
    {
        LegacyRig t;
        t.loadPending(false);
        LegacyBanner banner(t.stock, t.themed.locale);
        banner.show();
        // Takes the first label found in the banner, so a label added ahead of the count would
        // break this check.
        QCOMPARE(banner.findChildren<QLabel*>().first()->text(),
                 "You have " + n(3) + " items in the old stock (quantity per item). Move them to the new stock.");
        clickOn(&banner, LegacyBanner::openKey);
        auto* dialog = waitForDialog<LegacyMigrateDialog>(LegacyMigrateDialog::testKey);
        QVERIFY(dialog);
        dialog->reject();
        // Closing may need the event loop, so this polls. The check after it shows that opening
        // and dismissing the dialog sends no move.
        QTRY_VERIFY(!openDialog<LegacyMigrateDialog>(LegacyMigrateDialog::testKey));
        QCOMPARE(t.sent("POST").size(), 0);
    }

    // Rows in order with their quantity or "Out" in the error colour; the sold-out note only when
    // an item is sold out; the button counts the items.
    void theDialogListsThePendingItems_data()
    {
        QTest::addColumn<bool>("soldOut");
        QTest::newRow("none sold out") << false;
        QTest::newRow("one sold out") << true;
    }
    void theDialogListsThePendingItems()
    {
        QFETCH(bool, soldOut);
        LegacyRig t(QStringLiteral("fr"));
        t.loadPending(soldOut);
        LegacyMigrateDialog dialog(t.stock, t.language());
        dialog.show();
        // The expected texts come from the same string table in the same language, so the checks
        // below are about which text is chosen and with which number, not about its wording.
        const InvStrings fr(u"fr");
        // The button counts all three items in both rows, the sold-out one included.
        QCOMPARE(textIn(&dialog, LegacyMigrateDialog::runKey), fr(u"lg_run", {{"n", n(3)}}));
        QCOMPARE(visibleIn(&dialog, QStringLiteral("legacy-soldout-note")), soldOut);
        QVERIFY(visibleIn(&dialog, QStringLiteral("legacy-backup-note")));
        for (const char* id : {"i-1", "i-2", "i-3"})
            QVERIFY2(visibleIn(&dialog, QStringLiteral("legacy-item-") + id), id);
        QCOMPARE(textIn(&dialog, QStringLiteral("legacy-value-i-1")), fr(u"lg_qty", {{"q", n(14)}}));
        // The sold-out mark decides, not the quantity: i-2 has 0 in both rows, yet reads as
        // quantity 0 without the mark and as out with it.
        QCOMPARE(textIn(&dialog, QStringLiteral("legacy-value-i-2")),
                 soldOut ? fr(u"lg_out") : fr(u"lg_qty", {{"q", n(0)}}));
        // The first label of a row is taken as its name. Makroud is plain text and shows as it is,
        // while i-1 has a French and an Arabic name and shows Chorba because the rig runs in
        // French.
        const auto names = dialog.findChild<QWidget*>("legacy-item-i-2")->findChildren<QLabel*>();
        QCOMPARE(names.first()->text(), QStringLiteral("Makroud"));
        QCOMPARE(dialog.findChild<QWidget*>("legacy-item-i-1")->findChildren<QLabel*>().first()->text(),
                 QStringLiteral("Chorba"));
    }

    // "Move all" sends every item, reloads the stock and the old stock, closes and reports, each count
    // in the form its language gives it.
    void movingAllReportsWhatMoved_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("report");
        // The reports are written out here instead of built from the string table, so the plural
        // forms are really tested. French uses the singular for 0 and 1 but the plural for 4, and
        // Arabic has its own form for 4.
        QTest::newRow("en") << "en" << n(4) + " items moved. " + n(0) + " stay hidden (sold out), " + n(1) + " renamed.";
        QTest::newRow("fr") << "fr"
                            << n(4) + " articles transférés. " + n(0) + " reste masqué (épuisé), " + n(1) + " renommé.";
        QTest::newRow("ar") << "ar"
                            << "نُقلت " + n(4) + " أصناف. " + n(0) + " تبقى مخفية (نفدت)، و" + n(1) +
                                   " أُعيدت تسميته.";
    }
    void movingAllReportsWhatMoved()
    {
        QFETCH(QString, language);
        QFETCH(QString, report);
        LegacyRig t(language);
        t.loadPending(true);
        // The owner is declared after the rig and so destroyed before it. It takes the dialog
        // along as its child if that still exists, so the dialog never outlives the stock it was
        // given.
        QWidget owner;
        owner.resize(600, 400);
        owner.show();
        QPointer<LegacyMigrateDialog> dialog = new LegacyMigrateDialog(t.stock, t.language(), &owner);
        dialog->show();
        // The reply lists four moved items although three were pending, one of them sold out. The
        // expected report says 4, 0 and 1, which proves that its counts come from the reply and
        // not from the pending list.
        t.platform.server.on(
            "POST", kStockBase + "legacy/migrate",
            FakeResponse::json(QJsonObject{{"migrated", QJsonArray{QJsonObject{{"renamed", true}}, QJsonObject{},
                                                                   QJsonObject{}, QJsonObject{}}}}));
        // Set before the click, so that the reload after the move finds the old stock empty and
        // hasPending() turns false.
        t.platform.server.on("GET", kStockBase + "legacy", FakeResponse::json(QJsonObject{{"pending", QJsonArray{}}}));
        // Counted after the first load, so the later check sees just the one reload caused by the
        // move. The count takes the path with a leading slash, while on() takes it without.
        const int reloads = t.platform.server.count("GET", "/" + kStockBase + "materials");
        clickOn(dialog, LegacyMigrateDialog::runKey);
        QTRY_VERIFY(!dialog->isVisible());
        QCOMPARE(t.sent("POST").size(), 1);
        // Moving everything is sent as a null itemIds, not as a list of the three ids. The extra
        // parentheses keep the comma inside the braces from splitting the macro's arguments.
        QCOMPARE(t.sent("POST")[0].object(), (QJsonObject{{"itemIds", QJsonValue::Null}}));
        // From here on nothing is polled, so the reload and the report must be finished by the
        // time the dialog hides.
        QCOMPARE(t.platform.server.count("GET", "/" + kStockBase + "materials"), reloads + 1);
        QVERIFY(!t.stock.legacy().hasPending());
        QCOMPARE(Notice::lastText(), report);
    }

    void aRefusedMoveStaysOpen()
    {
        LegacyRig t;
        t.loadPending(false);
        LegacyMigrateDialog dialog(t.stock, t.language());
        dialog.show();
        // A 409 with the code ALREADY must appear in the dialog as the general err_invalid text.
        t.platform.server.on("POST", kStockBase + "legacy/migrate", FakeResponse::error(409, "ALREADY"));
        const int reloads = t.platform.server.count("GET", "/" + kStockBase + "materials");
        clickOn(&dialog, LegacyMigrateDialog::runKey);
        QTRY_COMPARE(textIn(&dialog, StockFormDialog::errorKey), InvStrings(u"en")(u"err_invalid"));
        QVERIFY(dialog.isVisible());
        // The button must come back so the user can try again. It is polled because it may be
        // enabled only after the error text appears.
        QTRY_VERIFY(dialog.findChild<QWidget*>(LegacyMigrateDialog::runKey)->isEnabled());
        // A refused move changes nothing, so the materials are not requested again and the old
        // items remain pending.
        QCOMPARE(t.platform.server.count("GET", "/" + kStockBase + "materials"), reloads);
        QVERIFY(t.stock.legacy().hasPending());
    }

    void screens_data() { addScreenRows(); }
    void screens()
    {
        QFETCH(QString, code);
        QFETCH(VmBrightness, brightness);
        // The row's name ends up in both picture names, so each row writes its own pair instead of
        // overwriting another's.
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        LegacyRig t(code, brightness);
        // The sold-out variant is used so that the pictures also cover the sold-out row and its
        // note.
        t.loadPending(true);
        LegacyMigrateDialog dialog(t.stock, t.language());
        dialog.show();
        QVERIFY(visibleIn(&dialog, QStringLiteral("legacy-backup-note")));
        QVERIFY(saveScreen(&dialog, QStringLiteral("stock_legacy_dialog_") + tag));
        LegacyBanner banner(t.stock, t.themed.locale);
        banner.resize(760, 120);
        banner.show();
        QVERIFY(visibleIn(&banner, LegacyBanner::openKey));
        QVERIFY(saveScreen(&banner, QStringLiteral("stock_legacy_banner_") + tag));
    }
};

// The test shows widgets, so it needs the main function that creates a QApplication.
QTEST_MAIN(StockLegacyTest)
#include "stock_legacy_test.moc"
