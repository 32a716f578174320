#include "tests/support/api_outcome.h"
#include "tests/support/async_test.h"
#include "tests/support/platform_rig.h"
#include "velmora_restaurant/menu/data/menu_api.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;
using namespace std::chrono_literals;

namespace {

// An id that would end a path segment unless encoded.
const QString kMenuRestaurant = QStringLiteral("rest 7?x");

// How many size and option names the menu gave.
QCoro::Task<QString> publicMenuSummary(MenuApi* api)
{
    auto task = api->menu(kMenuRestaurant);
    const MenuLookup menu = co_await std::move(task);
    co_return QStringLiteral("menu %1 sizes %2 options").arg(menu.sizes().size()).arg(menu.options().size());
}

struct PublicMenuRig : PlatformRig
{
    MenuApi api{client};

    PublicMenuRig() : PlatformRig(ApiClient::Timing{300ms, 300ms, {30ms, 30ms}}) { signIn(Tokens{"A1", "R1"}); }

    QString run() { return endOf(publicMenuSummary(&api)); }
};

} // namespace

// The public menu, as customers see it, which names the sizes and options of order lines.
class PublicMenuTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void askedWithoutTheToken()
    {
        PublicMenuRig rig;
        rig.server.on(
            "GET", "/organizations/{id}/menu",
            FakeResponse::json(QJsonObject{
                {"items", QJsonArray{QJsonObject{
                              {"id", "i"},
                              {"sizes", QJsonArray{QJsonObject{{"id", "s"}, {"name", "Grand"}}}},
                              {"optionGroups",
                               QJsonArray{QJsonObject{{"options", QJsonArray{QJsonObject{{"id", "o1"}},
                                                                             QJsonObject{{"id", "o2"}}}}}}}}}}}));
        QCOMPARE(rig.run(), "menu 1 sizes 2 options");
        const QList<RecordedRequest> sent = rig.server.requests();
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].method, QByteArray("GET"));
        QCOMPARE(sent[0].path, "/organizations/" + kMenuRestaurant + "/menu");
        QCOMPARE(sent[0].header("Authorization"), QByteArray());
    }

    // An object is a menu, even an empty one; anything else is a format error. A refusal reaches
    // the caller as the client's ApiException.
    void answers_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("expected");
        QTest::newRow("menu a list") << 200 << QByteArray("[]") << "format";
        QTest::newRow("menu empty object") << 200 << QByteArray("{}") << "menu 0 sizes 0 options";
        QTest::newRow("menu 404") << 404 << QByteArray() << "ApiException 404 NOT_FOUND";
    }
    void answers()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(QString, expected);
        PublicMenuRig rig;
        rig.server.on("GET", "/organizations/{id}/menu",
                      status == 200 ? FakeResponse::raw(200, answer, "application/json")
                                    : FakeResponse::error(status, "NOT_FOUND", "no"));
        QCOMPARE(rig.run(), expected);
        QCOMPARE(rig.server.requests().size(), 1);
    }
};

QTEST_GUILESS_MAIN(PublicMenuTest)
#include "public_menu_test.moc"
