#pragma once

#include "velmora_restaurant/shop/domain/auto_accept.h"
#include "velmora_restaurant/shop/domain/closure.h"
#include "velmora_restaurant/shop/domain/delivery_settings.h"
#include "velmora_restaurant/shop/domain/pause_reason.h"
#include "velmora_restaurant/shop/domain/profile_changes.h"
#include "velmora_restaurant/shop/domain/profile_requests_state.h"
#include "velmora_restaurant/shop/domain/restaurant_category.h"
#include "velmora_restaurant/shop/domain/shop_state.h"
#include "velmora_restaurant/shop/domain/today_summary.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace velmora {

class ApiClient;
class HelpApi;
class ImagesApi;
class LocationApi;

// The platform's shop resources of a restaurant: its live state and the operations that change
// it, today's figures, and (through location()) its place on the map. Stateless; one method per
// endpoint over the shared client. Reads get the client's retries; writes are sent once.
//
// Every failure of the exchange reaches the caller as the client's ApiException, unchanged. An
// answer of the wrong shape fails with ApiFormatError, which is not an ApiException.
class ShopApi
{
public:
    // `client` must outlive the API.
    explicit ShopApi(ApiClient& client);
    ~ShopApi();
    ShopApi(const ShopApi&) = delete;
    ShopApi& operator=(const ShopApi&) = delete;

    // The restaurant location calls over the same client, made at first use and kept.
    LocationApi& location();
    // The help requests to the restaurant's agent over the same client, made at first use and kept.
    HelpApi& help();
    // The restaurant's pictures (logo, cover) over the same client, made at first use and kept.
    ImagesApi& images();

    // The shop's live state and its operations. Every operation answers the whole new state.
    // GET /organizations/{restaurant}/operations.
    QCoro::Task<ShopState> shop(QString restaurantId);
    // GET /organizations/{restaurant}/today: today's figures.
    QCoro::Task<TodaySummary> today(QString restaurantId);
    // PUT .../operations/accepting {"acceptingOrders"}.
    QCoro::Task<ShopState> setAccepting(QString restaurantId, bool accepting);
    // PUT .../operations/rush {"extraMinutes", "minutes"}; 0 extra minutes ends the busy mode.
    QCoro::Task<ShopState> setRush(QString restaurantId, int extraMinutes, int minutes);
    // PUT .../operations/hours {"openingHours": windows}.
    QCoro::Task<ShopState> setHours(QString restaurantId, QJsonArray windows);
    // PUT .../operations/closures {"closures": [...]}: always the whole list, in order.
    QCoro::Task<ShopState> setClosures(QString restaurantId, QList<Closure> closures);
    // PUT .../operations/auto-accept with the rules' five members.
    QCoro::Task<ShopState> setAutoAccept(QString restaurantId, AutoAccept rules);
    // PUT .../operations/settings {"prepMinutes", "deliveryMinutes", "minOrderMinor", "categories"};
    // a time that is not set goes as null.
    QCoro::Task<ShopState> setSettings(QString restaurantId, QStringList categories, std::optional<int> deliveryMinutes,
                                       qint64 minOrderMinor, std::optional<int> prepMinutes);
    // POST .../operations/pause {"minutes", "reason": the reason's code}.
    QCoro::Task<ShopState> pause(QString restaurantId, int minutes, PauseReason reason);
    // POST .../operations/resume, no body.
    QCoro::Task<ShopState> resume(QString restaurantId);

    // The restaurant's details in force and the requests to change them.
    // GET /organizations/{restaurant}/profile-requests.
    QCoro::Task<ProfileRequestsState> profileRequests(QString restaurantId);
    // POST .../profile-requests with the changed values only; the answer is not read.
    QCoro::Task<> submitProfileRequest(QString restaurantId, ProfileChanges changes);
    // DELETE .../profile-requests/{request}.
    QCoro::Task<> cancelProfileRequest(QString restaurantId, QString requestId);
    // The restaurant's settings pages.
    // GET /categories, without the bearer token: the platform's catalogue of restaurant
    // categories, in its order. Anything but a list of objects with a text "id" fails the call.
    QCoro::Task<QList<RestaurantCategory>> categories();
    // GET /organizations/{restaurant}/delivery-settings.
    QCoro::Task<DeliverySettings> deliverySettings(QString restaurantId);
    // PUT /organizations/{restaurant}/delivery-settings with the settings' JSON; answers the
    // settings the platform kept.
    QCoro::Task<DeliverySettings> setDeliverySettings(QString restaurantId, DeliverySettings settings);

private:
    QCoro::Task<ShopState> putOperation(QString restaurantId, QString operation, QJsonObject body);
    QCoro::Task<ShopState> postOperation(QString restaurantId, QString operation, std::optional<QJsonValue> body);

    ApiClient& m_client;
    std::unique_ptr<LocationApi> m_location;
    std::unique_ptr<HelpApi> m_help;
    std::unique_ptr<ImagesApi> m_images;
};

} // namespace velmora
