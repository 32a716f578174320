#include "velmora_foundation/core/api/api_client.h"

#include "velmora_foundation/core/api/form_query.h"
#include "velmora_foundation/core/json/json_answer.h"
#include "velmora_foundation/core/platform/freed_memory.h"

#include <QFuture>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkRequest>
#include <QPointer>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QThreadPool>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>
#include <qcoro/qcorotimer.h>

#include <exception>

#include <algorithm>
#include <cmath>
#include <utility>

namespace velmora {

namespace {

using std::chrono::milliseconds;

const QByteArray kGet = "GET";
const QByteArray kPost = "POST";
const QByteArray kPut = "PUT";
const QByteArray kPatch = "PATCH";
const QByteArray kDelete = "DELETE";
const QString kNetwork = QStringLiteral("NETWORK");
const QString kRefreshUnavailable = QStringLiteral("REFRESH_UNAVAILABLE");

QString withoutTrailingSlashes(QString url)
{
    static const QRegularExpression trailing(QStringLiteral("/+$"));
    url.remove(trailing);
    return url;
}

// Standard compact JSON; non-ASCII characters stay as they are (UTF-8).
QByteArray jsonText(const QJsonValue& value)
{
    if (value.isObject())
        return QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
    if (value.isArray())
        return QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
    // QJsonDocument holds only objects and arrays: write a bare value inside one and unwrap it.
    const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return wrapped.mid(1, wrapped.size() - 2);
}

bool isAbsent(const QJsonValue& value)
{
    return value.isUndefined() || value.isNull();
}

// The text form of a JSON value, as a feature name.
QString textForm(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double: {
        const double number = value.toDouble();
        if (std::trunc(number) == number && std::abs(number) < 1e15)
            return QString::number(static_cast<qint64>(number));
        return QString::number(number);
    }
    case QJsonValue::Object:
    case QJsonValue::Array:
        return QString::fromUtf8(jsonText(value));
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        break;
    }
    return {};
}

// A header value may not break out of its quotes or its line.
QByteArray quotedHeaderText(const QString& text)
{
    QByteArray bytes = text.toUtf8();
    bytes.replace("\r\n", "%0D%0A").replace('\r', "%0D").replace('\n', "%0A").replace('"', "%22");
    return '"' + bytes + '"';
}

bool isGatewayFailure(int status)
{
    return status == 502 || status == 503 || status == 504;
}

bool isSuccess(int status)
{
    return status >= 200 && status <= 299;
}

} // namespace

ApiClient::ApiClient(const QString& baseUrl, TokenStore& tokenStore, QObject* parent)
    : ApiClient(baseUrl, tokenStore, Timing{}, parent)
{
}

ApiClient::ApiClient(const QString& baseUrl, TokenStore& tokenStore, Timing timing, QObject* parent)
    : QObject(parent), m_baseUrl{withoutTrailingSlashes(baseUrl)}, m_tokenStore{tokenStore},
      m_timing{std::move(timing)}, m_exchanges{new HttpExchanges(this)}, m_reader{new QThreadPool(this)}
{
    // One long answer is read at a time: the reading of another waits rather than be built beside it.
    m_reader->setMaxThreadCount(1);
    // TLS errors are never ignored: no handler for sslErrors, so such a reply fails. A redirect is
    // never followed, even to the same host: the bearer token must not travel wherever an answer
    // points, and a redirect answer fails the call like an error answer.
}

ApiClient::~ApiClient()
{
    // Requests still in flight end now, as network failures, so that nothing waits for an answer
    // forever (the program is closing). Their coroutines see `m_closing` and stop there.
    m_closing = true;
    // Every waiter resumes right here: every caller has its network failure before the client goes.
    m_exchanges->abortAll();
}

bool ApiClient::gone(const QPointer<ApiClient>& self)
{
    return !self || self->m_closing;
}

// ---- verbs ----

QCoro::Task<QJsonValue> ApiClient::getJson(QString path, Query query, bool auth)
{
    auto exchange = sendWithRefresh(kGet, withFormQuery(path, FormQuery(query.keyValueBegin(), query.keyValueEnd())),
                                    std::nullopt, auth);
    Answer answer = co_await std::move(exchange);
    auto reading = decode(std::move(answer));
    co_return co_await std::move(reading);
}

