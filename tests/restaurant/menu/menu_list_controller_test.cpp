/*
 * Drives MenuListController through a MenuApi and a client against a fake server, and checks its
 * items, errors, signals and the requests it sent. A Rig signs in and registers default answers; a
 * test then registers other answers over them before it starts a controller task. Where the order
 * of answers matters, holdAll keeps requests open, the test waits until they show in pending(),
 * and answers them by index. Those held tests cover loads, switches, creations and moves that
 * overlap, which is where the controller has to merge an old answer with newer state.
 */
#include "tests/restaurant/menu/menu_fixtures.h"
#include "tests/support/async_test.h"
#include "tests/support/platform_rig.h"
#include "velmora_foundation/core/images/images_api.h"
#include "velmora_restaurant/menu/data/menu_api.h"
#include "velmora_restaurant/menu/state/menu_list_controller.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

// Lets MenuError be stored in a QVariant, as the data columns below need. The macro specializes a
// Qt template, so it has to stand at global scope, before the namespaces are opened.
Q_DECLARE_METATYPE(velmora::MenuError)

using namespace velmora;
using namespace velmora::test;
using namespace std::chrono_literals;

namespace {

// Route patterns for the fake server. Tests also cut them with section('}', -1), which keeps the
// text after the last brace: "/menu/manage" here, "/active" for kActive. That tail is what
// Rig::sent matches against real paths, where the placeholders are already filled in.
const QString kManage = QStringLiteral("/organizations/{id}/menu/manage");
const QString kActive = QStringLiteral("/organizations/{id}/menu/items/{item}/active");
const QString kSoldOut = QStringLiteral("/organizations/{id}/menu/items/{item}/sold-out");
const QString kOrder = QStringLiteral("/organizations/{id}/menu/order");

// Keeps failing requests short. Even three attempts that each used up the 2 s would take about 6
// s, which still fits in the 8 s that loaded and run wait.
ApiClient::Timing fastTiming()
{
    ApiClient::Timing timing;
    timing.requestTimeout = 2s;
    timing.readRetryDelays = {5ms, 5ms};
    return timing;
}

// The item as the platform answers a switch: the request's item with the switched member.
FakeResponse switched(const RecordedRequest& request)
{
    // The category is "A" whatever item was switched, so the answer for B1 says "A" too. The tests
    // that use this answer check ids and flags, not the category.
    QJsonObject item = menuItemJson(request.params.value("item"), "A");
    const QJsonObject body = request.object();
    // "until" belongs to the request only. A body of {"soldOut": true, "until": "TODAY"} gives an
    // item whose soldOut is replaced by true and which has no extra member.
    for (auto it = body.begin(); it != body.end(); ++it)
        if (it.key() != "until")
            item.insert(it.key(), it.value());
    return FakeResponse::json(item);
}

// Keeps the list order, so comparing the result checks the order of the items as well as which
// ones are there.
QStringList idsOf(const QList<MenuItem>& items)
{
    QStringList ids;
    for (const MenuItem& item : items)
        ids.append(item.id);
    return ids;
}

// A signed-in client against the fake platform serving items A1, B1, A2 (categories A, B, A).
struct Rig : PlatformRig
{
    // Declared before the controller, which is built on it: members are destroyed in reverse
    // order, so the controller goes first.
    MenuApi api{client};
    // Held by pointer so that a test can destroy the controller while a request is open. The slash
    // in the id is there to show that it gets encoded in the path.
    std::unique_ptr<MenuListController> menu = std::make_unique<MenuListController>(api, "r/1");

    Rig() : PlatformRig(fastTiming())
    {
        signIn();
        // These answers stay in place for repeated requests. Registering the same method and route
        // again in a test replaces them.
        server.on(
            "GET", kManage,
            FakeResponse::json(QJsonArray{menuItemJson("A1", "A"), menuItemJson("B1", "B"), menuItemJson("A2", "A")}));
        server.on("POST", kActive, &switched);
        server.on("POST", kSoldOut, &switched);
        server.on("PUT", kOrder, FakeResponse::json(QJsonObject{}));
    }

