// Ids placed into a path must reach the platform as one segment of that path, whatever they hold.
#include "tests/support/async_test.h"
#include "tests/support/fake_platform.h"
#include "tests/support/memory_backend.h"
#include "velmora_foundation/core/api/api_client.h"
#include "velmora_foundation/core/api/organization_path.h"
#include "velmora_foundation/core/json/json_read_error.h"
#include "velmora_foundation/core/storage/persistent_token_store.h"

using namespace velmora;
using namespace velmora::test;

namespace {

// The path is built inside the call, as the API classes do.
QCoro::Task<> beat(ApiClient& client, QString organizationId)
{
    auto call = client.postJson(organizationPath(organizationId, u"heartbeat"));
    co_await std::move(call);
}

} // namespace

class PathSegmentTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void idsStayInTheirSegment_data()
    {
        QTest::addColumn<QString>("id");
        // The path the server receives; empty when the id is refused and nothing is sent.
        QTest::addColumn<QByteArray>("sent");
        QTest::newRow("plain") << "org_12-a.b~c" << QByteArray("/v1/organizations/org_12-a.b~c/heartbeat");
        // Left as they are, the slash would start a new segment, and the question mark and hash
        // would end the path.
        QTest::newRow("slash and query") << "a/b?c#d" << QByteArray("/v1/organizations/a%2Fb%3Fc%23d/heartbeat");
        QTest::newRow("space and percent") << "a b%" << QByteArray("/v1/organizations/a%20b%25/heartbeat");
        // The percent sign is itself encoded, so decoding once gives back the text %2E%2E and not
        // two dots.
        QTest::newRow("encoded dots stay text") << "%2E%2E" << QByteArray("/v1/organizations/%252E%252E/heartbeat");
        QTest::newRow("three dots") << "..." << QByteArray("/v1/organizations/.../heartbeat");
        // Four letters of two UTF-8 bytes each make eight escapes.
        QTest::newRow("arabic") << QString::fromUtf8("مطعم")
                                << QByteArray("/v1/organizations/%D9%85%D8%B7%D8%B9%D9%85/heartbeat");
        // A lone dot or two dots mean "here" and "one level up" in a URL path, even when written
        // as %2E, so encoding cannot keep them as plain ids and they are refused.
        QTest::newRow("dot") << "." << QByteArray();
        QTest::newRow("dot dot") << ".." << QByteArray();
    }
    void idsStayInTheirSegment()
    {
        QFETCH(QString, id);
        QFETCH(QByteArray, sent);
        FakePlatform server;
        server.on("*", "/organizations/{id}/heartbeat", FakeResponse::json(QJsonObject{}));
        PersistentTokenStore store{std::make_shared<MemoryBackend>()};
        ApiClient client(server.baseUrl(), store);
        auto call = start(beat(client, id));
        VM_AWAIT(call);
        if (sent.isEmpty()) {
            QVERIFY(call->errorAs<JsonReadError>());
            // The refusal has to come before anything is sent.
            QCOMPARE(server.requests().size(), 0);
            return;
        }
        QVERIFY(!call->failed());
        QCOMPARE(server.requests().size(), 1);
        // The raw path shows the escapes as sent, and the decoded parameter below shows that the
        // server gets the original id back.
        QCOMPARE(server.requests().first().encodedPath, sent);
        QCOMPARE(server.requests().first().params.value("id"), id);
    }
};

QTEST_GUILESS_MAIN(PathSegmentTest)
#include "path_segment_test.moc"