QCoro::Task<QJsonObject> ApiClient::postJson(QString path, std::optional<QJsonValue> body, bool auth)
{
    auto exchange = sendWithRefresh(kPost, path, std::move(body), auth);
    Answer answer = co_await std::move(exchange);
    auto reading = decode(std::move(answer));
    co_return requireObject(co_await std::move(reading), path);
}

QCoro::Task<QJsonObject> ApiClient::putJson(QString path, QJsonObject body)
{
    auto exchange = sendWithRefresh(kPut, path, QJsonValue(body), true);
    Answer answer = co_await std::move(exchange);
    auto reading = decode(std::move(answer));
    co_return requireObject(co_await std::move(reading), path);
}

QCoro::Task<QJsonObject> ApiClient::patchJson(QString path, QJsonObject body)
{
    auto exchange = sendWithRefresh(kPatch, path, QJsonValue(body), true);
    Answer answer = co_await std::move(exchange);
    auto reading = decode(std::move(answer));
    co_return requireObject(co_await std::move(reading), path);
}

QCoro::Task<> ApiClient::deleteNoContent(QString path)
{
    auto exchange = sendWithRefresh(kDelete, path, std::nullopt, true);
    Answer answer = co_await std::move(exchange);
    auto reading = decode(std::move(answer));
    co_await std::move(reading);
}

QCoro::Task<> ApiClient::postNoContent(QString path, std::optional<QJsonValue> body)
{
    auto exchange = sendWithRefresh(kPost, path, std::move(body), true);
    Answer answer = co_await std::move(exchange);
    auto reading = decode(std::move(answer));
    co_await std::move(reading);
}

QCoro::Task<QByteArray> ApiClient::getBytes(QString path, Query query)
{
    auto exchange = sendWithRefresh(kGet, withFormQuery(path, FormQuery(query.keyValueBegin(), query.keyValueEnd())),
                                    std::nullopt, true);
    Answer answer = co_await std::move(exchange);
    auto checking = successful(std::move(answer));
    Answer success = co_await std::move(checking);
    co_return takeBody(success);
}

QCoro::Task<QJsonObject> ApiClient::uploadFile(QString path, QByteArray bytes, QString filename, FormQuery fields)
{
    QPointer<ApiClient> self(this);
    auto first = sendUpload(path, bytes, filename, fields);
    Answer answer = co_await std::move(first);
    if (answer.status == 401 && !gone(self)) {
        auto refreshing = refresh();
        const RefreshResult result = co_await std::move(refreshing);
        if (gone(self))
            throw ApiException(0, kNetwork);
        if (result == RefreshResult::unavailable)
            throw ApiException(0, kRefreshUnavailable);
        if (result == RefreshResult::ok) {
            auto again = sendUpload(path, bytes, filename, fields);
            answer = co_await std::move(again);
        }
    }
    if (gone(self))
        throw ApiException(0, kNetwork);
    auto reading = decode(std::move(answer));
    co_return requireObject(co_await std::move(reading), path);
}

// ---- requests ----

QNetworkRequest ApiClient::jsonRequest(const QString& path, bool hasBody, bool auth) const
{
    QNetworkRequest request(QUrl(m_baseUrl + path));
    request.setRawHeader("Accept", "application/json");
    if (hasBody)
        request.setRawHeader("Content-Type", "application/json; charset=utf-8");
    if (auth) {
        if (const auto tokens = m_tokenStore.tokens())
            request.setRawHeader("Authorization", "Bearer " + tokens->access.toUtf8());
    }
    return request;
}

QNetworkRequest ApiClient::uploadRequest(const QString& path) const
{
    QNetworkRequest request(QUrl(m_baseUrl + path));
    request.setRawHeader("Accept", "application/json");
    if (const auto tokens = m_tokenStore.tokens())
        request.setRawHeader("Authorization", "Bearer " + tokens->access.toUtf8());
    return request;
}