    // A failed check here returns from this helper only, and the calling test goes on with its
    // next line although it is already marked as failed.
    void loaded()
    {
        auto outcome = start(menu->load());
        QVERIFY(QTest::qWaitFor([&] { return outcome->done; }, 8000));
        QCOMPARE(menu->items().size(), 3);
    }

    // Waits for a task and gives its value, or nullopt when it did not finish in 8 s or ended with
    // an error. Comparing with false therefore proves a real refusal, since nullopt is not equal
    // to false. For tasks that themselves return an optional, as save does, the outer level says
    // that the task finished and the inner one holds its result.
    template <class T> std::optional<typename Outcome<T>::Value> run(QCoro::Task<T> task)
    {
        auto outcome = start(std::move(task));
        if (!QTest::qWaitFor([&] { return outcome->done; }, 8000) || outcome->error)
            return std::nullopt;
        return *outcome->value;
    }

    // The id must be in the menu, because the result of find is dereferenced unchecked. The caller
    // gets a copy that later switches do not change, so tests ask again after each step.
    MenuItem item(const QString& id) const { return *menu->find(id); }

    // The requests of one method whose path ends with `tail` ("/active", "/menu/manage"...).
    QList<RecordedRequest> sent(const QByteArray& method, const QString& tail) const
    {
        // Filled in the order of the server's log, so first(), last() and an index on the result
        // refer to the order of the requests.
        QList<RecordedRequest> found;
        for (const RecordedRequest& request : server.requests())
            if (request.method == method && request.path.endsWith(tail))
                found.append(request);
        return found;
    }
};

} // namespace

// Qt Test runs the private slots one by one, and a slot ending in _data supplies the rows for the
// slot of the same name. The class keeps no state: each test builds its own Rig, so the order of
// the tests does not matter.
class MenuListControllerTest : public QObject
{
    Q_OBJECT

private slots:
    void loadsTheMenu()
    {
        Rig rig;
        QSignalSpy changed(rig.menu.get(), &MenuListController::changed);
        // A new controller counts as loading before load is called, so an empty list is not yet a
        // known empty menu.
        QVERIFY(rig.menu->loading());
        rig.loaded();
        QVERIFY(!rig.menu->loading());
        QCOMPARE(rig.menu->error(), MenuError::none);
        QCOMPARE(idsOf(rig.menu->items()), (QStringList{"A1", "B1", "A2"}));
        // The whole first load gives one signal, not one for its start and another for its result.
        QCOMPARE(changed.count(), 1);
        const RecordedRequest read = rig.sent("GET", kManage.section('}', -1)).first();
        // The restaurant id goes as one encoded segment.
        QCOMPARE(read.encodedPath, QByteArray("/v1/organizations/r%2F1/menu/manage"));
        QCOMPARE(read.header("authorization"), QByteArray("Bearer access-1"));
    }

