#pragma once

#include "velmora_foundation/core/api/api_exception.h"
#include "velmora_foundation/core/api/form_query.h"
#include "velmora_foundation/core/api/http_exchanges.h"
#include "velmora_foundation/core/storage/token_store.h"
#include "velmora_foundation/core/tasks/shared_operation.h"

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

class QNetworkRequest;
class QThreadPool;

namespace velmora {

// The outcome of one token refresh.
enum class RefreshResult {
    ok,          // new tokens were stored; the failed request may be sent again
    expired,     // the session is over; it has been cleared where the server refused it
    unavailable, // the refresh failed for now; the stored session stays
};

// The one HTTP client of the platform's JSON API. Paths are relative to the base URL. Adds the
// bearer token of the stored session, bounds every exchange in time, retries reads on transient
// failures, shares one token refresh among all calls that meet a 401, and turns every failure into
// an ApiException. It never logs: callers decide what a failure means. Tokens never leave the
// Authorization header and the refresh body.
class ApiClient : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(ApiClient)

public:
    using Query = QMap<QString, QString>;

    // The longest answer the client takes, in bytes. The longest real ones are a whole menu (a few
    // hundred items with their translations, sizes and options: a couple of MB at most) and a page
    // of 100 orders (a few hundred kB); the bound leaves room many times over for the largest
    // restaurant, while a broken or hostile server can neither fill the memory nor keep the
    // program reading. Beyond it the transfer is cut off as soon as its declared length or what
    // has come passes the bound, and the call fails: a successful answer with
    // AnswerTooLargeError, an error answer with its status and no body.
    static constexpr qint64 maxAnswerBytes = 16 * 1024 * 1024;

    // Time bounds. The defaults are the production values; tests shorten them.
    struct Timing
    {
        // One attempt of a JSON request: sending, waiting and reading the whole answer.
        std::chrono::milliseconds requestTimeout{std::chrono::seconds(20)};
        // One multipart upload.
        std::chrono::milliseconds uploadTimeout{std::chrono::seconds(60)};
        // The waits before the second and the third attempt of a GET.
        QList<std::chrono::milliseconds> readRetryDelays{std::chrono::milliseconds(400), std::chrono::seconds(1)};
    };

    // `tokenStore` must outlive the client. Trailing "/" of `baseUrl` are removed.
    ApiClient(const QString& baseUrl, TokenStore& tokenStore, QObject* parent = nullptr);
    ApiClient(const QString& baseUrl, TokenStore& tokenStore, Timing timing, QObject* parent = nullptr);
    ~ApiClient() override;

    const QString& baseUrl() const { return m_baseUrl; }
    const Timing& timing() const { return m_timing; }

    // Set once after construction. Called when the session is over: no stored tokens before a
    // refresh, or the server refused the refresh token.
    std::function<void()> onSessionExpired;
    // Set once after construction. Called with the locked feature's name (or the empty text) and
    // the refused call's path, encoded as sent ("/v1/organizations/r%2F1/reports/sales"), when the
    // server answers "PLAN_FEATURE_LOCKED", before the call fails.
    std::function<void(const QString& feature, const QString& path)> onPlanLocked;

    // GET; the query (HTML-form encoded, a space as "+") is appended when not empty. Any JSON value.
    QCoro::Task<QJsonValue> getJson(QString path, Query query = {}, bool auth = true);
    // POST with an optional JSON body; the answer must be a JSON object (204 or empty gives {}).
    QCoro::Task<QJsonObject> postJson(QString path, std::optional<QJsonValue> body = std::nullopt, bool auth = true);
    QCoro::Task<QJsonObject> putJson(QString path, QJsonObject body);
    QCoro::Task<QJsonObject> patchJson(QString path, QJsonObject body);
    // DELETE, and POST with an optional JSON body, whose answer carries nothing the caller needs:
    // any JSON value, or none, will do. The answer is still read: a 2xx whose body is not JSON (a
    // captive portal's page) never came from the platform, so it fails with ApiFormatError like
    // every other verb's.
    QCoro::Task<> deleteNoContent(QString path);
    QCoro::Task<> postNoContent(QString path, std::optional<QJsonValue> body = std::nullopt);
    // GET; the raw bytes of a 2xx answer. The query is appended as by getJson.
    QCoro::Task<QByteArray> getBytes(QString path, Query query = {});
    // Bodies up to this length are read on the caller's thread: handing one to the reading thread
    // and back costs, on a busy machine, as much as reading it, and the window never notices such a
    // read (a poll of a hundred orders, about 110 KB, reads in 2-3 ms).
    static constexpr qsizetype readInPlaceBytes = 256 * 1024;

