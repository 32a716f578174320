#pragma once

#include "velmora_restaurant/counter/domain/pos_order.h"
#include "velmora_restaurant/counter/domain/pos_shift.h"
#include "velmora_restaurant/counter/domain/z_report.h"
#include "velmora_restaurant/kitchen/data/kitchen_settings_api.h"
#include "velmora_restaurant/menu/domain/item_type.h"
#include "velmora_restaurant/menu/domain/menu_item.h"
#include "velmora_restaurant/printing/data/ticket_data_api.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <qcoro/qcorotask.h>

#include <optional>

namespace velmora {

class ApiClient;
class TokenStore;

// The counter's API over the shared client: the counter (/organizations/{org}/pos) and the item-type
// catalogue (its Z report read through the printing's call of the same data); through settingsApi() the
// counter's settings, which the kitchen settings page and the tables use too. Every method takes
// the restaurant's organization id first; ids go into paths as single percent-encoded segments.
// Reads get the client's retries; posts are tried once, so a counter operation whose answer was
// lost is repeated only by its owner, with the same "opKey".
//
// Failures of the exchange reach the caller as the client's ApiException; an answer of another
// shape than the call needs (or one unreadable record in it) fails with ApiFormatError.
class PosApi
{
public:
    // `client` (and `session`) must outlive the API. Without a session there is no current user.
    explicit PosApi(ApiClient& client);
    PosApi(ApiClient& client, const TokenStore& session);

    // Paths of the counter operations below the counter's base, for `run`: "/orders/{id}/{action}"
    // ("lines", "pay", "cancel") and "/shifts/{id}/close".
    static QString orderOperationPath(const QString& orderId, QStringView action);
    static QString shiftClosePath(const QString& shiftId);

    // The counter.
    // GET .../pos/orders?scope=&limit=: the counter's orders of a scope ("open", "today").
    QCoro::Task<QList<PosOrder>> orders(QString org, QString scope, int limit = 100);
    // GET .../pos/menu: the counter's menu, kept as the menu last known (KeptAnswers).
    QCoro::Task<QList<MenuItem>> menu(QString org);
    // A menu answer's body read: the JSON as it came (what is kept) and its items. Throws
    // ApiFormatError when the body is not a list of menu items.
    struct MenuAnswer
    {
        QJsonValue json;
        QList<MenuItem> items;
    };
    static MenuAnswer readMenu(const QByteArray& body);
    // The menu last known for the signed-in user; none when none is kept, or it does not read.
    QCoro::Task<std::optional<QList<MenuItem>>> keptMenu(QString org);
    // GET .../pos/shifts/current: the open shift, none when no shift is open.
    QCoro::Task<std::optional<PosShift>> currentShift(QString org);
    // POST .../pos{path} with the body: the answer as it came. `path` is the caller's own text
    // ("/orders", orderOperationPath(...)).
    QCoro::Task<QJsonObject> run(QString org, QString path, QJsonObject body);
    // POST .../pos/orders/{id}/ready {}: the order's new status ("READY" when the answer has none).
    QCoro::Task<QString> markInStoreReady(QString org, QString orderId);
    // POST .../pos/orders/{id}/split-preview {"parts"} or {"lineIds"}: the answer as it came
    // ("amountsMinor" for parts, "shareMinor" for lines).
    QCoro::Task<QJsonObject> splitPreview(QString org, QString orderId, std::optional<int> parts,
                                          std::optional<QList<qint64>> lineIds);
    // GET .../pos/holds: the held carts {"id", "label", "cart"}.
    QCoro::Task<QList<QJsonObject>> holds(QString org);
    // POST .../pos/holds {"label", "cart"}.
    QCoro::Task<> hold(QString org, QString label, QJsonObject cart);
    // POST .../pos/holds/{id}/take without a body: the answer, whose "cart" is the held cart.
    QCoro::Task<QJsonObject> takeHold(QString org, QString holdId);
    // GET .../pos/z-report, with "date" ("yyyy-MM-dd") only when given (TicketDataApi::zReportRaw).
    QCoro::Task<ZReport> zReport(QString org, std::optional<QString> date = std::nullopt);

    // The counter's settings calls over the same client.
    KitchenSettingsApi& settingsApi() { return m_settings; }

    // GET /item-types without the session's token: the catalogue for item pictures (the menu's call).
    QCoro::Task<QList<ItemType>> itemTypes();
    // The signed-in user's id from the session's profile; none without a profile or an id.
    std::optional<QString> currentUserId() const;

private:
    QCoro::Task<QJsonValue> get(QString path);
    QCoro::Task<QList<MenuItem>> menuAt(QString path);
    QCoro::Task<> post(QString path, std::optional<QJsonValue> body);

    ApiClient& m_client;
    const TokenStore* m_session{nullptr};
    KitchenSettingsApi m_settings;
    TicketDataApi m_tickets;
};

} // namespace velmora