    // Both 403 rows have the same status, so only the code tells planLocked from forbidden. The
    // last two rows are successful answers with unusable content, which count as a failed load.
    void failedLoadsKeepTheItems_data()
    {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<MenuError>("error");
        QTest::newRow("500") << FakeResponse::error(500, "BOOM") << MenuError::load;
        QTest::newRow("403") << FakeResponse::error(403, "FORBIDDEN") << MenuError::forbidden;
        QTest::newRow("plan") << FakeResponse::error(403, "PLAN_FEATURE_LOCKED") << MenuError::planLocked;
        QTest::newRow("no answer") << FakeResponse::closeMidway() << MenuError::network;
        QTest::newRow("malformed item") << FakeResponse::json(QJsonArray{QJsonObject{{"id", 5}}}) << MenuError::load;
        QTest::newRow("not a list") << FakeResponse::json(QJsonObject{}) << MenuError::load;
    }
    void failedLoadsKeepTheItems()
    {
        QFETCH(FakeResponse, answer);
        QFETCH(MenuError, error);
        Rig rig;
        // The first load fails too: loading still ends.
        rig.server.on("GET", kManage, answer);
        rig.run(rig.menu->load());
        QVERIFY(!rig.menu->loading());
        QCOMPARE(rig.menu->error(), error);

        // A good load in between clears the error and leaves one item, so the next failure has
        // something to keep.
        rig.server.on("GET", kManage, FakeResponse::json(QJsonArray{menuItemJson("A1", "A")}));
        rig.run(rig.menu->load());
        QCOMPARE(rig.menu->error(), MenuError::none);
        rig.server.on("GET", kManage, answer);
        rig.run(rig.menu->load());
        QCOMPARE(rig.menu->error(), error);
        // A1 is still there: a failed load sets the error but does not empty the list.
        QCOMPARE(idsOf(rig.menu->items()), QStringList{"A1"});
    }

    void catalogueIsFetchedOnceWithoutToken()
    {
        Rig rig;
        rig.server.on("GET", "/item-types", FakeResponse::error(503, "DOWN"));
        // A failed catalogue read stays out of the menu's error, and it is not remembered as an
        // answer: the next call asks again.
        rig.run(rig.menu->loadItemTypes());
        QVERIFY(rig.menu->itemTypes().isEmpty());
        QCOMPARE(rig.menu->error(), MenuError::none);

        rig.server.on("GET", "/item-types",
                      FakeResponse::json(QJsonArray{QJsonObject{{"id", "pizza"}, {"icon", "pizza"}}}));
        // Without this, first() and the count below would also see the failed read.
        rig.server.clearLog();
        rig.run(rig.menu->loadItemTypes());
        QCOMPARE(rig.menu->itemTypes().size(), 1);
        // The client is signed in, yet this request carries no authorization header.
        QVERIFY(rig.server.requests().first().header("authorization").isEmpty());
        rig.run(rig.menu->loadItemTypes());
        // Still one request after two calls, so the second was served from what the first had
        // fetched.
        QCOMPARE(rig.server.count("GET", "/item-types"), 1);
    }

    void switchesReplaceTheItem()
    {
        Rig rig;
        rig.loaded();
        QCOMPARE(rig.run(rig.menu->setActive(rig.item("B1"), false)), true);
        QVERIFY(!rig.item("B1").active);
        QCOMPARE(rig.sent("POST", kActive.section('}', -1)).first().object(), (QJsonObject{{"active", false}}));

        QCOMPARE(rig.run(rig.menu->setSoldOut(rig.item("A1"), true, MenuListController::untilToday)), true);
        QVERIFY(rig.item("A1").soldOut);
        QCOMPARE(rig.run(rig.menu->setSoldOut(rig.item("A1"), false)), true);
        const QList<RecordedRequest> soldOut = rig.sent("POST", kSoldOut.section('}', -1));
        // "until" is sent only when a third argument is passed; the second switch, made without
        // one, sends the flag alone.
        QCOMPARE(soldOut[0].object(), (QJsonObject{{"soldOut", true}, {"until", "TODAY"}}));
        QCOMPARE(soldOut[1].object(), (QJsonObject{{"soldOut", false}}));
        QVERIFY(!rig.item("A1").soldOut);
        QVERIFY(rig.menu->busyIds().isEmpty());
    }

