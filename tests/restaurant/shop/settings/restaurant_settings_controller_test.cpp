// The restaurant settings: the category catalogue, the reading of the page's fields, and the
// controller's save and picture actions against the fake platform.
#include "tests/restaurant/shop/shop/shop_screens.h"
#include "velmora_foundation/core/api/api_exception.h"
#include "velmora_foundation/core/json/json_read_error.h"
#include "velmora_foundation/core/platform/file_dialogs.h"
#include "velmora_restaurant/shop/domain/service_settings.h"
#include "velmora_restaurant/shop/state/restaurant_settings_controller.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTemporaryDir>

// Exercises the settings controller through its save and picture calls, checking what reaches the
// fake server and what the controller reports. SettingsRig loads the shop state first and only
// then makes the controller, which takes its opening values from that state. A save reads the
// state again, lays the user's changes over it and writes the result, so tests replace the GET
// answer after the rig is made to imitate a change from elsewhere. The catalogue tests need only a
// ShopRig and call the API directly, and the reading of the fields needs no rig. The declaration
// here lets optional settings serve as a test data column.
Q_DECLARE_METATYPE(std::optional<velmora::ServiceSettings>)

using namespace velmora;
using namespace velmora::test;

namespace {

// The {id} form is for registering answers; kSettings below holds the real path, under which
// recorded requests are looked up.
const QString kOperations = QStringLiteral("/organizations/{id}/operations");
const QString kSettings = QStringLiteral("/organizations/r-1/operations/settings");

// Delivery time and minimum order are fixed, so a test that leaves them alone saves the texts 35
// and 800, the latter being 80000 minor units.
QJsonObject stateWith(int prep, const QJsonArray& categories)
{
    return QJsonObject{
        {"prepMinutes", prep}, {"deliveryMinutes", 35}, {"minOrderMinor", 80000}, {"categories", categories}};
}

// The shop controller loaded with `state`, a settings controller made over it (as the page is when
// it opens) and the server's answer to a settings write: the state it was sent.
struct SettingsRig : ShopRig
{
    // Held by pointer because it can only be made once the shop is loaded. As a member of the
    // derived rig it is destroyed before the shop and API of the base, which it uses.
    std::unique_ptr<RestaurantSettingsController> settings;

    explicit SettingsRig(const QJsonObject& state, const QString& restaurantId = "r-1") : ShopRig(state)
    {
        server.on("PUT", "/organizations/{id}/operations/settings",
                  [](const RecordedRequest& r) { return FakeResponse::json(r.object()); });
        server.on("GET", "/categories", FakeResponse::json(QJsonArray{}));
        // The controller below must find a loaded shop, so a failed load ends the run here and not
        // in some later comparison.
        if (!load())
            qFatal("the shop state did not load");
        settings = std::make_unique<RestaurantSettingsController>(shop, api, restaurantId);
    }

    // Saves the texts and waits for the outcome.
    std::optional<bool> save(const QString& prep, const QString& delivery, const QString& minimum)
    {
        // The result has three cases: true or false is the argument of the signal, and nullopt
        // means that no signal came within 8 s. The spy is made before the call so that no early
        // signal is missed.
        QSignalSpy finished(settings.get(), &RestaurantSettingsController::saveFinished);
        settings->save(prep, delivery, minimum);
        if (!QTest::qWaitFor([&] { return !finished.isEmpty(); }, 8000))
            return std::nullopt;
        return finished.first().first().toBool();
    }

    QJsonObject written() const
    {
        // Gives the latest write, or an empty object if there was none, so a comparison fails
        // plainly where first() or last() on an empty list would not be allowed.
        const auto writes = server.requests("PUT", kSettings);
        return writes.isEmpty() ? QJsonObject() : writes.last().object();
    }
};

} // namespace

class RestaurantSettingsControllerTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and each data row, so a file name set by one
    // test does not remain for the next.
    void init() { FileDialogs::resetTestHooks(); }

    void theCatalogueIsReadWithoutTheToken()
    {
        ShopRig rig;
        rig.server.on(
            "GET", "/categories",
            FakeResponse::json(QJsonArray{QJsonObject{{"id", "pizza"}, {"name", QJsonObject{{"fr", "Pizza"}}}},
                                          QJsonObject{{"id", "grill"}, {"name", "مشاوي"}}}));
        auto loading = start(rig.api.categories());
        VM_AWAIT(loading);
        QVERIFY(!loading->error);
        const QList<RestaurantCategory> catalogue = *loading->value;
        QCOMPARE(catalogue.size(), 2);
        QCOMPARE(catalogue[0].id, QStringLiteral("pizza"));
        // A name given only in French shows in every language.
        QCOMPARE(catalogue[0].name.pick(u"ar"), QStringLiteral("Pizza"));
        // A name given as plain text instead of a map by language is used for whichever language
        // is asked for: here English gets the Arabic text.
        QCOMPARE(catalogue[1].name.pick(u"en"), QStringLiteral("مشاوي"));
        const RecordedRequest request = rig.server.requests("GET", "/categories").first();
        QVERIFY(request.header("authorization").isEmpty());
    }

    void aCatalogueOfAnotherShapeFails_data()
    {
        QTest::addColumn<QByteArray>("answer");
        // The list is not looked for inside an object, even under a fitting key.
        QTest::newRow("not a list") << QByteArray(R"({"categories": []})");
        QTest::newRow("an element that is no object") << QByteArray(R"(["pizza"])");
        QTest::newRow("an id that is no text") << QByteArray(R"([{"id": 7, "name": "x"}])");
    }
    void aCatalogueOfAnotherShapeFails()
    {
        QFETCH(QByteArray, answer);
        ShopRig rig;
        rig.server.on("GET", "/categories", FakeResponse::raw(200, answer, "application/json"));
        auto loading = start(rig.api.categories());
        VM_AWAIT(loading);
        QVERIFY(loading->failed());
        // The answers are valid JSON with status 200, so the failure comes from reading them and
        // is not an ApiException. One element of the wrong shape is enough to fail, and no empty
        // catalogue is returned in its place.
        QVERIFY(!loading->errorAs<ApiException>());
    }

    void theFieldsAreRead_data()
    {
        QTest::addColumn<QString>("prep");
        QTest::addColumn<QString>("delivery");
        QTest::addColumn<QString>("minimum");
        // The values read, or none when the form is refused.
        QTest::addColumn<std::optional<ServiceSettings>>("expected");
        // Builds the expected value with no categories, matching the empty list that the test
        // passes to fromForm. The minimum is in minor units.
        const auto valid = [](std::optional<int> prep, std::optional<int> delivery, qint64 minimum) {
            return std::optional(ServiceSettings{prep, delivery, minimum, {}});
        };
        // Empty or blank minutes mean that no time is set, while an empty minimum means 0.
        QTest::newRow("all empty") << ""
                                   << " "
                                   << "" << valid(std::nullopt, std::nullopt, 0);
        // Both ends are included: 1 and 240 pass, while 0 and 241 are refused below.
        QTest::newRow("the bounds") << "1"
                                    << "240"
                                    << "0" << valid(1, 240, 0);
        // Blanks and tabs around a value are ignored, and 12,50 becomes 12 x 100 + 50 = 1250.
        QTest::newRow("blanks around") << " 25 "
                                       << "40\t"
                                       << " 12,50 " << valid(25, 40, 1250);
        // Spaces between groups of digits are accepted. This is also the largest minimum, 1000000
        // x 100 = 100000000 minor units; a single minor unit more is refused below.
        QTest::newRow("a grouped million") << ""
                                           << ""
                                           << "1 000 000" << valid(std::nullopt, std::nullopt, 100000000);
        // One bad field refuses the form as a whole: the two empty fields would be valid by
        // themselves, yet no settings come back.
        QTest::newRow("zero minutes") << "0"
                                      << ""
                                      << "" << std::optional<ServiceSettings>();
        QTest::newRow("241 minutes") << ""
                                     << "241"
                                     << "" << std::optional<ServiceSettings>();
        QTest::newRow("minutes with decimals") << "2.5"
                                               << ""
                                               << "" << std::optional<ServiceSettings>();
        QTest::newRow("minutes in words") << "ten"
                                          << ""
                                          << "" << std::optional<ServiceSettings>();
        QTest::newRow("over a million") << ""
                                        << ""
                                        << "1000000,01" << std::optional<ServiceSettings>();
        // A third decimal is refused, not rounded away.
        QTest::newRow("three decimals") << ""
                                        << ""
                                        << "12.345" << std::optional<ServiceSettings>();
        QTest::newRow("a negative minimum") << ""
                                            << ""
                                            << "-5" << std::optional<ServiceSettings>();
    }
    void theFieldsAreRead()
    {
        QFETCH(QString, prep);
        QFETCH(QString, delivery);
        QFETCH(QString, minimum);
        QFETCH(std::optional<ServiceSettings>, expected);
        QCOMPARE(ServiceSettings::fromForm(prep, delivery, minimum, {}), expected);
    }

    void whatChangedElsewhereSurvivesTheSave()
    {
        SettingsRig rig(stateWith(20, {"grill", "traditional"}));
        // These opening values are what the typed texts are measured against when saving, to tell
        // the fields the user changed from those left alone.
        QCOMPARE(rig.settings->initial(), (ServiceSettings{20, 35, 80000, {"grill", "traditional"}}));
        // Meanwhile, from another till: another preparation time and one more category.
        rig.server.on("GET", kOperations, FakeResponse::json(stateWith(30, {"grill", "seafood", "traditional"})));
        // Here: only the categories change (one in, one out).
        rig.settings->toggleCategory("pizza");
        // The choice is kept as changes, not as a full list: the server's grill, seafood,
        // traditional plus pizza minus grill gives pizza, seafood, traditional.
        rig.settings->toggleCategory("grill");
        // The text 20 equals the opening value, so it counts as untouched and the 30 set at the
        // other till is written. Sending the form as it stands would undo that change.
        QCOMPARE(rig.save("20", "35", "800"), std::optional(true));
        QCOMPARE(rig.written(), json(R"({"prepMinutes": 30, "deliveryMinutes": 35, "minOrderMinor": 80000,
                                        "categories": ["pizza", "seafood", "traditional"]})"));
        // The state was read again just before the write.
        const QList<RecordedRequest> log = rig.server.requests();
        // The comparison above has shown that a PUT was recorded, so the search below ends inside
        // the log. The rig's own load comes earlier, so there is an entry before it.
        qsizetype write = 0;
        while (log[write].method != "PUT")
            ++write;
        QCOMPARE(log[write - 1].method, QByteArray("GET"));
        QCOMPARE(log[write - 1].path, QStringLiteral("/organizations/r-1/operations"));
        // The shop takes over the merged result: it was loaded with 20 and now holds 30.
        QCOMPARE(rig.shop.state()->prepMinutes, std::optional(30));
    }

    void theUsersOwnChangesWin()
    {
        SettingsRig rig(stateWith(20, {"grill"}));
        rig.server.on("GET", kOperations, FakeResponse::json(stateWith(30, {"grill"})));
        // 25 differs from the opening 20, so it beats the server's 30. The emptied delivery time
        // is written as null, and 1200,5 becomes 120050, a single decimal counting as tenths.
        QCOMPARE(rig.save("25", "", "1200,5"), std::optional(true));
        QCOMPARE(rig.written(), json(R"({"prepMinutes": 25, "deliveryMinutes": null, "minOrderMinor": 120050,
                                        "categories": ["grill"]})"));
    }

    void invalidValuesSendNothingAndAFailureKeepsThePage()
    {
        SettingsRig rig(stateWith(20, {}));
        QSignalSpy finished(rig.settings.get(), &RestaurantSettingsController::saveFinished);
        // Called directly because a refused form sends no saveFinished, and the rig's save() would
        // wait its full 8 s for one. The checks follow at once, since the refusal happens within
        // the call.
        rig.settings->save("241", "", "");
        QVERIFY(rig.settings->invalid());
        QVERIFY(finished.isEmpty());
        QCOMPARE(rig.server.count("PUT", kSettings), 0);

        rig.server.on("PUT", "/organizations/{id}/operations/settings", FakeResponse::error(500, "HTTP_500"));
        // 240 is a valid time, so the invalid mark goes away and the request is sent. The server's
        // error then gives false and ends the saving state, which leaves the page ready for
        // another try.
        QCOMPARE(rig.save("240", "", ""), std::optional(false));
        QVERIFY(!rig.settings->invalid());
        QVERIFY(!rig.settings->saving());
    }

    void atMostFiveCategoriesAreChosen()
    {
        // Six held by the platform stay, and keep a seventh out until two go.
        SettingsRig rig(stateWith(20, {"f", "e", "d", "c", "b", "a"}));
        rig.settings->toggleCategory("g");
        QVERIFY(!rig.settings->isSelected("g"));
        // Removing one leaves five, which is still the limit, so g is refused again. Only after b
        // goes too are there four, and g makes the fifth.
        rig.settings->toggleCategory("a");
        rig.settings->toggleCategory("g");
        QVERIFY(!rig.settings->isSelected("g"));
        rig.settings->toggleCategory("b");
        rig.settings->toggleCategory("g");
        QVERIFY(rig.settings->isSelected("g"));
        QCOMPARE(rig.save("20", "35", "800"), std::optional(true));
        // The categories were loaded from f down to a but are written in sorted order.
        QCOMPARE(rig.written().value("categories").toArray(), (QJsonArray{"c", "d", "e", "f", "g"}));
    }

    void aPictureIsUploadedSetAndShown()
    {
        SettingsRig rig(stateWith(20, {}));
        QTemporaryDir dir;
        const QString file = dir.filePath("logo.png");
        QFile out(file);
        // The file begins as a PNG does, because its content is examined and not only its name.
        // The text after that makes the bytes easy to find in the request.
        QVERIFY(out.open(QIODevice::WriteOnly) && out.write("\x89PNG\r\n\x1A\n-logo") > 0);
        // Closing writes the buffered bytes to disk, where the controller will read them.
        out.close();
        // An upload takes several steps: the POST stores the picture and returns its id, a PUT
        // makes that id the logo, and the state is read again to get the picture's address.
        rig.server.on("POST", "/organizations/{id}/images",
                      FakeResponse::json(201, QJsonObject{{"id", "img-7"}, {"url", "/media/img-7"}}));
        rig.server.on("PUT", "/organizations/{id}/images/logo", FakeResponse::json(QJsonObject{{"ok", true}}));
        QJsonObject withLogo = stateWith(20, {});
        withLogo.insert("image", "/media/img-7");
        rig.server.on("GET", kOperations, FakeResponse::json(withLogo));
        // Removes the requests made while the rig was loading, so that log[0] is the upload and
        // log[1] the PUT that sets the logo.
        rig.server.clearLog();

        using Picture = RestaurantSettingsController::Picture;
        FileDialogs::setNextFileName(file);
        QVERIFY(rig.settings->uploadsAllowed());
        // The busy state can come and go between two looks of a polling check on a loaded machine:
        // it is seen as the controller tells of it.
        bool sawBusy = false;
        // Connected before the upload starts, or the first change could be missed. Once set, the
        // flag stays true even after the controller is idle again.
        QObject::connect(&*rig.settings, &RestaurantSettingsController::changed,
                         [&] { sawBusy = sawBusy || rig.settings->pictureBusy(Picture::logo); });
        rig.settings->uploadPicture(Picture::logo);
        QTRY_VERIFY(sawBusy);
        // Waiting for the end makes sense only after the busy state was seen; checked first, it
        // could pass before the upload had begun.
        QTRY_VERIFY(!rig.settings->pictureBusy(Picture::logo));
        QCOMPARE(rig.settings->pictureError(Picture::logo), ImageError::none);
        // This address comes from the new GET answer, which shows that the shop was read again
        // after the logo was set.
        QCOMPARE(rig.shop.state()->image, std::optional<QString>("/media/img-7"));
        const QList<RecordedRequest> log = rig.server.requests();
        QCOMPARE(log[0].query.queryItemValue("kind"), QStringLiteral("LOGO"));
        QVERIFY(log[0].body.contains("\x89PNG\r\n\x1A\n-logo"));
        QCOMPARE(log[1].object(), json(R"({"imageId": "img-7"})"));
        QCOMPARE(log[1].path, QStringLiteral("/organizations/r-1/images/logo"));

        // Removing the cover sends null, and does not touch the logo.
        rig.server.on("PUT", "/organizations/{id}/images/cover", FakeResponse::error(403, "FORBIDDEN"));
        rig.settings->removePicture(Picture::cover);
        QTRY_COMPARE(rig.settings->pictureError(Picture::cover), ImageError::forbidden);
        QCOMPARE(rig.server.requests("PUT", "/organizations/r-1/images/cover").first().object(),
                 json(R"({"imageId": null})"));
        // Errors are kept for each picture separately, so the refused cover leaves the logo's
        // state as it was.
        QCOMPARE(rig.settings->pictureError(Picture::logo), ImageError::none);
    }

    // A logo the platform would refuse (200 MB, or not a picture whatever its name) is neither read
    // nor sent: the card says why at once.
    void aRefusedPictureIsToldAndNotSent_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<ImageError>("error");
        // The cast comes before the multiplication, so the product, 209715200 bytes, is computed
        // in 64 bits.
        QTest::newRow("200 MB") << qint64(200) * 1024 * 1024 << QByteArray("\xFF\xD8\xFF") << ImageError::tooLarge;
        // A size of 0 leaves the file at the length written. The content decides: GIF data is
        // refused although the file is named big.jpg.
        QTest::newRow("not a picture") << qint64(0) << QByteArray("GIF89a") << ImageError::unsupported;
    }
    void aRefusedPictureIsToldAndNotSent()
    {
        QFETCH(qint64, size);
        QFETCH(QByteArray, head);
        QFETCH(ImageError, error);
        SettingsRig rig(stateWith(20, {}));
        QTemporaryDir dir;
        const QString file = dir.filePath("big.jpg");
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly) && out.write(head) > 0);
        out.close();
        // Growing the file after the head was written keeps those first bytes in place and avoids
        // writing 200 MB from memory.
        if (size > 0)
            QVERIFY(QFile::resize(file, size));
        rig.server.clearLog();
        using Picture = RestaurantSettingsController::Picture;
        FileDialogs::setNextFileName(file);
        rig.settings->uploadPicture(Picture::logo);
        QTRY_COMPARE(rig.settings->pictureError(Picture::logo), error);
        QVERIFY(!rig.settings->pictureBusy(Picture::logo));
        QCOMPARE(rig.server.count("POST", "/organizations/r-1/images"), 0);
    }

    void withoutARestaurantNoPictureIsSent()
    {
        // Only the settings controller gets the empty id; the shop beneath it is loaded as in the
        // other tests.
        SettingsRig rig(stateWith(20, {}), QString());
        FileDialogs::setNextFileName("/nowhere/logo.png");
        QVERIFY(!rig.settings->uploadsAllowed());
        rig.settings->uploadPicture(RestaurantSettingsController::Picture::logo);
        rig.settings->removePicture(RestaurantSettingsController::Picture::logo);
        // Checked right after the calls, without waiting, because neither of them may even start
        // an action.
        QVERIFY(!rig.settings->pictureBusy(RestaurantSettingsController::Picture::logo));
        // With an empty id the path would have two slashes in a row, so that is the path to look
        // for.
        QCOMPARE(rig.server.count("PUT", "/organizations//images/logo"), 0);
    }
};

// No GUI application is needed, since the tests supply file names through the FileDialogs hook.
QTEST_GUILESS_MAIN(RestaurantSettingsControllerTest)
#include "restaurant_settings_controller_test.moc"
