/*
 * Turns each HTTP request into a record, logs it, looks for a route and writes the answer onto the
 * socket by hand. Control runs from handleRequest through handle and match to the route's handler,
 * then through answer, which applies any delay, to write, which produces the bytes. Held requests
 * leave that path: they wait as PendingReply objects until respond calls write directly. Long
 * answers are passed to a BodyStream that lives on the socket and feeds it piece by piece, adding
 * what has left to a counter shared with the server.
 */
#include "tests/support/fake_platform.h"

#include <QHttpServerRequest>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTcpSocket>
#include <QTextStream>
#include <QTimer>

#include <cstdio>

namespace velmora::test {

namespace {

// A status not listed still gets a phrase, "Status", so any number can be used in a canned answer.
QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 201:
        return "Created";
    case 204:
        return "No Content";
    case 302:
        return "Found";
    case 307:
        return "Temporary Redirect";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 409:
        return "Conflict";
    case 422:
        return "Unprocessable Entity";
    case 429:
        return "Too Many Requests";
    case 500:
        return "Internal Server Error";
    case 502:
        return "Bad Gateway";
    case 503:
        return "Service Unavailable";
    case 504:
        return "Gateway Timeout";
    default:
        return "Status";
    }
}

// A method outside the list is recorded as "OTHER", which a "*" route still matches.
QByteArray methodName(QHttpServerRequest::Method method)
{
    switch (method) {
    case QHttpServerRequest::Method::Get:
        return "GET";
    case QHttpServerRequest::Method::Put:
        return "PUT";
    case QHttpServerRequest::Method::Delete:
        return "DELETE";
    case QHttpServerRequest::Method::Post:
        return "POST";
    case QHttpServerRequest::Method::Head:
        return "HEAD";
    case QHttpServerRequest::Method::Options:
        return "OPTIONS";
    case QHttpServerRequest::Method::Patch:
        return "PATCH";
    default:
        return "OTHER";
    }
}

// Writes the pieces of a streamed answer as the connection drains, so that what has left for the
// client is what the client took; ends with the connection when the length was not declared.
class BodyStream : public QObject
{
public:
    // The socket is the parent, so a stream cut short by a lost connection is deleted with it. The
    // first pieces are queued here; later ones follow as bytesWritten reports progress.
    BodyStream(QTcpSocket* socket, const FakeResponse& response, std::shared_ptr<qint64> streamed)
        : QObject(socket), m_socket(socket), m_piece(response.body), m_left(response.repeat),
          m_closeAtEnd(!response.declareLength), m_streamed(std::move(streamed))
    {
        connect(socket, &QTcpSocket::bytesWritten, this, &BodyStream::written);
        topUp();
    }

private:
    // What the server keeps queued: enough to keep the connection busy, far less than the answer.
    static constexpr qint64 kQueued = 256 * 1024;

    void written(qint64 bytes)
    {
        if (m_streamed)
            *m_streamed += bytes;
        topUp();
    }
    // Queues whole pieces while less than kQueued is waiting, so the queue can pass the limit by
    // less than one piece: with pieces of 100 KiB it stops at 300 KiB. The stream is finished only
    // when no piece is left and the socket has also sent all it had queued.
    void topUp()
    {
        while (m_left > 0 && m_socket->state() == QAbstractSocket::ConnectedState &&
               m_socket->bytesToWrite() < kQueued) {
            m_socket->write(m_piece);
            --m_left;
        }
        if (m_left == 0 && m_socket->bytesToWrite() == 0) {
            if (m_closeAtEnd)
                m_socket->disconnectFromHost();
            // The connection may carry further answers: they are not this stream's.
            deleteLater();
            // deleteLater takes effect only later; -1 keeps a topUp in between from ending the
            // stream a second time.
            m_left = -1;
        }
    }

    QTcpSocket* m_socket;
    QByteArray m_piece;
    qint64 m_left;
    bool m_closeAtEnd;
    std::shared_ptr<qint64> m_streamed;
};

} // namespace

// An empty or malformed body gives Undefined, and object() then gives an empty object.
QJsonValue RecordedRequest::json() const
{
    const QJsonDocument doc = QJsonDocument::fromJson(body);
    if (doc.isObject())
        return doc.object();
    if (doc.isArray())
        return doc.array();
    return QJsonValue(QJsonValue::Undefined);
}

FakeResponse FakeResponse::json(int status, const QJsonValue& value)
{
    FakeResponse r;
    r.status = status;
    if (value.isObject())
        r.body = QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
    else if (value.isArray())
        r.body = QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
    else {
        // A bare JSON value: wrap and strip the array brackets.
        QByteArray text = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
        r.body = text.mid(1, text.size() - 2);
    }
    return r;
}

FakeResponse FakeResponse::raw(int status, const QByteArray& body, const QByteArray& contentType)
{
    FakeResponse r;
    r.status = status;
    r.body = body;
    r.contentType = contentType;
    return r;
}