    // `read` (bytes to a value) over an answer's body, as getJson reads its own: a long body on the
    // client's reading thread, one reading at a time, so that the window keeps answering; a short one
    // right away. The body, and all that `read` builds and drops, are let go on that thread. What
    // `read` throws reaches the caller. For callers that take the bytes (getBytes) to read them
    // their own way.
    template <class Read>
    QCoro::Task<std::invoke_result_t<Read&, const QByteArray&>> readOff(QByteArray body, Read read);
    // Lets go of `value`, what a caller made of long answers and is done with, on the reading thread
    // on the next turn of the event loop: freeing the many small values of a long reading takes tens
    // of milliseconds the window must not wait for. Copies held elsewhere are freed where they end.
    // `bytes`, about what `value` holds, says whether the memory is worth giving back to the system
    // after (FreedMemory): a poll's usual answer is not.
    template <class T> void releaseOff(T value, qint64 bytes)
    {
        releaseOnReader(std::make_shared<T>(std::move(value)), bytes);
    }
    // Multipart POST of the text fields, in the order given, then one file part "file"
    // (application/octet-stream), bounded by the upload timeout, never repeated except once after a
    // successful token refresh. Field names and the file name are escaped so that no text of theirs
    // (quotes, CR, LF) can end its header or start another part.
    QCoro::Task<QJsonObject> uploadFile(QString path, QByteArray bytes, QString filename, FormQuery fields = {});

private:
    // One HTTP answer, whatever its status; a body past maxAnswerBytes is dropped unread.
    using Answer = HttpAnswer;

    QNetworkRequest jsonRequest(const QString& path, bool hasBody, bool auth) const;
    QNetworkRequest uploadRequest(const QString& path) const;
    static HttpExchange uploadExchange(QNetworkRequest request, const QByteArray& bytes, const QString& filename,
                                       const FormQuery& fields);

    QCoro::Task<Answer> send(QByteArray method, QString path, std::optional<QJsonValue> body, bool auth);
    QCoro::Task<Answer> sendWithRefresh(QByteArray method, QString path, std::optional<QJsonValue> body, bool auth);
    QCoro::Task<Answer> sendUpload(QString path, QByteArray bytes, QString filename, FormQuery fields);
    // The shared token refresh: starts one when none runs, else joins the running one.
    QCoro::Task<RefreshResult> refresh();
    QCoro::Task<RefreshResult> runRefresh();
    QCoro::Task<RefreshResult> doRefresh();

    // 2xx: the decoded JSON value (an empty object for 204 or an empty body). Else throws.
    QCoro::Task<QJsonValue> decode(Answer answer);
    // A 2xx answer as it is; any other throws its ApiException, after reporting a locked plan
    // feature.
    QCoro::Task<Answer> successful(Answer answer);
    // The body of a 2xx answer, taken out of it; AnswerTooLargeError when it was cut off.
    static QByteArray takeBody(Answer& answer);
    // Any JSON value, or none when the body is not JSON in UTF-8. A long body is read on the
    // reading thread, so that the window keeps answering.
    QCoro::Task<std::optional<QJsonValue>> readJson(QByteArray body);
    // Runs `work`, the reading of `bytes`, on the reading thread and throws here what it threw there.
    QCoro::Task<> runOnReader(std::function<void()> work, qint64 bytes);
    // After a long answer, the memory it took is given back to the system a moment later.
    void giveBackAfter(const std::optional<Answer>& answer);
    // What `kept` (about `bytes`) holds is let go on the reading thread once its caller is done with it.
    void releaseOnReader(std::shared_ptr<const void> kept, qint64 bytes);
    // The client is gone or closing: a resumed exchange must stop.
    static bool gone(const QPointer<ApiClient>& self);

    QString m_baseUrl;
    TokenStore& m_tokenStore;
    Timing m_timing;
    // The HTTP exchanges, each answer handed over whole: an idle window wakes once per answer.
    HttpExchanges* m_exchanges{nullptr};
    // The thread that reads long answers.
    QThreadPool* m_reader{nullptr};
    std::optional<SharedOperation<RefreshResult>> m_refreshing;
    bool m_closing{false};
};

template <class Read>
QCoro::Task<std::invoke_result_t<Read&, const QByteArray&>> ApiClient::readOff(QByteArray body, Read read)
{
    using Result = std::invoke_result_t<Read&, const QByteArray&>;
    if (body.size() <= readInPlaceBytes)
        co_return read(body);
    // The work owns the body and the reader, so both end on the reading thread with it; the result
    // comes back through `result`.
    auto result = std::make_shared<std::optional<Result>>();
    const qint64 size = body.size();
    std::function<void()> work = [result, read = std::move(read), bytes = std::move(body)]() mutable {
        result->emplace(read(bytes));
    };
    auto running = runOnReader(std::move(work), size);
    co_await std::move(running);
    co_return std::move(**result);
}

} // namespace velmora
