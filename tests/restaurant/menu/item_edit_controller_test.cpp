/*
 * Drives ItemEditController against a fake server, covering type suggestion, draft checks, photo
 * upload, saving and teardown. EditRig adds a photo picker, a fixed clock and routes that echo the
 * posted item back; a test calls open() to load the menu and start the editor, changes the draft,
 * then calls save(). Answers arrive through the event loop, so results are awaited with the QTRY
 * macros, while states that must hold at once are checked plainly. The requests the server
 * recorded show what was really sent.
 */
#include "tests/restaurant/menu/menu_rig.h"
#include "tests/support/manual_clock.h"
#include "velmora_foundation/core/platform/file_dialogs.h"
#include "velmora_restaurant/menu/state/item_edit_controller.h"

#include <QFile>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

// Finishes without suspending, so no dialog or wait stands between addPhoto() and the upload.
QCoro::Task<UploadImageChoice> pickDish()
{
    co_return UploadImageChoice{PickedImage{QStringLiteral("dish.png"), QByteArray("png bytes")}, ImageError::none};
}

// The controller of the editor for `itemId` over the menu of MenuRig, with a picker that always
// picks a photo and a platform that stores what it is sent.
struct EditRig : MenuRig
{
    // A fixed noon in UTC keeps the tests independent of the day and time zone they run in.
    ManualClock clock{QDateTime(QDate(2026, 3, 20), QTime(12, 0), Qt::UTC)};
    std::unique_ptr<ItemEditController> editor;

    explicit EditRig(const QJsonArray& items = {}) : MenuRig(items)
    {
        menu.setPickImage(&pickDish);
        // The posted item comes back with an id added, so what the menu stores afterwards is
        // exactly what the editor sent.
        server.on("POST", "/organizations/{id}/menu/items", [](const RecordedRequest& request) {
            QJsonObject item = request.object();
            item.insert("id", "new-1");
            return FakeResponse::json(201, item);
        });
        // The id comes from the request path, so an update answers for whichever item the editor
        // addressed.
        server.on("PUT", "/organizations/{id}/menu/items/{item}", [](const RecordedRequest& request) {
            QJsonObject item = request.object();
            item.insert("id", request.params.value("item"));
            return FakeResponse::json(item);
        });
        server.on("POST", "/organizations/{id}/images",
                  FakeResponse::json(201, QJsonObject{{"id", "img"}, {"url", "/v1/media/img"}}));
    }

    // Replaces the editor of an earlier call, so a reference returned before is dead once this
    // runs again. The menu is loaded first because an editor for an existing id takes its draft
    // from the loaded item.
    ItemEditController& open(std::optional<QString> itemId = std::nullopt)
    {
        auto loading = start(menu.load());
        // The lambda gives the macro a void function to sit in, since open() itself returns a
        // reference.
        [&] { VM_AWAIT(loading); }();
        editor = std::make_unique<ItemEditController>(menu, std::move(itemId), clock);
        editor->open();
        return *editor;
    }

    // A draft that saves: category, Arabic name and a price.
    void fill()
    {
        // The category goes through the controller because setCategory() is what suggests an item
        // type, and a draft without a type is not sent. The other fields are written straight into
        // the draft. A new draft already has one size, so first() is valid.
        ItemDraft& draft = editor->draft();
        editor->setCategory("Pizzas du chef");
        draft.nameAr = "مارغريتا";
        draft.sizes.first().price = "750";
    }
};

} // namespace

