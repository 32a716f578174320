/*
 * Reads and changes a restaurant's shop data through the shared client. The operation setters
 * build a JSON body and hand it to putOperation() or postOperation(), which send it and read the
 * answer as the new ShopState, so the caller needs no second read. Profile requests differ:
 * submitting or cancelling one returns no state. The location, help and image calls live in
 * objects of their own, made on first use over the same client.
 */
#include "velmora_restaurant/shop/data/shop_api.h"

#include "velmora_foundation/core/api/api_client.h"
#include "velmora_foundation/core/api/organization_path.h"
#include "velmora_foundation/core/api/path_segment.h"
#include "velmora_foundation/core/images/images_api.h"
#include "velmora_foundation/core/json/json_answer.h"
#include "velmora_restaurant/shop/data/help_api.h"
#include "velmora_restaurant/shop/data/location_api.h"

#include <QJsonValue>

namespace velmora {

namespace {

// The one reader of a ShopState for shop(), putOperation() and postOperation(), whose answers thus
// have the same shape.
ShopState readShopState(const QJsonObject& json)
{
    return ShopState::fromJson(json);
}

// Builds the part after the restaurant's own path, such as "operations/rush". The name goes in as
// it is, so pass fixed names like those below; an id would first go through pathSegment(), as in
// cancelProfileRequest().
QString operationPath(const QString& restaurantId, const QString& operation)
{
    const QString resource = QStringLiteral("operations/") + operation;
    return organizationPath(restaurantId, resource);
}

// No value becomes a JSON null, so the key stays in the body. The test is for presence, not for
// zero: 0 is sent as 0.
QJsonValue orNull(const std::optional<int>& value)
{
    return value ? QJsonValue(*value) : QJsonValue();
}

} // namespace

ShopApi::ShopApi(ApiClient& client) : m_client{client} {}

// Defined here, where LocationApi, HelpApi and ImagesApi are complete types, as a std::unique_ptr
// needs when it destroys its object.
ShopApi::~ShopApi() = default;

// Later calls return the same object. It belongs to this ShopApi, so the reference must not be
// kept beyond it; the same holds for help() and images().
LocationApi& ShopApi::location()
{
    if (!m_location)
        m_location = std::make_unique<LocationApi>(m_client);
    return *m_location;
}

HelpApi& ShopApi::help()
{
    if (!m_help)
        m_help = std::make_unique<HelpApi>(m_client);
    return *m_help;
}

ImagesApi& ShopApi::images()
{
    if (!m_images)
        m_images = std::make_unique<ImagesApi>(m_client);
    return *m_images;
}

QCoro::Task<ShopState> ShopApi::shop(QString restaurantId)
{
    auto call = m_client.getJson(organizationPath(restaurantId, u"operations"));
    const QJsonValue answer = co_await std::move(call);
    // The answer must be an object before readRecord() sees it; getJson() gives any kind of JSON
    // value.
    co_return readRecord("operations", &readShopState, requireObject(answer, "operations"));
}

QCoro::Task<TodaySummary> ShopApi::today(QString restaurantId)
{
    auto call = m_client.getJson(organizationPath(restaurantId, u"today"));
    const QJsonValue answer = co_await std::move(call);
    co_return readRecord("today", &TodaySummary::fromJson, requireObject(answer, "today"));
}

QCoro::Task<ShopState> ShopApi::setAccepting(QString restaurantId, bool accepting)
{
    // No co_await here: this is an ordinary function that returns putOperation()'s task. The id is
    // moved into that coroutine, which owns it while the request runs. The other operations do the
    // same.
    return putOperation(std::move(restaurantId), QStringLiteral("accepting"),
                        {{QStringLiteral("acceptingOrders"), accepting}});
}

QCoro::Task<ShopState> ShopApi::setRush(QString restaurantId, int extraMinutes, int minutes)
{
    return putOperation(std::move(restaurantId), QStringLiteral("rush"),
                        {{QStringLiteral("extraMinutes"), extraMinutes}, {QStringLiteral("minutes"), minutes}});
}

QCoro::Task<ShopState> ShopApi::setHours(QString restaurantId, QJsonArray windows)
{
    // The windows are sent just as the caller built them, with no check here.
    return putOperation(std::move(restaurantId), QStringLiteral("hours"), {{QStringLiteral("openingHours"), windows}});
}

QCoro::Task<ShopState> ShopApi::setClosures(QString restaurantId, QList<Closure> closures)
{
    // The closures go out in the order given; an empty list is sent as an empty array, not left
    // out.
    QJsonArray list;
    for (const Closure& closure : closures)
        list.append(closure.toJson());
    return putOperation(std::move(restaurantId), QStringLiteral("closures"), {{QStringLiteral("closures"), list}});
}

QCoro::Task<ShopState> ShopApi::setAutoAccept(QString restaurantId, AutoAccept rules)
{
    return putOperation(std::move(restaurantId), QStringLiteral("auto-accept"), rules.toJson());
}

// deliveryMinutes and prepMinutes have the same type and stand on either side of minOrderMinor, so
// swapping them would still compile. Check the order at each call.
QCoro::Task<ShopState> ShopApi::setSettings(QString restaurantId, QStringList categories,
                                            std::optional<int> deliveryMinutes, qint64 minOrderMinor,
                                            std::optional<int> prepMinutes)
{
    return putOperation(std::move(restaurantId), QStringLiteral("settings"),
                        {{QStringLiteral("prepMinutes"), orNull(prepMinutes)},
                         {QStringLiteral("deliveryMinutes"), orNull(deliveryMinutes)},
                         {QStringLiteral("minOrderMinor"), minOrderMinor},
                         {QStringLiteral("categories"), QJsonArray::fromStringList(categories)}});
}

QCoro::Task<ShopState> ShopApi::pause(QString restaurantId, int minutes, PauseReason reason)
{
    return postOperation(std::move(restaurantId), QStringLiteral("pause"),
                         QJsonObject{{QStringLiteral("minutes"), minutes}, {QStringLiteral("reason"), toCode(reason)}});
}

QCoro::Task<ShopState> ShopApi::resume(QString restaurantId)
{
    // nullopt means that no body is passed to the client, unlike an empty object or a JSON null.
    return postOperation(std::move(restaurantId), QStringLiteral("resume"), std::nullopt);
}

QCoro::Task<ProfileRequestsState> ShopApi::profileRequests(QString restaurantId)
{
    auto call = m_client.getJson(organizationPath(restaurantId, u"profile-requests"));
    const QJsonValue answer = co_await std::move(call);
    co_return readRecord("profile-requests", &ProfileRequestsState::fromJson,
                         requireObject(answer, "profile-requests"));
}

QCoro::Task<> ShopApi::submitProfileRequest(QString restaurantId, ProfileChanges changes)
{
    auto call = m_client.postJson(organizationPath(restaurantId, u"profile-requests"), changes.toJson());
    // The answer is not read; call profileRequests() to get the state after it.
    co_await std::move(call);
}

QCoro::Task<> ShopApi::cancelProfileRequest(QString restaurantId, QString requestId)
{
    // The id goes through pathSegment() so that it stands as a single segment of the path.
    const QString resource = QStringLiteral("profile-requests/") + pathSegment(requestId);
    auto call = m_client.deleteNoContent(organizationPath(restaurantId, resource));
    co_await std::move(call);
}

QCoro::Task<QList<RestaurantCategory>> ShopApi::categories()
{
    // The catalogue is public: it is also shown before a restaurant exists.
    auto call = m_client.getJson(QStringLiteral("/categories"), {}, false);
    const QJsonValue answer = co_await std::move(call);
    // The answer here is a list, so it is checked with requireObjects() and read record by record.
    co_return readRecords("categories", &RestaurantCategory::fromJson, requireObjects(answer, "categories"));
}

QCoro::Task<DeliverySettings> ShopApi::deliverySettings(QString restaurantId)
{
    auto call = m_client.getJson(organizationPath(restaurantId, u"delivery-settings"));
    const QJsonValue answer = co_await std::move(call);
    co_return readRecord("delivery-settings", &DeliverySettings::fromJson, requireObject(answer, "delivery-settings"));
}

QCoro::Task<DeliverySettings> ShopApi::setDeliverySettings(QString restaurantId, DeliverySettings settings)
{
    auto call = m_client.putJson(organizationPath(restaurantId, u"delivery-settings"), settings.toJson());
    const QJsonObject answer = co_await std::move(call);
    // What is returned is read from the server's answer, not copied from the settings sent, so the
    // caller should go on with this value.
    co_return readRecord("delivery-settings", &DeliverySettings::fromJson, answer);
}

// The shared last step of the setters that use PUT. The parameters are taken by value because they
// must live in the coroutine across its suspension.
QCoro::Task<ShopState> ShopApi::putOperation(QString restaurantId, QString operation, QJsonObject body)
{
    auto call = m_client.putJson(operationPath(restaurantId, operation), std::move(body));
    // putJson() already gives an object, so requireObject() is not needed as it is after
    // getJson().
    const QJsonObject answer = co_await std::move(call);
    co_return readRecord("operations", &readShopState, answer);
}

// The POST counterpart, used by pause() and resume(). Its body is optional because resume() has
// nothing to send.
QCoro::Task<ShopState> ShopApi::postOperation(QString restaurantId, QString operation, std::optional<QJsonValue> body)
{
    auto call = m_client.postJson(operationPath(restaurantId, operation), std::move(body));
    const QJsonObject answer = co_await std::move(call);
    co_return readRecord("operations", &readShopState, answer);
}

} // namespace velmora