    // The 500 row expects generic here, where a failed load gives MenuError::load. An answer that
    // cannot be read as an item also counts as a refusal, even though its status is a success.
    void refusedSwitchLeavesTheItem_data()
    {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<MenuError>("error");
        QTest::newRow("403") << FakeResponse::error(403, "FORBIDDEN") << MenuError::forbidden;
        QTest::newRow("plan") << FakeResponse::error(403, "PLAN_FEATURE_LOCKED") << MenuError::planLocked;
        QTest::newRow("404") << FakeResponse::error(404, "NOT_FOUND") << MenuError::notFound;
        QTest::newRow("400") << FakeResponse::error(400, "BAD", "nope") << MenuError::invalid;
        QTest::newRow("500") << FakeResponse::error(500, "BOOM") << MenuError::generic;
        QTest::newRow("no answer") << FakeResponse::closeMidway() << MenuError::network;
        QTest::newRow("malformed answer") << FakeResponse::json(QJsonObject{{"id", 1}}) << MenuError::generic;
    }
    void refusedSwitchLeavesTheItem()
    {
        QFETCH(FakeResponse, answer);
        QFETCH(MenuError, error);
        Rig rig;
        rig.loaded();
        rig.server.on("POST", kActive, answer);
        const QList<MenuItem> before = rig.menu->items();
        QCOMPARE(rig.run(rig.menu->setActive(rig.item("A1"), false)), false);
        // Compares whole items and not just the active flag, so nothing from the refused answer
        // may reach the list.
        QCOMPARE(rig.menu->items(), before);
        QCOMPARE(rig.menu->error(), error);
        // A failure must release the item too, or it could not be switched again.
        QVERIFY(rig.menu->busyIds().isEmpty());
    }

    void overlappingSwitches()
    {
        Rig rig;
        rig.loaded();
        rig.server.holdAll("POST", kActive);
        auto first = start(rig.menu->setActive(rig.item("A1"), false));
        // Waits until the request has reached the server, so that A1 is surely in flight when the
        // next calls are made.
        QTRY_COMPARE(rig.server.pending().size(), 1);
        QVERIFY(rig.menu->busyIds().contains("A1"));
        // The same item again is refused at once; the sold-out switch shares the guard.
        QCOMPARE(rig.run(rig.menu->setActive(rig.item("A1"), true)), false);
        QCOMPARE(rig.run(rig.menu->setSoldOut(rig.item("A1"), true)), false);
        // Another item goes ahead, and the answers land in any order.
        auto second = start(rig.menu->setActive(rig.item("B1"), false));
        QTRY_COMPARE(rig.server.pending().size(), 2);
        // Index 1 is the request for B1, the second to arrive. It is answered first to show that
        // each answer lands on its own item and frees only that one.
        rig.server.pending()[1]->respond(switched(rig.server.pending()[1]->request()));
        VM_AWAIT(second);
        QVERIFY(rig.menu->busyIds().contains("A1"));
        rig.server.pending()[0]->respond(switched(rig.server.pending()[0]->request()));
        VM_AWAIT(first);
        QVERIFY(*first->value && *second->value);
        QVERIFY(!rig.item("A1").active && !rig.item("B1").active);
        // Two requests for three calls of setActive: the refused one never reached the server.
        QCOMPARE(rig.sent("POST", kActive.section('}', -1)).size(), 2);
    }

    void loadStartedBeforeASwitchKeepsTheSwitch()
    {
        Rig rig;
        rig.loaded();
        rig.server.holdAll("GET", kManage);
        auto loading = start(rig.menu->load());
        QTRY_COMPARE(rig.server.pending().size(), 1);
        QCOMPARE(rig.run(rig.menu->setActive(rig.item("A2"), false)), true);
        // The held load answers what the server had before the switch.
        rig.server.pending()[0]->respond(FakeResponse::json(QJsonArray{
            menuItemJson("A1", "A"), menuItemJson("B1", "B"), menuItemJson("A2", "A"), menuItemJson("C1", "C")}));
        VM_AWAIT(loading);
        // The late answer says A2 is active, but the switch was made after that load had started
        // and wins.
        QVERIFY(!rig.item("A2").active);
        // The old answer is merged rather than dropped: C1, which only the load knew, has been
        // added.
        QCOMPARE(rig.menu->items().size(), 4);
    }