HttpExchange ApiClient::uploadExchange(QNetworkRequest request, const QByteArray& bytes, const QString& filename,
                                       const FormQuery& fields)
{
    const QByteArray boundary = "velmora-" + QByteArray::number(QRandomGenerator::system()->generate64(), 16) +
                                QByteArray::number(QRandomGenerator::system()->generate64(), 16);
    QByteArray form;
    const auto part = [&](const QByteArray& disposition, const QByteArray& contentType, const QByteArray& content) {
        form += "--" + boundary + "\r\nContent-Disposition: form-data; " + disposition + "\r\n";
        if (!contentType.isEmpty())
            form += "Content-Type: " + contentType + "\r\n";
        form += "\r\n" + content + "\r\n";
    };
    for (const auto& [name, value] : fields)
        part("name=" + quotedHeaderText(name), {}, value.toUtf8());
    part("name=\"file\"; filename=" + quotedHeaderText(filename), "application/octet-stream", bytes);
    form += "--" + boundary + "--\r\n";

    request.setRawHeader("Content-Type", "multipart/form-data; boundary=" + boundary);
    HttpExchange exchange;
    exchange.request = std::move(request);
    exchange.method = kPost;
    exchange.body = std::move(form);
    exchange.upload = true;
    exchange.maxAnswerBytes = maxAnswerBytes;
    return exchange;
}

QCoro::Task<ApiClient::Answer> ApiClient::send(QByteArray method, QString path, std::optional<QJsonValue> body,
                                               bool auth)
{
    QPointer<ApiClient> self(this);
    // Headers once per call: a retry carries the same token.
    HttpExchange request;
    request.request = jsonRequest(path, body.has_value(), auth);
    request.method = method;
    // Every method but GET goes out with a body that can be sent only once (empty when none).
    if (body)
        request.body = jsonText(*body);
    request.timeout = m_timing.requestTimeout;
    request.maxAnswerBytes = maxAnswerBytes;
    // Only reads are repeated: a repeated write could act twice.
    const QList<milliseconds> delays = method == kGet ? m_timing.readRetryDelays : QList<milliseconds>{};

    for (qsizetype attempt = 0;; ++attempt) {
        auto exchange = m_exchanges->send(request);
        const std::optional<Answer> answer = co_await std::move(exchange);
        if (gone(self))
            throw ApiException(0, kNetwork);
        giveBackAfter(answer);
        const bool retry = attempt < delays.size() && (!answer || isGatewayFailure(answer->status));
        if (!retry) {
            if (!answer)
                throw ApiException(0, kNetwork);
            co_return *answer;
        }
        auto wait = QCoro::sleepFor(delays[attempt]);
        co_await std::move(wait);
        if (gone(self))
            throw ApiException(0, kNetwork);
    }
}

QCoro::Task<ApiClient::Answer> ApiClient::sendWithRefresh(QByteArray method, QString path,
                                                          std::optional<QJsonValue> body, bool auth)
{
    QPointer<ApiClient> self(this);
    auto first = send(method, path, body, auth);
    const Answer answer = co_await std::move(first);
    if (answer.status != 401 || !auth || gone(self))
        co_return answer;

    auto refreshing = refresh();
    const RefreshResult result = co_await std::move(refreshing);
    if (gone(self))
        throw ApiException(0, kNetwork);
    switch (result) {
    case RefreshResult::ok: {
        // New headers, so the new access token; this answer is final whatever its status.
        auto again = send(method, path, body, auth);
        co_return co_await std::move(again);
    }
    case RefreshResult::expired:
        co_return answer;
    case RefreshResult::unavailable:
        break;
    }
    throw ApiException(0, kRefreshUnavailable);
}

QCoro::Task<ApiClient::Answer> ApiClient::sendUpload(QString path, QByteArray bytes, QString filename, FormQuery fields)
{
    QPointer<ApiClient> self(this);
    HttpExchange upload = uploadExchange(uploadRequest(path), bytes, filename, fields);
    upload.timeout = m_timing.uploadTimeout;
    auto exchange = m_exchanges->send(std::move(upload));
    const std::optional<Answer> answer = co_await std::move(exchange);
    if (gone(self) || !answer)
        throw ApiException(0, kNetwork);
    giveBackAfter(answer);
    co_return *answer;
}

