// The stand-in refuses what a role may not do, as the platform does, so that the cashier's, the
// waiter's and the kitchen's screens can be tried with the demo accounts.
#include "tests/support/standin_rig.h"
#include "tools/standin/standin.h"
#include "tools/standin/standin_roles.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QtTest>

using namespace velmora::standin;

namespace {

const QString kRolesBahdja = QStringLiteral("/organizations/org_dar_el_bahdja");

// One decoded reply. A JSON body is either an object or an array, so at most one of object and
// list has content; a body that is not JSON leaves both empty.
struct RoleAnswer
{
    int status = 0;
    QJsonObject object;
    QJsonArray list;
    // Missing keys read as empty values all the way down, so a reply without an error gives an
    // empty text.
    QString errorCode() const { return object.value("error").toObject().value("code").toString(); }
};

// Waits for the reply, decodes it and takes charge of deleting it, so a caller must not use the
// pointer afterwards.
RoleAnswer finishRoleReply(QNetworkReply* reply)
{
    QSignalSpy done(reply, &QNetworkReply::finished);
    // A reply that has already finished will not signal again, and waiting for it would use up the
    // full ten seconds.
    if (!reply->isFinished())
        done.wait(10000);
    const QJsonDocument body = QJsonDocument::fromJson(reply->readAll());
    // When no HTTP answer came the status attribute is missing and reads as 0, which matches none
    // of the statuses the tests compare with.
    RoleAnswer answer{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), body.object(), body.array()};
    // Deletion is left to the event loop, the way Qt asks for a network reply to be released.
    reply->deleteLater();
    return answer;
}

} // namespace

// Signs in with a staff phone, takes the token from the answer and sends raw requests with it. Raw
// requests are used instead of the program's clients so that any role can try any path. The tables
// below pair a role with a method and a path, and the slots after them check the status.
class StandinRolesTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Standin> m_standin;
    QNetworkAccessManager m_nam;

    // The body is sent even when it is empty, as {}, also with a GET. Without a token no
    // Authorization header is set, which is what signing in needs.
    RoleAnswer send(const QByteArray& method, const QString& path, const QJsonObject& body = {},
                    const QString& token = {})
    {
        QNetworkRequest r(QUrl(m_standin->baseUrl() + path));
        r.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        if (!token.isEmpty())
            r.setRawHeader("Authorization", "Bearer " + token.toLatin1());
        return finishRoleReply(m_nam.sendCustomRequest(r, method, QJsonDocument(body).toJson(QJsonDocument::Compact)));
    }
    // Gives an empty text when sign-in is refused, because the answer then has no access token.
    QString signIn(const QString& phone)
    {
        return send("POST", "/auth/partner-code", {{"phone", phone}, {"code", "246810"}})
            .object.value("accessToken")
            .toString();
    }