class ItemEditControllerTest : public QObject
{
    Q_OBJECT

private slots:
    void suggestsTheTypeUntilOneIsChosen()
    {
        EditRig rig;
        rig.menu.forgetError();
        ItemEditController& editor = rig.open();
        // The suggestion picks from the loaded types, which arrive after open() returns.
        QTRY_COMPARE(rig.menu.itemTypes().size(), 2);
        editor.setCategory("Pizzas du chef");
        QCOMPARE(editor.draft().itemType, "pizza");
        editor.setCategory("Boissons");
        // A category that matches no type takes the earlier suggestion back instead of leaving
        // "pizza" in place.
        QCOMPARE(editor.draft().itemType, std::nullopt);
        // An explicit choice ends the suggestions: "Pizza" would otherwise turn "other" into
        // "pizza" again.
        editor.chooseType("other");
        editor.setCategory("Pizza");
        QCOMPARE(editor.draft().itemType, "other");

        // An item that has a type keeps it, whatever its category says.
        EditRig typed({menuItemJson("p1", "Pizza", "x", {{"itemType", "other"}})});
        ItemEditController& existing = typed.open("p1");
        QTRY_COMPARE(typed.menu.itemTypes().size(), 2);
        QCOMPARE(existing.draft().itemType, "other");
        QVERIFY(existing.typePicked());
    }

    void theCatalogueLoadSuggestsFromWhatWasTyped()
    {
        EditRig rig;
        // Set before open(), which requests the types. The 150 ms delay leaves time to type the
        // category while the list is still empty, so the suggestion has to be made when the list
        // arrives.
        rig.server.on("GET", "/item-types",
                      FakeResponse::json(QJsonArray{QJsonObject{{"id", "pizza"}, {"name", "بيتزا"}}}).after(150));
        ItemEditController& editor = rig.open();
        editor.setCategory("pizza");
        QCOMPARE(editor.draft().itemType, std::nullopt);
        QTRY_COMPARE(editor.draft().itemType, "pizza");
    }

    void issuesAreShownAndNothingIsSent()
    {
        EditRig rig;
        ItemEditController& editor = rig.open();
        QTRY_COMPARE(rig.menu.itemTypes().size(), 2);
        // The blank draft fails four checks, listed in a fixed order. The refusal is immediate:
        // saving() is already false when save() returns.
        editor.save();
        QCOMPARE(editor.shownIssues(), (QList<DraftIssue>{DraftIssue::nameRequired, DraftIssue::categoryRequired,
                                                          DraftIssue::itemTypeRequired, DraftIssue::sizePrice}));
        QVERIFY(!editor.saving());
        QVERIFY(rig.sent("POST", "/menu/items").isEmpty());
    }

    void aRefusedSaveKeepsTheDraft()
    {
        EditRig rig;
        ItemEditController& editor = rig.open();
        rig.fill();
        // A route registered again replaces the rig's own answer, here and in the tests below.
        rig.server.on("POST", "/organizations/{id}/menu/items",
                      FakeResponse::error(400, "VALIDATION_ERROR", "price too high"));
        QSignalSpy saved(&editor, &ItemEditController::saved);
        editor.save();
        // save() returns while the request is still under way, and saving() stays true until the
        // answer is in.
        QVERIFY(editor.saving());
        QTRY_VERIFY(!editor.saving());
        QCOMPARE(saved.count(), 0);
        QCOMPARE(rig.menu.error(), MenuError::invalid);
        // The text shown joins the menu's own wording with the message the server sent.
        QCOMPARE(menuErrorText(u"en", rig.menu), "The server rejected this item: price too high");
        QCOMPARE(editor.draft().nameAr, "مارغريتا");
        QCOMPARE(editor.draft().sizes.first().price, "750");

        // The next try goes through.
        rig.server.on("POST", "/organizations/{id}/menu/items",
                      FakeResponse::json(201, menuItemJson("new-1", "Pizzas du chef")));
        // Nothing is typed again before this call, so it succeeds only if the refused draft was
        // kept whole.
        editor.save();
        QTRY_COMPARE(saved.count(), 1);
        QCOMPARE(rig.menu.error(), MenuError::none);
        QVERIFY(rig.menu.find("new-1"));
    }