    void olderLoadNeverOverwritesANewerOne()
    {
        Rig rig;
        rig.server.holdAll("GET", kManage);
        auto older = start(rig.menu->load());
        auto newer = start(rig.menu->load());
        QTRY_COMPARE(rig.server.pending().size(), 2);
        // The newer load is answered first, so the older answer arrives when it is already out of
        // date and must be ignored.
        rig.server.pending()[1]->respond(FakeResponse::json(QJsonArray{menuItemJson("new", "A")}));
        VM_AWAIT(newer);
        rig.server.pending()[0]->respond(FakeResponse::json(QJsonArray{menuItemJson("old", "A")}));
        VM_AWAIT(older);
        QCOMPARE(idsOf(rig.menu->items()), QStringList{"new"});
        QVERIFY(!rig.menu->loading());
    }

    void itemCreatedDuringALoadStays()
    {
        Rig rig;
        rig.loaded();
        rig.server.holdAll("GET", kManage);
        auto loading = start(rig.menu->load());
        QTRY_COMPARE(rig.server.pending().size(), 1);
        rig.server.on("POST", "/organizations/{id}/menu/items", FakeResponse::json(menuItemJson("N1", "B")));
        // No id means a new item, sent by POST. The inner optional is the error, so an empty one
        // means that the save succeeded.
        const auto created = rig.run(rig.menu->save(std::nullopt, QJsonObject{}));
        QVERIFY(created && !*created);
        // The held load answers what the server had before the item was created.
        rig.server.pending()[0]->respond(
            FakeResponse::json(QJsonArray{menuItemJson("A1", "A"), menuItemJson("B1", "B"), menuItemJson("A2", "A")}));
        VM_AWAIT(loading);
        // N1 is not in the late answer but is kept, at the end of the list and not next to B1,
        // which shares its category.
        QCOMPARE(idsOf(rig.menu->items()), (QStringList{"A1", "B1", "A2", "N1"}));
    }

    // Both orders of arrival have to end in the same state, so one test body serves the two rows.
    void newerLoadFailingKeepsTheOlderSuccess_data()
    {
        QTest::addColumn<bool>("olderFirst");
        QTest::newRow("older answers first") << true;
        QTest::newRow("newer answers first") << false;
    }
    void newerLoadFailingKeepsTheOlderSuccess()
    {
        QFETCH(bool, olderFirst);
        Rig rig;
        rig.server.holdAll("GET", kManage);
        auto older = start(rig.menu->load());
        auto newer = start(rig.menu->load());
        QTRY_COMPARE(rig.server.pending().size(), 2);
        const FakeResponse oldMenu = FakeResponse::json(QJsonArray{menuItemJson("old", "A")});
        if (olderFirst) {
            rig.server.pending()[0]->respond(oldMenu);
            VM_AWAIT(older);
        }
        // Index 1 is the newer load in both rows, because an answered request keeps its place in
        // pending().
        rig.server.pending()[1]->respond(FakeResponse::error(403, "FORBIDDEN"));
        VM_AWAIT(newer);
        if (!olderFirst) {
            rig.server.pending()[0]->respond(oldMenu);
            VM_AWAIT(older);
        }
        // The menu the older load read is shown, with the newer load's failure.
        QCOMPARE(idsOf(rig.menu->items()), QStringList{"old"});
        // Holds in both orders: an older success that arrives last fills the list but does not
        // clear the newer failure.
        QCOMPARE(rig.menu->error(), MenuError::forbidden);
        QVERIFY(!rig.menu->loading());
    }

