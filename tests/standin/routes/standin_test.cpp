// The stand-in that ./dev run starts must answer like the platform: these checks keep its error
// body, its sessions (also across its restarts) and its pictures honest as it grows.
#include "tests/support/standin_rig.h"
#include "tools/standin/standin.h"

#include <QBuffer>
#include <QHttpMultiPart>
#include <QImage>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora::standin;

namespace {

// Copies the status and body out of a reply, so an Answer stays usable after finish has handed the
// reply over for deletion.
struct Answer
{
    // Stays 0 when the reply carries no HTTP status, for example when the connection was refused,
    // so a comparison with a real status then fails.
    int status = 0;
    QByteArray body;
    // A body that is not a JSON object parses to an empty object. errorCode then gives an empty
    // string instead of failing.
    QJsonObject object() const { return QJsonDocument::fromJson(body).object(); }
    // Reads the nested code: {"error":{"code":"NOT_FOUND"}} gives NOT_FOUND.
    QString errorCode() const { return object().value("error").toObject().value("code").toString(); }
};

// Turns the asynchronous reply into a plain return value by running the event loop until it
// finishes or ten seconds pass. It takes over the reply, so callers must not touch the pointer
// afterwards.
Answer finish(QNetworkReply* reply)
{
    // The spy is connected before isFinished is asked, so a finish cannot slip between the check
    // and the wait.
    QSignalSpy done(reply, &QNetworkReply::finished);
    if (!reply->isFinished())
        done.wait(10000);
    Answer a{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll()};
    // Deletion waits for the event loop, because a reply may still be delivering its signals.
    // Whatever is parented to the reply goes with it.
    reply->deleteLater();
    return a;
}

} // namespace

class StandinTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Standin> m_standin;
    QNetworkAccessManager m_nam;

    QNetworkRequest request(const QString& path, const QString& token = {}) const
    {
        QNetworkRequest r(QUrl(m_standin->baseUrl() + path));
        r.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        if (!token.isEmpty())
            r.setRawHeader("Authorization", "Bearer " + token.toLatin1());
        return r;
    }
    Answer post(const QString& path, const QJsonObject& body, const QString& token = {})
    {
        return finish(m_nam.post(request(path, token), QJsonDocument(body).toJson(QJsonDocument::Compact)));
    }