    void aSaveWaitsForTheRunningUpload()
    {
        EditRig rig;
        // Held requests stay in pending() until the test answers them, which keeps the upload
        // running for as long as needed.
        rig.server.holdAll("POST", "/organizations/{id}/images");
        ItemEditController& editor = rig.open();
        rig.fill();
        editor.addPhoto();
        QTRY_COMPARE(rig.server.pending().size(), 1);
        QVERIFY(editor.uploading());
        QSignalSpy saved(&editor, &ItemEditController::saved);
        editor.save();
        // The editor counts as saving although the photo has no address yet.
        QVERIFY(editor.saving());

        rig.server.pending().first()->respond(
            FakeResponse::json(201, QJsonObject{{"id", "img"}, {"url", "/v1/media/img"}}));
        QTRY_COMPARE(saved.count(), 1);
        // One request, already carrying the uploaded address, shows that the item was sent after
        // the upload ended and not once before and once after.
        const QList<RecordedRequest> sent = rig.sent("POST", "/menu/items");
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().object().value("images").toArray(), QJsonArray{"/v1/media/img"});
    }

    void aFailedUploadStillLetsTheSaveGo()
    {
        EditRig rig;
        // The delay makes sure save() is called while the upload is still running; the refusal
        // comes later.
        rig.server.on("POST", "/organizations/{id}/images", FakeResponse::error(413, "FILE_TOO_LARGE").after(100));
        ItemEditController& editor = rig.open();
        rig.fill();
        editor.addPhoto();
        QVERIFY(editor.uploading());
        QSignalSpy saved(&editor, &ItemEditController::saved);
        editor.save();
        QTRY_COMPARE(saved.count(), 1);
        QCOMPARE(rig.menu.imageError(), ImageError::tooLarge);
        // With no photo stored the key is left out altogether, not sent as an empty list.
        QVERIFY(!rig.sent("POST", "/menu/items").first().object().contains("images"));
    }

    // A dish photo the platform would refuse is neither read nor sent: the editor says why.
    void aRefusedPhotoIsToldAndNotSent()
    {
        EditRig rig;
        ItemEditController& editor = rig.open();
        rig.menu.setPickImage(&pickImage);
        QTemporaryDir dir;
        const QString file = dir.filePath("big.jpg");
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly) && out.write("\xFF\xD8\xFF") == 3);
        out.close();
        // Extends the three written bytes to 209,715,200 without writing the content.
        QVERIFY(QFile::resize(file, qint64(200) * 1024 * 1024));
        FileDialogs::setNextFileName(file);
        editor.addPhoto();
        QTRY_COMPARE(editor.imageError(), ImageError::tooLarge);
        QVERIFY(!editor.uploading());
        QVERIFY(editor.draft().images.isEmpty());
        QCOMPARE(rig.sent("POST", "/images").size(), 0);
    }

    void photosJoinInOrderAndCanBeRemoved()
    {
        EditRig rig;
        ItemEditController& editor = rig.open();
        editor.addPhoto();
        QTRY_COMPARE(editor.draft().images.size(), 1);
        // The first upload must be over before the next photo is added, so the images grow one at
        // a time.
        QTRY_VERIFY(!editor.uploading());
        editor.addPhoto();
        QTRY_COMPARE(editor.draft().images.size(), 2);
        // Both photos have the same address from the fake server, so only the count can tell that
        // one was removed.
        editor.removePhoto(0);
        QCOMPARE(editor.draft().images.size(), 1);
        // No picker in a test run unless one stands in.
        QVERIFY(editor.canPickPhotos());
        rig.menu.setPickImage(&pickImage);
        QVERIFY(!editor.canPickPhotos());
    }

    void editsTheItemItWasOpenedFor()
    {
        EditRig rig({menuItemJson("p1", "Pizzas", "Margherita", {{"position", 3}})});
        ItemEditController& editor = rig.open("p1");
        QCOMPARE(editor.draft().nameAr, "Margherita");
        QCOMPARE(editor.draft().sizes.first().price, "450");
        editor.draft().sizes.first().price = "500";
        QSignalSpy saved(&editor, &ItemEditController::saved);
        editor.save();
        QTRY_COMPARE(saved.count(), 1);
        const RecordedRequest put = rig.sent("PUT", "/menu/items/p1").first();
        // The position is not edited here, yet it must travel with the update, or saving would
        // lose the item's place.
        QCOMPARE(put.object().value("position").toInt(), 3);
        // Prices are typed in whole units and sent in hundredths: "500" becomes 500 * 100 = 50000.
        QCOMPARE(put.object().value("sizes")[0]["priceMinor"].toInteger(), 50000);
        QCOMPARE(rig.menu.find("p1")->sizes.first().priceMinor, 50000);

        // An id the menu no longer has opens an empty draft and updates that id.
        ItemEditController& gone = rig.open("p9");
        QVERIFY(!gone.base());
        rig.fill();
        gone.save();
        QTRY_COMPARE(rig.sent("PUT", "/menu/items/p9").size(), 1);
        // Without a base item there is no position to carry over, so none is sent.
        QVERIFY(!rig.sent("PUT", "/menu/items/p9").first().object().contains("position"));
    }

    void anUnreadableStoredDiscountIsDroppedAndTheRestSaves()
    {
        // The percent is a word where a number is expected, which makes the whole discount
        // unreadable while the rest of the item still loads.
        EditRig rig({menuItemJson("p1", "Pizzas", "Margherita",
                                  {{"discount", QJsonObject{{"percent", "ten"}, {"mode", "PERMANENT"}}}})});
        ItemEditController& editor = rig.open("p1");
        QVERIFY(editor.discountUnreadable());
        QCOMPARE(editor.draft().discount.kind, DiscountKind::none);
        editor.draft().nameFr = "Margherita";
        QSignalSpy saved(&editor, &ItemEditController::saved);
        editor.save();
        QTRY_COMPARE(saved.count(), 1);
        const QJsonObject put = rig.sent("PUT", "/menu/items/p1").first().object();
        QCOMPARE(put.value("name")["fr"].toString(), "Margherita");
        // The update leaves the discount out, so saving does not send the unreadable value back.
        QVERIFY(!put.contains("discount"));

        // A readable discount raises nothing.
        EditRig readable(
            {menuItemJson("p2", "Pizzas", {}, {{"discount", QJsonObject{{"percent", 10}, {"mode", "PERMANENT"}}}})});
        QVERIFY(!readable.open("p2").discountUnreadable());
    }

    void theMenuGoingFirstIsSafe()
    {
        EditRig rig;
        rig.server.holdAll("GET", "/item-types");
        // A menu of its own, held by pointer, can be destroyed before the editor that refers to
        // it; the rig's menu lives as long as the rig.
        auto menu = std::make_unique<MenuListController>(rig.api, "r-1");
        ItemEditController editor(*menu, std::nullopt, rig.clock);
        editor.open();
        // Waiting for the held request ensures the load is suspended halfway when the menu goes.
        QTRY_COMPARE(rig.server.pending().size(), 1);
        menu.reset();
        rig.server.pending().first()->respond(FakeResponse::json(QJsonArray{}));
        // A later request through the same client ends after the held one's answer was taken.
        rig.server.on("GET", "/item-types", FakeResponse::json(QJsonArray{}));
        auto after = start(rig.api.itemTypes());
        VM_AWAIT(after);
    }

    void leavingWhileSavingIsSafe()
    {
        EditRig rig;
        rig.server.holdAll("POST", "/organizations/{id}/menu/items");
        ItemEditController& editor = rig.open();
        rig.fill();
        editor.save();
        QTRY_COMPARE(rig.server.pending().size(), 1);
        // The editor goes between the request and its answer. The save itself belongs to the menu,
        // which outlives the editor and still has to take the new item in.
        rig.editor.reset();
        rig.server.pending().first()->respond(FakeResponse::json(201, menuItemJson("new-1", "Pizzas")));
        QTRY_VERIFY(rig.menu.find("new-1"));
    }
};

// No widgets are used, so a core application with an event loop is enough. The moc include is
// needed because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(ItemEditControllerTest)
#include "item_edit_controller_test.moc"