    void movesWithinTheCategory()
    {
        Rig rig;
        rig.loaded();
        rig.server.holdAll("PUT", kOrder);
        // A step of -1 counts within the category. From A1, B1, A2 the group A is A1, A2; moving
        // A2 up makes it A2, A1, and B1 follows as the next group.
        auto moving = start(rig.menu->move(rig.item("A2"), -1));
        // Shown at once, grouped by category, before the platform answers.
        QCOMPARE(idsOf(rig.menu->items()), (QStringList{"A2", "A1", "B1"}));
        QVERIFY(rig.menu->reordering());
        QTRY_COMPARE(rig.server.pending().size(), 1);
        // The request carries the ids of the whole menu, not only those of the category that
        // changed.
        QCOMPARE(rig.server.pending()[0]->request().object(), (QJsonObject{{"itemIds", QJsonArray{"A2", "A1", "B1"}}}));
        // A second move waits for the first.
        QCOMPARE(rig.run(rig.menu->move(rig.item("A1"), 1)), false);
        rig.server.pending()[0]->respond(FakeResponse::json(QJsonObject{}));
        VM_AWAIT(moving);
        QVERIFY(*moving->value);
        QVERIFY(!rig.menu->reordering());
        QCOMPARE(idsOf(rig.menu->items()), (QStringList{"A2", "A1", "B1"}));
    }