QCoro::Task<std::optional<QJsonValue>> ApiClient::readJson(QByteArray body)
{
    const qint64 size = body.size();
    const bool isLong = size > readInPlaceBytes;
    QPointer<ApiClient> self(this);
    auto reading = readOff(std::move(body), &parseJsonAnswer);
    std::optional<QJsonValue> value = co_await std::move(reading);
    if (isLong && self && value)
        self->releaseOff(*value, size);
    co_return value;
}

QCoro::Task<> ApiClient::runOnReader(std::function<void()> work, qint64 bytes)
{
    // The work is moved into the reading thread's task, its only owner, so that what it holds is
    // let go there once it has run.
    auto guarded = [work = std::move(work)]() -> std::exception_ptr {
        try {
            work();
        } catch (...) {
            return std::current_exception();
        }
        return nullptr;
    };
    QFuture<std::exception_ptr> running = QtConcurrent::run(m_reader, std::move(guarded));
    co_await running;
    const std::exception_ptr failure = running.takeResult();
    // glibc keeps what a long answer's reading freed (130 MB after one answer of 15 MB) for later
    // allocations: it is given back once the caller is done with the result.
    FreedMemory::giveBackSoon(bytes);
    if (failure)
        std::rethrow_exception(failure);
}

void ApiClient::releaseOnReader(std::shared_ptr<const void> kept, qint64 bytes)
{
    // Freeing the hundreds of thousands of values of a long reading takes tens of milliseconds
    // (70 ms for 15 MB), which the window must not wait for. Callers make their records of a
    // reading as soon as they have it, so by the next turn of the event loop this copy is usually
    // the last one, and it is let go on the reading thread: never while a reading is built there,
    // which would slow both.
    QMetaObject::invokeMethod(
        this,
        [this, kept = std::move(kept)]() mutable {
            // Ahead of readings still waiting, so that fewer are held at once.
            m_reader->start([last = std::move(kept)]() mutable { last.reset(); }, 1);
        },
        Qt::QueuedConnection);
    FreedMemory::giveBackSoon(bytes);
}

void ApiClient::giveBackAfter(const std::optional<Answer>& answer)
{
    if (answer)
        FreedMemory::giveBackSoon(answer->tooLarge ? maxAnswerBytes : answer->body.size());
}

// ---- token refresh ----

QCoro::Task<RefreshResult> ApiClient::refresh()
{
    if (!m_refreshing) {
        auto running = SharedOperation<RefreshResult>::start(runRefresh());
        // A refresh that completed at once has already left nothing to share.
        if (!running.isFinished())
            m_refreshing = running;
        auto wait = running.wait();
        co_return co_await std::move(wait);
    }
    auto wait = m_refreshing->wait();
    co_return co_await std::move(wait);
}

QCoro::Task<RefreshResult> ApiClient::runRefresh()
{
    QPointer<ApiClient> self(this);
    RefreshResult result = RefreshResult::unavailable;
    try {
        auto refreshing = doRefresh();
        result = co_await std::move(refreshing);
    } catch (...) {
        if (self)
            m_refreshing.reset();
        throw;
    }
    // Done, whatever the outcome: a 401 from now on starts a new refresh.
    if (self)
        m_refreshing.reset();
    co_return result;
}

