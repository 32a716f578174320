#pragma once

#include <QAbstractHttpServer>
#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMetaType>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QUrlQuery>

#include <functional>
#include <memory>
#include <utility>

class QTcpSocket;

namespace velmora::test {

// One request as the server received it. Paths are relative to the server's base path.
struct RecordedRequest
{
    QByteArray method;
    QString path;
    // The whole path as it came, still percent-encoded.
    QByteArray encodedPath;
    QUrlQuery query;
    QHash<QByteArray, QByteArray> headers; // names in lower case
    QByteArray body;
    QHash<QString, QString> params; // values of "{name}" segments of the matching route

    QByteArray header(const QByteArray& name) const { return headers.value(name.toLower()); }
    QJsonValue json() const;
    QJsonObject object() const { return json().toObject(); }
};

struct FakeResponse
{
    enum class Kind {
        Answer,      // a normal HTTP answer
        Hold,        // never answer (until the client gives up)
        CloseMidway, // send part of the status line, then close the connection
        Stream,      // a long answer: `body` sent `repeat` times, written as the connection takes it
    };
    Kind kind = Kind::Answer;
    int status = 200;
    QByteArray body;
    QByteArray contentType = "application/json";
    int delayMs = 0; // answer after this delay
    // Further headers, in order.
    QList<std::pair<QByteArray, QByteArray>> headers;
    // Stream: how many times `body` is sent, and whether the length is declared (else the answer
    // ends when the server closes the connection).
    qint64 repeat = 1;
    bool declareLength = true;

    static FakeResponse json(int status, const QJsonValue& value);
    static FakeResponse json(const QJsonValue& value) { return json(200, value); }
    static FakeResponse raw(int status, const QByteArray& body, const QByteArray& contentType = "text/plain");
    static FakeResponse empty(int status) { return raw(status, {}); }
    // The platform's error body {"error": {"code", "message", "details"}}.
    static FakeResponse error(int status, const QString& code, const QString& message = {},
                              const QJsonObject& details = {});
    // A redirect to `location` (an absolute URL or a path).
    static FakeResponse redirect(int status, const QByteArray& location);
    static FakeResponse hold()
    {
        FakeResponse r;
        r.kind = Kind::Hold;
        return r;
    }
    // An answer of `piece` repeated `repeat` times, never held whole in the server's memory.
    static FakeResponse stream(int status, const QByteArray& piece, qint64 repeat, bool declareLength)
    {
        FakeResponse r = raw(status, piece, "application/json");
        r.kind = Kind::Stream;
        r.repeat = repeat;
        r.declareLength = declareLength;
        return r;
    }
    static FakeResponse closeMidway()
    {
        FakeResponse r;
        r.kind = Kind::CloseMidway;
        return r;
    }
    FakeResponse after(int ms) const
    {
        FakeResponse copy = *this;
        copy.delayMs = ms;
        return copy;
    }
};

// A request held by the server until the test answers it.
class PendingReply
{
public:
    const RecordedRequest& request() const { return m_request; }
    bool isOpen() const;
    void respond(const FakeResponse& response);

private:
    friend class FakePlatform;
    friend class PendingReplyAccess;
    RecordedRequest m_request;
    QPointer<QTcpSocket> m_socket;
};

// An HTTP server on 127.0.0.1 that plays the platform: routes with canned or computed answers,
// answers held back for the test to release, and a log of every request. It runs on the event
// loop of the code under test. The local stand-in of the platform is built on it too.
class FakePlatform : public QAbstractHttpServer
{
    Q_OBJECT
public:
    // Writes an answer on a connection (also used for held requests). The bytes of a streamed
    // answer that leave for the client are added to `streamed` when given.
    static void write(QTcpSocket* socket, const FakeResponse& response, std::shared_ptr<qint64> streamed = {});

    using Handler = std::function<FakeResponse(const RecordedRequest&)>;

    // Listens on 127.0.0.1 (or another loopback address, such as 127.0.0.2 to stand for another
    // host); port 0 takes a free one.
    explicit FakePlatform(QObject* parent = nullptr, quint16 port = 0, const QString& basePath = "/v1",
                          const QHostAddress& address = QHostAddress(QHostAddress::LocalHost));
    ~FakePlatform() override;

    bool isListening() const { return m_port != 0; }
    quint16 port() const { return m_port; }
    // "http://127.0.0.1:PORT/v1" (with its own address): the API base URL for the code under test.
    QString baseUrl() const;

    // Routes: the method ("GET", "POST", ... or "*") and a path relative to the base path whose
    // segments may be "{name}" placeholders. A later route for the same method and path replaces
    // the earlier one.
    void on(const QByteArray& method, const QString& path, const FakeResponse& response);
    void on(const QByteArray& method, const QString& path, Handler handler);
    // Successive answers; the last one repeats.
    void onSequence(const QByteArray& method, const QString& path, QList<FakeResponse> responses);
    // Requests to this route are held until the test answers them through pending().
    void holdAll(const QByteArray& method, const QString& path);
    QList<std::shared_ptr<PendingReply>> pending() const;

    QList<RecordedRequest> requests() const { return m_log; }
    QList<RecordedRequest> requests(const QByteArray& method, const QString& path) const;
    int count(const QByteArray& method, const QString& path) const { return requests(method, path).size(); }
    // The bytes of streamed answers (FakeResponse::stream) that have left for the client so far.
    qint64 streamedBytes() const { return *m_streamed; }
    void clearLog() { m_log.clear(); }
    // "METHOD /path" of each request that no route answered (each had a 404), in order.
    const QStringList& unrouted() const { return m_unrouted; }

    // Print one line per request on standard output (the stand-in's console).
    void setConsoleLog(bool on) { m_consoleLog = on; }

Q_SIGNALS:
    void requestReceived(const velmora::test::RecordedRequest& request);

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;
    // Takes a request as received (logged, matched, answered); the stand-in checks or holds it
    // back here first.
    virtual void handle(RecordedRequest request, QTcpSocket* socket);
    // Whether the request lies below the base path (its `path` is then relative to it).
    bool insideApi(const RecordedRequest& request) const;

private:
    struct Route
    {
        QByteArray method;
        QStringList segments;
        Handler handler;
        bool hold = false;
    };
    // `path` is still percent-encoded.
    const Route* match(const QByteArray& method, const QString& path, QHash<QString, QString>* params) const;
    void answer(QTcpSocket* socket, const FakeResponse& response);

    quint16 m_port = 0;
    QString m_basePath;
    QString m_host;
    QList<Route> m_routes;
    QList<RecordedRequest> m_log;
    QStringList m_unrouted;
    QList<std::shared_ptr<PendingReply>> m_pending;
    bool m_consoleLog = false;
    std::shared_ptr<qint64> m_streamed = std::make_shared<qint64>(0);
};

} // namespace velmora::test

Q_DECLARE_METATYPE(velmora::test::FakeResponse)