private Q_SLOTS:
    // Qt Test runs init before each test function, so every test starts with a Standin of its own.
    void init() { m_standin = std::make_unique<Standin>(0, nullptr, velmora::test::kTestPinIterations); }
    void cleanup() { m_standin.reset(); }

    void unknownPathsAndRefreshAnswerWithTheErrorBody()
    {
        QVERIFY(m_standin->isListening());
        const Answer missing = finish(m_nam.get(request("/no/such/thing")));
        QCOMPARE(missing.status, 404);
        QCOMPARE(missing.errorCode(), QStringLiteral("NOT_FOUND"));
        const Answer refresh = post("/auth/refresh", {{"refreshToken", "made-up"}});
        QCOMPARE(refresh.status, 401);
        QVERIFY(!refresh.errorCode().isEmpty());
    }

    // Trades the refresh token for a new one, then offers the old one again: the second exchange
    // must be refused although the first succeeded.
    void staffCodeSessionRotatesOnRefresh()
    {
        const Answer session = post("/auth/partner-code", {{"phone", "+213555123456"}, {"code", "246810"}});
        QCOMPARE(session.status, 200);
        const QString refreshToken = session.object().value("refreshToken").toString();
        QVERIFY(!refreshToken.isEmpty());
        const Answer first = post("/auth/refresh", {{"refreshToken", refreshToken}});
        QCOMPARE(first.status, 200);
        QVERIFY(first.object().value("refreshToken").toString() != refreshToken);
        // A refresh token is good once.
        QCOMPARE(post("/auth/refresh", {{"refreshToken", refreshToken}}).status, 401);
    }

    // ./dev run starts the stand-in anew each time: a session kept in its file signs in again after
    // the restart, in a file its user alone may read; one signed out does not, nor one of an
    // account the new run does not know.
    void sessionsOutliveARestart()
    {
        // QTemporaryDir makes only the folder itself, so the state directory inside it does not
        // exist yet when the file is named.
        QTemporaryDir folder;
        const QString file = folder.filePath("state/sessions.json");
        QCOMPARE(m_standin->keepSessionsIn(file), 0);
        const auto signIn = [this](const QString& phone) {
            return post("/auth/partner-code", {{"phone", phone}, {"code", "246810"}}).object();
        };
        // Three sessions meet three fates: kept is left alone, left is logged out, and renewed is
        // exchanged once, which spends it.
        const QString kept = signIn("+213555123456").value("refreshToken").toString();
        const QJsonObject left = signIn("+213770100200");
        QCOMPARE(post("/auth/logout", {}, left.value("accessToken").toString()).status, 204);
        const QString renewed = signIn("+213770100300").value("refreshToken").toString();
        QCOMPARE(post("/auth/refresh", {{"refreshToken", renewed}}).status, 200);
        QVERIFY(!kept.isEmpty() && !renewed.isEmpty());
        const QFileDevice::Permissions others =
            QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
        // Checked apart from the mask below, since a missing file has no permissions at all and
        // would pass that check.
        QVERIFY(QFile::permissions(file).testFlag(QFileDevice::ReadOwner));
        QCOMPARE(QFile::permissions(file) & others, QFileDevice::Permissions{});
        QFile stored(file);
        QVERIFY(stored.open(QIODevice::ReadOnly));
        QJsonObject content = QJsonDocument::fromJson(stored.readAll()).object();
        stored.close();
        QJsonObject tokens = content.value("refreshTokens").toObject();
        QCOMPARE(tokens.value(kept).toString(), QStringLiteral("u-owner"));
        QVERIFY(!tokens.contains(left.value("refreshToken").toString()) && !tokens.contains(renewed));
        // A session of an account made during this run.
        tokens.insert("sr-of-a-new-account", "u-made-in-an-earlier-run");
        // tokens is a copy, so it has to be put back for the added entry to reach the file.
        content.insert("refreshTokens", tokens);
        QVERIFY(stored.open(QIODevice::WriteOnly | QIODevice::Truncate));
        stored.write(QJsonDocument(content).toJson());
        stored.close();

        m_standin = std::make_unique<Standin>(0, nullptr, velmora::test::kTestPinIterations);
        // The file holds three tokens: kept, the one given in exchange for renewed, and the one
        // added above. The last belongs to an unknown account and is not counted, which leaves 2.
        QCOMPARE(m_standin->keepSessionsIn(file), 2);
        const Answer again = post("/auth/refresh", {{"refreshToken", kept}});
        QCOMPARE(again.status, 200);
        // Using the new access token shows that the restored session really works, beyond the
        // refresh being accepted.
        QCOMPARE(finish(m_nam.get(request("/me", again.object().value("accessToken").toString()))).status, 200);
        QCOMPARE(post("/auth/refresh", {{"refreshToken", left.value("refreshToken").toString()}}).status, 401);
        QCOMPARE(post("/auth/refresh", {{"refreshToken", "sr-of-a-new-account"}}).status, 401);
    }

    void uploadedPicturesAreServedBack()
    {
        const QString token = post("/auth/partner-code", {{"phone", "+213555123456"}, {"code", "246810"}})
                                  .object()
                                  .value("accessToken")
                                  .toString();
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");

        // The defaults describe an upload that should succeed, so each check below changes just
        // the one argument it is about.
        auto upload = [&](const QString& bearer, const QString& org = QStringLiteral("org_dar_el_bahdja"),
                          const QString& kind = QStringLiteral("COVER")) {
            auto* multi = new QHttpMultiPart(QHttpMultiPart::FormDataType);
            QHttpPart part;
            part.setHeader(QNetworkRequest::ContentDispositionHeader, R"(form-data; name="file"; filename="a.png")");
            part.setBody(png);
            multi->append(part);
            // Does not use request(), whose JSON content type would be wrong here: Qt sets the
            // multipart type and its boundary itself.
            QNetworkRequest r(QUrl(m_standin->baseUrl() + "/organizations/" + org + "/images?kind=" + kind));
            if (!bearer.isEmpty())
                r.setRawHeader("Authorization", "Bearer " + bearer.toLatin1());
            QNetworkReply* reply = m_nam.post(r, multi);
            // The parts must live until they are sent, so the reply owns them and they are deleted
            // together.
            multi->setParent(reply);
            return finish(reply);
        };
        QCOMPARE(upload(QString()).status, 401);
        const Answer stored = upload(token);
        QCOMPARE(stored.status, 201);
        const QString url = stored.object().value("url").toString();
        QVERIFY(url.startsWith("/v1/media/"));
        // The url is a path from the root, so it is joined to host and port alone. No token is
        // sent: pictures are served without a session.
        const Answer served = finish(m_nam.get(
            QNetworkRequest(QUrl("http://127.0.0.1:" + QString::number(QUrl(m_standin->baseUrl()).port()) + url))));
        QCOMPARE(served.status, 200);
        QCOMPARE(served.body, png);

        // Only a member uploads, only pictures of a known kind, and only so many of a kind.
        QCOMPARE(upload(token, QStringLiteral("org_1")).status, 403);
        const Answer unknownKind = upload(token, QStringLiteral("org_dar_el_bahdja"), QStringLiteral("MENU"));
        QCOMPARE(unknownKind.status, 400);
        // One COVER is already stored, so counting starts at 1. With a limit of 3 the loop would
        // upload two more, and the next one is refused. The refused uploads above must not have
        // counted.
        for (int uploaded = 1; uploaded < StandinImages::maxPerKind; ++uploaded)
            QCOMPARE(upload(token).status, 201);
        QCOMPARE(upload(token).errorCode(), QStringLiteral("TOO_MANY_IMAGES"));
        // The full COVER kind leaves room for an ITEM of the same restaurant, so the limit is
        // counted per kind.
        QCOMPARE(upload(token, QStringLiteral("org_dar_el_bahdja"), QStringLiteral("ITEM")).status, 201);
    }
};

// QImage works without a GUI application, so the core application made here is enough for the
// picture test.
QTEST_GUILESS_MAIN(StandinTest)
#include "standin_test.moc"