    // A1 is already first in A and A2 last, B1 has no neighbour in B, and Z9 is not in the menu at
    // all.
    void movesOutOfTheCategorySendNothing_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("delta");
        QTest::newRow("first up") << "A1" << -1;
        QTest::newRow("last down") << "A2" << 1;
        QTest::newRow("only item") << "B1" << 1;
        QTest::newRow("unknown item") << "Z9" << -1;
    }
    void movesOutOfTheCategorySendNothing()
    {
        QFETCH(QString, id);
        QFETCH(int, delta);
        Rig rig;
        rig.loaded();
        // Built by hand because Rig::item cannot be used for Z9. The category is the first letter
        // of the id, so "A1" gives "A".
        MenuItem item;
        item.id = id;
        item.category = id.left(1);
        QCOMPARE(rig.run(rig.menu->move(item, delta)), false);
        QCOMPARE(rig.sent("PUT", kOrder.section('}', -1)).size(), 0);
        // The list is not even regrouped: B1 still stands between A1 and A2.
        QCOMPARE(idsOf(rig.menu->items()), (QStringList{"A1", "B1", "A2"}));
    }

    void refusedMoveRestoresTheOrderWithNewerItems()
    {
        Rig rig;
        rig.loaded();
        rig.server.holdAll("PUT", kOrder);
        auto moving = start(rig.menu->move(rig.item("A2"), -1));
        QTRY_COMPARE(rig.server.pending().size(), 1);
        // A switch answered while the reorder is on its way stays.
        QCOMPARE(rig.run(rig.menu->setActive(rig.item("B1"), false)), true);
        rig.server.pending()[0]->respond(FakeResponse::error(403, "FORBIDDEN"));
        VM_AWAIT(moving);
        QVERIFY(!*moving->value);
        // The refusal puts back the order from before the move, with B1 in the middle, but not the
        // old items: the check below finds B1 still switched off.
        QCOMPARE(idsOf(rig.menu->items()), (QStringList{"A1", "B1", "A2"}));
        QVERIFY(!rig.item("B1").active);
        QCOMPARE(rig.menu->error(), MenuError::forbidden);
        QVERIFY(!rig.menu->reordering());
    }

    // The server's message is kept for the 400 only. The 404 row sends "gone" and expects no
    // message.
    void saves_data()
    {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<MenuError>("error");
        QTest::addColumn<QString>("message");
        QTest::newRow("400 with message")
            << FakeResponse::error(400, "BAD", "price missing") << MenuError::invalid << "price missing";
        QTest::newRow("400 without message") << FakeResponse::error(400, "BAD") << MenuError::invalid << "";
        QTest::newRow("404") << FakeResponse::error(404, "GONE", "gone") << MenuError::notFound << "";
    }
    void saves()
    {
        QFETCH(FakeResponse, answer);
        QFETCH(MenuError, error);
        QFETCH(QString, message);
        Rig rig;
        rig.loaded();
        rig.server.on("PUT", "/organizations/{id}/menu/items/{item}", answer);
        // With an id the item is updated by PUT. The body is arbitrary, since the fake server
        // answers without looking at it.
        QCOMPARE(rig.run(rig.menu->save(QStringLiteral("A1"), QJsonObject{{"x", 1}})), std::optional<MenuError>(error));
        QCOMPARE(rig.menu->error(), error);
        QCOMPARE(rig.menu->errorMessage().value_or(QString()), message);
        // The line above cannot tell a missing message from an empty one. This one can: without a
        // text the message must be absent.
        QCOMPARE(rig.menu->errorMessage().has_value(), !message.isEmpty());

        // A created item is appended.
        rig.server.on("POST", "/organizations/{id}/menu/items", FakeResponse::json(menuItemJson("N1", "B")));
        const auto created = rig.run(rig.menu->save(std::nullopt, QJsonObject{}));
        QVERIFY(created && !*created);
        // The successful save also clears the error left by the refused one.
        QCOMPARE(rig.menu->error(), MenuError::none);
        QCOMPARE(idsOf(rig.menu->items()).last(), QStringLiteral("N1"));
    }

    void uploadsAPhoto()
    {
        Rig rig;
        rig.server.on("POST", "/organizations/{id}/images", FakeResponse::error(400, "TOO_MANY_IMAGES"));
        const auto refused = rig.run(rig.menu->uploadItemImage({"a.png", "png"}));
        // The task finished, but without a URL. The reason is kept in imageError, separate from
        // the menu's own error.
        QVERIFY(refused && !*refused);
        QCOMPARE(rig.menu->imageError(), ImageError::tooMany);
        rig.server.on("POST", "/organizations/{id}/images",
                      FakeResponse::json(QJsonObject{{"id", "img"}, {"url", "/uploads/img.webp"}}));
        // The first star opens the optional from run, the second the URL inside it.
        QCOMPARE(**rig.run(rig.menu->uploadItemImage({"a.png", "png"})), QStringLiteral("/uploads/img.webp"));
        QCOMPARE(rig.menu->imageError(), ImageError::none);
        QVERIFY(!rig.menu->uploading());
        QCOMPARE(rig.sent("POST", "/images").last().query.queryItemValue("kind"), QStringLiteral("ITEM"));
    }

    // A refusal without a message leaves the French prefix with its trailing space, and
    // forgetError brings the text back to empty.
    void errorTexts()
    {
        Rig rig;
        rig.loaded();
        rig.server.on("PUT", "/organizations/{id}/menu/items/{item}", FakeResponse::error(400, "BAD"));
        rig.run(rig.menu->save(QStringLiteral("A1"), {}));
        // The prefix stands alone without a message.
        QCOMPARE(menuErrorText(u"fr", *rig.menu), QStringLiteral("Le serveur a refusé ce plat : "));
        rig.menu->forgetError();
        QCOMPARE(menuErrorText(u"en", *rig.menu), QString());
    }

    void disposedControllerStaysSilent()
    {
        Rig rig;
        QSignalSpy changed(rig.menu.get(), &MenuListController::changed);
        // After dispose a load may still be started and waited for, but it must not emit changed.
        rig.menu->dispose();
        rig.run(rig.menu->load());
        QCOMPARE(changed.count(), 0);
        // Destroyed while a request is on its way: the answer touches nothing.
        rig.server.holdAll("GET", kManage);
        auto loading = start(rig.menu->load());
        QTRY_COMPARE(rig.server.pending().size(), 1);
        // Destroys the controller while its load is suspended. The task must still run to its end
        // once the answer comes, or the wait below would fail. The pointer is empty from here on.
        rig.menu.reset();
        rig.server.pending()[0]->respond(FakeResponse::json(QJsonArray{}));
        VM_AWAIT(loading);
    }
};

// Runs the tests with a QCoreApplication, so there is an event loop but no display is needed. The
// .moc include below is required because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(MenuListControllerTest)
#include "menu_list_controller_test.moc"