// The "details" key is left out when there are none, rather than sent as an empty object.
FakeResponse FakeResponse::error(int status, const QString& code, const QString& message, const QJsonObject& details)
{
    QJsonObject error{{"code", code}, {"message", message}};
    if (!details.isEmpty())
        error.insert("details", details);
    return json(status, QJsonObject{{"error", error}});
}

FakeResponse FakeResponse::redirect(int status, const QByteArray& location)
{
    FakeResponse r = empty(status);
    r.headers.append({"Location", location});
    return r;
}

// The QPointer turns null once the socket is deleted, so this can be asked at any time after the
// client has gone.
bool PendingReply::isOpen() const
{
    return m_socket && m_socket->state() == QAbstractSocket::ConnectedState;
}

FakePlatform::FakePlatform(QObject* parent, quint16 port, const QString& basePath, const QHostAddress& address)
    : QAbstractHttpServer(parent), m_basePath(basePath), m_host(address.toString())
{
    // The port is the one really taken, also when 0 was asked for; a failed listen gives 0, which
    // isListening reads as false.
    m_port = listen(address, port);
}

FakePlatform::~FakePlatform() = default;

QString FakePlatform::baseUrl() const
{
    return QStringLiteral("http://%1:%2%3").arg(m_host).arg(m_port).arg(m_basePath);
}

void FakePlatform::on(const QByteArray& method, const QString& path, const FakeResponse& response)
{
    on(method, path, Handler([response](const RecordedRequest&) { return response; }));
}

// Routes are compared by their segments, so "/orders" and "/orders/" are the same one. Placeholder
// names count: "/orders/{id}" does not replace "/orders/{key}", but being later it is tried first.
void FakePlatform::on(const QByteArray& method, const QString& path, Handler handler)
{
    const QStringList segments = path.split('/', Qt::SkipEmptyParts);
    m_routes.removeIf([&](const Route& r) { return r.method == method && r.segments == segments; });
    m_routes.append(Route{method, segments, std::move(handler), false});
}

// The list must hold at least one answer. With A and B, the first request gets A and every later
// one B. The queue is shared through a pointer so that copies of the handler go on from the same
// place.
void FakePlatform::onSequence(const QByteArray& method, const QString& path, QList<FakeResponse> responses)
{
    auto queue = std::make_shared<QList<FakeResponse>>(std::move(responses));
    on(method, path,
       Handler([queue](const RecordedRequest&) { return queue->size() > 1 ? queue->takeFirst() : queue->first(); }));
}

void FakePlatform::holdAll(const QByteArray& method, const QString& path)
{
    on(method, path, FakeResponse::hold());
    // Relies on `on` having appended the new route at the end. The flag makes handle keep the
    // request without calling the handler.
    m_routes.last().hold = true;
}

// Only replies whose connection is still open are given. An answered one stays among them while
// its connection lasts.
QList<std::shared_ptr<PendingReply>> FakePlatform::pending() const
{
    QList<std::shared_ptr<PendingReply>> open;
    for (const auto& p : m_pending) {
        if (p->isOpen())
            open.append(p);
    }
    return open;
}

QList<RecordedRequest> FakePlatform::requests(const QByteArray& method, const QString& path) const
{
    QList<RecordedRequest> found;
    for (const auto& r : m_log) {
        if (r.method == method && r.path == path)
            found.append(r);
    }
    return found;
}

// Searches from the newest route back, so a later route wins over an earlier one that also fits.
// Segment counts must be equal, and `params` is written only on a full match. "/orders/a%2Fb" fits
// "/orders/{id}" with id "a/b". The pointer returned leads into m_routes and holds only until the
// routes change.
const FakePlatform::Route* FakePlatform::match(const QByteArray& method, const QString& path,
                                               QHash<QString, QString>* params) const
{
    // Split before decoding, so an encoded "/" stays inside its segment.
    QStringList segments = path.split('/', Qt::SkipEmptyParts);
    for (QString& segment : segments)
        segment = QUrl::fromPercentEncoding(segment.toUtf8());
    for (auto it = m_routes.crbegin(); it != m_routes.crend(); ++it) {
        if ((it->method != method && it->method != "*") || it->segments.size() != segments.size())
            continue;
        QHash<QString, QString> found;
        bool ok = true;
        for (qsizetype i = 0; i < segments.size() && ok; ++i) {
            const QString& pattern = it->segments[i];
            if (pattern.startsWith('{') && pattern.endsWith('}'))
                found.insert(pattern.mid(1, pattern.size() - 2), segments[i]);
            else
                ok = pattern == segments[i];
        }
        if (ok) {
            *params = found;
            return &*it;
        }
    }
    return nullptr;
}