private Q_SLOTS:
    // Runs before each data row too, so a PUT that one row is allowed to make cannot change what
    // another row sees.
    void init() { m_standin = std::make_unique<Standin>(0, nullptr, velmora::test::kTestPinIterations); }
    void cleanup() { m_standin.reset(); }

    // Each staff account belongs to the Algiers restaurant with its role.
    void staffAccountsHaveTheirRoles_data()
    {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("role");
        QTest::newRow("cashier") << "+213770100200"
                                 << "CASHIER";
        QTest::newRow("waiter") << "+213770100300"
                                << "WAITER";
        QTest::newRow("kitchen") << "+213770100400"
                                 << "KITCHEN";
    }
    void staffAccountsHaveTheirRoles()
    {
        // Each name and type must match a column added in the _data slot, or Qt Test stops the
        // program.
        QFETCH(QString, phone);
        QFETCH(QString, role);
        const QString token = signIn(phone);
        QVERIFY(!token.isEmpty());
        // The request is built in a lambda called on the spot, since the header has to be set on a
        // named object first. Unlike send(), this is a plain GET with no body.
        const RoleAnswer mine = finishRoleReply(m_nam.get([&] {
            QNetworkRequest r(QUrl(m_standin->baseUrl() + "/organizations/mine"));
            r.setRawHeader("Authorization", "Bearer " + token.toLatin1());
            return r;
        }()));
        QCOMPARE(mine.status, 200);
        // Exactly one restaurant with exactly one role: a second entry in either list would give
        // the account more than it should have.
        QCOMPARE(mine.list.size(), 1);
        QCOMPARE(mine.list[0]["id"].toString(), QStringLiteral("org_dar_el_bahdja"));
        QCOMPARE(mine.list[0]["myRoles"].toArray(), QJsonArray{role});
    }

    void rolesAreRefusedWhatTheyMayNotDo_data()
    {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        // True means the answer must be 403; false means any answer other than 403 will do.
        QTest::addColumn<bool>("refused");
        const QString cashier = "+213770100200", waiter = "+213770100300", kitchen = "+213770100400",
                      owner = "+213555123456";
        // This row and the next ask for the same report as two roles, so it is the role that makes
        // the difference and not the path.
        QTest::newRow("cashier reads the Z report")
            << cashier << QByteArray("GET") << kRolesBahdja + "/pos/z-report" << true;
        QTest::newRow("owner reads the Z report")
            << owner << QByteArray("GET") << kRolesBahdja + "/pos/z-report" << false;
        QTest::newRow("cashier opens the counter")
            << cashier << QByteArray("GET") << kRolesBahdja + "/pos/menu" << false;
        QTest::newRow("waiter opens the counter") << waiter << QByteArray("GET") << kRolesBahdja + "/pos/menu" << true;
        // Reading and changing are separate rights: on this same path the kitchen may GET, but its
        // PUT in the next row is refused.
        QTest::newRow("kitchen reads its settings")
            << kitchen << QByteArray("GET") << kRolesBahdja + "/kitchen/settings" << false;
        QTest::newRow("kitchen changes its settings")
            << kitchen << QByteArray("PUT") << kRolesBahdja + "/kitchen/settings" << true;
        QTest::newRow("cashier changes the kitchen settings")
            << cashier << QByteArray("PUT") << kRolesBahdja + "/kitchen/settings" << true;
        QTest::newRow("waiter reads the kitchen")
            << waiter << QByteArray("GET") << kRolesBahdja + "/kitchen/tickets" << false;
        QTest::newRow("waiter edits the menu") << waiter << QByteArray("PUT") << kRolesBahdja + "/menu/order" << true;
        QTest::newRow("cashier edits the menu")
            << cashier << QByteArray("PUT") << kRolesBahdja + "/menu/order" << false;
        QTest::newRow("waiter reads the stock") << waiter << QByteArray("GET") << kRolesBahdja + "/inventory" << true;
        QTest::newRow("kitchen reads the stock")
            << kitchen << QByteArray("GET") << kRolesBahdja + "/inventory" << false;
        // The waiter may not manage the tables but may read the board of their orders, two rows
        // further down. Both concern tables, so the right cannot be told from the subject alone.
        QTest::newRow("waiter manages the tables")
            << waiter << QByteArray("GET") << kRolesBahdja + "/dine-in/tables" << true;
        QTest::newRow("waiter reads the table board")
            << waiter << QByteArray("GET") << kRolesBahdja + "/table-orders/board" << false;
        QTest::newRow("kitchen pauses the shop")
            << kitchen << QByteArray("PUT") << kRolesBahdja + "/operations/pause" << true;
        QTest::newRow("kitchen reads the account")
            << kitchen << QByteArray("GET") << kRolesBahdja + "/account-statement" << true;
    }
    void rolesAreRefusedWhatTheyMayNotDo()
    {
        QFETCH(QString, phone);
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(bool, refused);
        // The body is empty, so a permitted PUT may still be turned down for its content. That is
        // why the allowed rows check just that the status is not 403.
        const RoleAnswer answer = send(method, path, {}, signIn(phone));
        if (refused) {
            QCOMPARE(answer.status, 403);
            QCOMPARE(answer.errorCode(), QStringLiteral("FORBIDDEN"));
        } else {
            // On failure the refusal's own message is printed, which tells which rule stopped a
            // role that should have passed.
            QVERIFY2(answer.status != 403,
                     qPrintable(answer.object.value("error").toObject().value("message").toString()));
        }
    }

    // A restaurant that is not the caller's: the delivery settings say so.
    void deliverySettingsCheckMembership()
    {
        // The same cashier and the same kind of path are used twice, so the two statuses differ by
        // membership alone: the account belongs to the Algiers restaurant and not to the one in
        // Oran.
        const QString cashier = signIn("+213770100200");
        QCOMPARE(send("GET", "/organizations/org_saveurs_oran/delivery-settings", {}, cashier).status, 403);
        QCOMPARE(send("GET", kRolesBahdja + "/delivery-settings", {}, cashier).status, 200);
    }
};

QTEST_GUILESS_MAIN(StandinRolesTest)
#include "standin_roles_test.moc"
