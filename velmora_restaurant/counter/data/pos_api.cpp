/*
 * Makes the counter's calls to the server and turns the JSON answers into records. The usual way
 * is a path from posPath(), a call through the client and the shared record readers. The menu
 * takes another: menu() has the raw bytes parsed by readMenu() off the window's thread and leaves
 * the JSON with KeptAnswers, where keptMenu() can find it again. Z reports and item types are
 * fetched through m_tickets and MenuApi.
 */
#include "velmora_restaurant/counter/data/pos_api.h"

#include "velmora_foundation/core/api/api_client.h"
#include "velmora_foundation/core/api/kept_answers.h"
#include "velmora_foundation/core/api/organization_path.h"
#include "velmora_foundation/core/api/path_segment.h"
#include "velmora_foundation/core/json/json_answer.h"
#include "velmora_foundation/core/storage/token_store.h"
#include "velmora_restaurant/menu/data/menu_api.h"

#include <QJsonArray>
#include <QJsonValue>
#include <QPointer>

namespace velmora {

namespace {

// Joins the two parts as they are, so `rest` brings its own leading slash, as in "/holds".
QString posPath(const QString& org, QStringView rest)
{
    return organizationPath(org, u"pos") + rest.toString();
}

} // namespace

PosApi::PosApi(ApiClient& client) : m_client{client}, m_settings{client}, m_tickets{client} {}

PosApi::PosApi(ApiClient& client, const TokenStore& session)
    : m_client{client}, m_session{&session}, m_settings{client}, m_tickets{client}
{
}

QString PosApi::orderOperationPath(const QString& orderId, QStringView action)
{
    // Only the id passes through pathSegment(); `action` is appended unchanged and must already
    // fit a path, as "ready" does.
    return QStringLiteral("/orders/") + pathSegment(orderId) + u'/' + action.toString();
}

QString PosApi::shiftClosePath(const QString& shiftId)
{
    return QStringLiteral("/shifts/") + pathSegment(shiftId) + QStringLiteral("/close");
}

QCoro::Task<QJsonValue> PosApi::get(QString path)
{
    auto call = m_client.getJson(std::move(path));
    co_return co_await std::move(call);
}

QCoro::Task<> PosApi::post(QString path, std::optional<QJsonValue> body)
{
    auto call = m_client.postJson(std::move(path), std::move(body));
    co_await std::move(call);
}

QCoro::Task<QList<MenuItem>> PosApi::menuAt(QString path)
{
    const QJsonValue answer = co_await get(std::move(path));
    co_return readRecords("menu", &MenuItem::fromJson, requireObjects(answer, "menu"));
}

// The counter.

QCoro::Task<QList<PosOrder>> PosApi::orders(QString org, QString scope, int limit)
{
    const ApiClient::Query query{{QStringLiteral("scope"), scope}, {QStringLiteral("limit"), QString::number(limit)}};
    auto call = m_client.getJson(posPath(org, u"/orders"), query);
    const QJsonValue answer = co_await std::move(call);
    co_return readRecords("counter orders", &PosOrder::fromJson, requireObjects(answer, "counter orders"));
}

QCoro::Task<QList<MenuItem>> PosApi::menu(QString org)
{
    // A successful answer means the client is still there (a closing client fails its calls).
    ApiClient& client = m_client;
    // Also the key under which the answer is kept. keptMenu() builds the same path, and the two
    // must stay equal or the kept menu is not found.
    const QString path = posPath(org, u"/menu");
    auto call = m_client.getBytes(path);
    QByteArray body = co_await std::move(call);
    // Taken now, because the body is moved away below.
    const qint64 size = body.size();
    // A menu of thousands of items is read, items and all, off the window's thread, while the
    // client may go (a sign-out): it is not touched after unless still there.
    QPointer<ApiClient> alive(&client);
    auto reading = client.readOff(std::move(body), &PosApi::readMenu);
    MenuAnswer answer = co_await std::move(reading);
    if (!alive)
        co_return std::move(answer.items);
    // Kept for a start while the line is down: the counter still rings up sales into its queue.
    if (KeptAnswers* kept = KeptAnswers::of(client))
        kept->remember(path, answer.json);
    // Comes after remember(), since the JSON is moved out here. The size of the raw body decides:
    // a smaller answer is simply freed with `answer`.
    if (size > ApiClient::readInPlaceBytes)
        client.releaseOff(std::move(answer.json), size);
    co_return std::move(answer.items);
}

// Runs off the window's thread, so it works from its argument alone.
PosApi::MenuAnswer PosApi::readMenu(const QByteArray& body)
{
    const std::optional<QJsonValue> json = parseJsonAnswer(body);
    if (!json)
        throwAnswerFormatError("menu", "not JSON");
    return {*json, readRecords("menu", &MenuItem::fromJson, requireObjects(*json, "menu"))};
}

// Yields nothing in three cases: the client has no store, no answer is kept under the path, or the
// kept one no longer reads as a menu. The last would throw, and the catch turns it into an absent
// menu.
QCoro::Task<std::optional<QList<MenuItem>>> PosApi::keptMenu(QString org)
{
    KeptAnswers* kept = KeptAnswers::of(m_client);
    if (!kept)
        co_return std::nullopt;
    auto recalling = kept->recall(posPath(org, u"/menu"));
    const std::optional<QJsonValue> answer = co_await std::move(recalling);
    if (!answer)
        co_return std::nullopt;
    try {
        co_return readRecords("menu", &MenuItem::fromJson, requireObjects(*answer, "menu"));
    } catch (const std::exception&) {
        co_return std::nullopt;
    }
}

QCoro::Task<std::optional<PosShift>> PosApi::currentShift(QString org)
{
    const QJsonObject answer = requireObject(co_await get(posPath(org, u"/shifts/current")), "current shift");
    const QJsonValue shift = answer.value(QLatin1String("shift"));
    // A missing key, a null or anything else that is not an object counts as no current shift.
    if (!shift.isObject())
        co_return std::nullopt;
    co_return readRecord("current shift", &PosShift::fromJson, shift.toObject());
}

// `path` is relative to the organization's counter path, like the "/shifts/.../close" that
// shiftClosePath() returns.
QCoro::Task<QJsonObject> PosApi::run(QString org, QString path, QJsonObject body)
{
    auto call = m_client.postJson(posPath(org, path), QJsonValue(std::move(body)));
    co_return co_await std::move(call);
}

QCoro::Task<QString> PosApi::markInStoreReady(QString org, QString orderId)
{
    auto call = m_client.postJson(posPath(org, orderOperationPath(orderId, u"ready")), QJsonValue(QJsonObject()));
    const QJsonObject answer = co_await std::move(call);
    const QJsonValue status = answer.value(QLatin1String("status"));
    // An answer without a status, or with null, is read as "READY"; a value of another type, such
    // as the number 5, is a format error.
    if (status.isNull() || status.isUndefined())
        co_return QStringLiteral("READY");
    if (!status.isString())
        throwAnswerFormatError("ready", "\"status\" is not a text");
    co_return status.toString();
}

QCoro::Task<QJsonObject> PosApi::splitPreview(QString org, QString orderId, std::optional<int> parts,
                                              std::optional<QList<qint64>> lineIds)
{
    // An option that is not given leaves its key out, while an empty list of ids is sent as [].
    // With parts 3 and no ids the body is {"parts":3}.
    QJsonObject body;
    if (parts)
        body.insert(QStringLiteral("parts"), *parts);
    if (lineIds) {
        QJsonArray ids;
        for (const qint64 id : *lineIds)
            ids.append(id);
        body.insert(QStringLiteral("lineIds"), ids);
    }
    auto call = m_client.postJson(posPath(org, orderOperationPath(orderId, u"split-preview")), QJsonValue(body));
    co_return co_await std::move(call);
}

QCoro::Task<QList<QJsonObject>> PosApi::holds(QString org)
{
    co_return requireObjects(co_await get(posPath(org, u"/holds")), "held carts");
}

QCoro::Task<> PosApi::hold(QString org, QString label, QJsonObject cart)
{
    // Not a coroutine itself: path and body are built at once and handed to post(), which takes
    // them by value, so the task does not refer to this call's arguments.
    return post(posPath(org, u"/holds"), QJsonObject{{QStringLiteral("label"), label}, {QStringLiteral("cart"), cart}});
}

QCoro::Task<QJsonObject> PosApi::takeHold(QString org, QString holdId)
{
    auto call = m_client.postJson(
        posPath(org, QString(QStringLiteral("/holds/") + pathSegment(holdId) + QStringLiteral("/take"))));
    co_return co_await std::move(call);
}

QCoro::Task<ZReport> PosApi::zReport(QString org, std::optional<QString> date)
{
    const QJsonObject answer = co_await m_tickets.zReportRaw(std::move(org), std::move(date));
    co_return readRecord("Z report", &ZReport::fromJson, answer);
}

QCoro::Task<QList<ItemType>> PosApi::itemTypes()
{
    return MenuApi::itemTypesOver(m_client);
}

std::optional<QString> PosApi::currentUserId() const
{
    // Without a session there is no user to name, so the answer is empty.
    return m_session ? m_session->userId() : std::nullopt;
}

} // namespace velmora