bool FakePlatform::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket)
{
    RecordedRequest rec;
    rec.method = methodName(request.method());
    rec.encodedPath = request.url().path(QUrl::FullyEncoded).toUtf8();
    QString path = request.url().path();
    // insideApi reads encodedPath, which must be set by now. With the base "/v1", "/v1/orders"
    // becomes "/orders" and "/v1" alone becomes "/"; a path outside the base stays whole.
    if (insideApi(rec))
        path = path.mid(m_basePath.size());
    if (path.isEmpty())
        path = QStringLiteral("/");
    rec.path = path;
    rec.query = QUrlQuery(request.url());
    for (const auto& [name, value] : request.headers())
        rec.headers.insert(name.toLower(), value);
    rec.body = request.body();
    handle(std::move(rec), socket);
    return true;
}

bool FakePlatform::insideApi(const RecordedRequest& request) const
{
    const QByteArray base = m_basePath.toUtf8();
    // The added slash keeps "/v10/orders" from counting as below "/v1".
    return base.isEmpty() || request.encodedPath == base || request.encodedPath.startsWith(base + '/');
}

void FakePlatform::handle(RecordedRequest rec, QTcpSocket* socket)
{
    const bool api = insideApi(rec);
    const QString fullPath = api ? m_basePath + rec.path : rec.path;
    // Matching comes before logging so that the logged copy already has its params. A request
    // outside the base path is not matched at all and ends in the 404 below.
    const Route* route =
        api ? match(rec.method, QString::fromUtf8(rec.encodedPath.mid(m_basePath.size())), &rec.params) : nullptr;
    m_log.append(rec);
    if (m_consoleLog) {
        QTextStream out(stdout);
        out << rec.method << ' ' << fullPath;
        if (!rec.query.isEmpty())
            out << '?' << rec.query.toString(QUrl::FullyDecoded);
        out << Qt::endl;
    }
    Q_EMIT requestReceived(rec);

    if (!route) {
        m_unrouted.append(QString::fromLatin1(rec.method) + QLatin1Char(' ') + fullPath);
        answer(socket, FakeResponse::error(
                           404, "NOT_FOUND",
                           QStringLiteral("No route for %1 %2").arg(QString::fromLatin1(rec.method), fullPath)));
        return;
    }
    if (route->hold) {
        auto pendingReply = std::make_shared<PendingReply>();
        pendingReply->m_request = rec;
        pendingReply->m_socket = socket;
        m_pending.append(pendingReply);
        return;
    }
    answer(socket, route->handler(rec));
}

void FakePlatform::missingHandler(const QHttpServerRequest&, QTcpSocket* socket)
{
    write(socket, FakeResponse::error(404, "NOT_FOUND"));
}

// Goes straight to write, so a delay in `response` is not applied and streamed bytes are not
// counted. Does nothing once the connection is closed.
void PendingReply::respond(const FakeResponse& response)
{
    if (isOpen())
        FakePlatform::write(m_socket, response);
}

void FakePlatform::answer(QTcpSocket* socket, const FakeResponse& response)
{
    if (response.delayMs > 0) {
        // The client may hang up during the delay; the guard then is null and nothing is written.
        // With `this` as context, the timer's call is also dropped when the server is destroyed.
        QPointer<QTcpSocket> guard(socket);
        FakeResponse now = response;
        now.delayMs = 0;
        QTimer::singleShot(response.delayMs, this, [guard, now, streamed = m_streamed] {
            if (guard)
                write(guard, now, streamed);
        });
        return;
    }
    write(socket, response, m_streamed);
}

void FakePlatform::write(QTcpSocket* socket, const FakeResponse& response, std::shared_ptr<qint64> streamed)
{
    switch (response.kind) {
    case FakeResponse::Kind::Hold:
        return;
    case FakeResponse::Kind::CloseMidway:
        // Breaks off inside the status code; the flush pushes these bytes towards the client
        // before the connection is closed.
        socket->write("HTTP/1.1 20");
        socket->flush();
        socket->disconnectFromHost();
        return;
    case FakeResponse::Kind::Answer:
    case FakeResponse::Kind::Stream:
        break;
    }
    const bool streaming = response.kind == FakeResponse::Kind::Stream;
    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reasonPhrase(response.status) + "\r\n";
    if (!response.body.isEmpty() || response.status != 204)
        head += "Content-Type: " + response.contentType + "\r\n";
    for (const auto& [name, value] : response.headers)
        head += name + ": " + value + "\r\n";
    // A stream declares its total: a piece of 1000 bytes sent 5 times gives 5000. Without a
    // declared length only the close marks the end of the body, hence "Connection: close" below.
    if (!streaming)
        head += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    else if (response.declareLength)
        head += "Content-Length: " + QByteArray::number(response.body.size() * response.repeat) + "\r\n";
    if (streaming && !response.declareLength)
        head += "Connection: close\r\n\r\n";
    else
        head += "Connection: keep-alive\r\n\r\n";
    if (!streaming) {
        socket->write(head + response.body);
        return;
    }
    socket->write(head);
    // Not a leak: the stream belongs to the socket and deletes itself when it is done.
    new BodyStream(socket, response, std::move(streamed));
}

} // namespace velmora::test