QCoro::Task<RefreshResult> ApiClient::doRefresh()
{
    QPointer<ApiClient> self(this);
    // Another writer (sign-in, staff switch) may have stored newer tokens.
    auto reload = m_tokenStore.reload();
    co_await std::move(reload);
    if (gone(self))
        co_return RefreshResult::unavailable;
    const std::optional<Tokens> tokens = m_tokenStore.tokens();
    if (!tokens) {
        if (onSessionExpired)
            onSessionExpired();
        co_return RefreshResult::expired;
    }

    Answer answer;
    try {
        auto exchange =
            send(kPost, QStringLiteral("/auth/refresh"), QJsonObject{{"refreshToken", tokens->refresh}}, false);
        answer = co_await std::move(exchange);
    } catch (const ApiException&) {
        co_return RefreshResult::unavailable;
    }
    if (gone(self))
        co_return RefreshResult::unavailable;

    if (answer.status == 200) {
        auto reading = readJson(std::move(answer.body));
        const std::optional<QJsonValue> json = co_await std::move(reading);
        if (gone(self))
            co_return RefreshResult::unavailable;
        if (!json || !json->isObject())
            co_return RefreshResult::unavailable;
        const QJsonObject object = json->toObject();
        const QJsonValue access = object.value("accessToken");
        const QJsonValue refresh = object.value("refreshToken");
        if (!access.isString() || !refresh.isString())
            co_return RefreshResult::unavailable;
        // The stored profile stays.
        m_tokenStore.write(Tokens{access.toString(), refresh.toString()});
        co_return RefreshResult::ok;
    }
    if (answer.status == 400 || answer.status == 401 || answer.status == 403) {
        m_tokenStore.write(std::nullopt);
        if (onSessionExpired)
            onSessionExpired();
        co_return RefreshResult::expired;
    }
    co_return RefreshResult::unavailable;
}

// ---- answers ----

QCoro::Task<QJsonValue> ApiClient::decode(Answer answer)
{
    auto checking = successful(std::move(answer));
    Answer success = co_await std::move(checking);
    const int status = success.status;
    QByteArray body = takeBody(success);
    if (status == 204 || body.isEmpty())
        co_return QJsonObject{};
    auto reading = readJson(std::move(body));
    const std::optional<QJsonValue> value = co_await std::move(reading);
    if (!value)
        throw ApiFormatError(
            QStringLiteral("the platform answered %1 with a body that is not JSON").arg(status).toStdString());
    co_return *value;
}

QByteArray ApiClient::takeBody(Answer& answer)
{
    if (answer.tooLarge)
        throw AnswerTooLargeError(QStringLiteral("the platform answered %1 with a body longer than %2 bytes, cut off")
                                      .arg(answer.status)
                                      .arg(maxAnswerBytes)
                                      .toStdString());
    return std::exchange(answer.body, {});
}

QCoro::Task<ApiClient::Answer> ApiClient::successful(Answer answer)
{
    if (isSuccess(answer.status))
        co_return std::move(answer);
    QPointer<ApiClient> self(this);
    const int status = answer.status;
    const QString path = answer.path;
    QString code = QStringLiteral("HTTP_%1").arg(status);
    QString message;
    std::optional<QJsonObject> details;

    auto reading = readJson(std::move(answer.body));
    const std::optional<QJsonValue> body = co_await std::move(reading);
    // Members are taken in order; the first one that is missing its shape ends the reading, and
    // what was taken before it stands.
    [&] {
        if (!body || !body->isObject())
            return;
        const QJsonValue error = body->toObject().value("error");
        if (!error.isObject())
            return;
        const QJsonObject fields = error.toObject();
        const QJsonValue codeValue = fields.value("code");
        if (codeValue.isString())
            code = codeValue.toString();
        else if (!isAbsent(codeValue))
            return;
        const QJsonValue messageValue = fields.value("message");
        if (messageValue.isString())
            message = messageValue.toString();
        else if (!isAbsent(messageValue))
            return;
        const QJsonValue detailsValue = fields.value("details");
        if (detailsValue.isObject())
            details = detailsValue.toObject();
    }();

    if (status == 401 && code.startsWith(QLatin1String("HTTP_")))
        code = QStringLiteral("UNAUTHORIZED");
    // The client follows no redirect (see the constructor): the call fails with it.
    if (status >= 300 && status <= 399 && message.isEmpty())
        message = QStringLiteral("redirect not followed");
    if (code == QLatin1String("PLAN_FEATURE_LOCKED") && self && self->onPlanLocked)
        self->onPlanLocked(details ? textForm(details->value("feature")) : QString(), path);
    throw ApiException(status, code, message, details);
}

} // namespace velmora
