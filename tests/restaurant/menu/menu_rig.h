/*
 * Sets up a signed-in restaurant whose menu controller talks to a fake platform server, for tests
 * that need real requests and answers. The constructor registers the routes for the menu, types,
 * pictures, switches and order. The served items live in one array: a switch request changes an
 * item there and registers the menu route again, so a later read agrees with the earlier answer.
 * Tests may replace a route afterwards to force an error, and read back what was sent.
 */
#pragma once

#include "tests/restaurant/menu/menu_fixtures.h"
#include "tests/support/async_test.h"
#include "tests/support/platform_rig.h"
#include "tests/support/screen_kit.h"
#include "velmora_restaurant/menu/data/menu_api.h"
#include "velmora_restaurant/menu/state/menu_list_controller.h"
#include "velmora_restaurant/menu/ui/item_type_photo.h"

#include <QBuffer>
#include <QImage>
#include <QtTest>

#include <chrono>

namespace velmora::test {

// Tests that serve errors wait on these delays, so they are kept to a few milliseconds.
inline ApiClient::Timing menuTiming()
{
    ApiClient::Timing timing;
    timing.requestTimeout = std::chrono::seconds(2);
    timing.readRetryDelays = {std::chrono::milliseconds(5), std::chrono::milliseconds(5)};
    return timing;
}

inline QByteArray pngBytes(const QColor& color)
{
    QImage image(320, 320, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The image can only be saved into a buffer already open for writing; the data lands in
    // `bytes`.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The menu controller of restaurant r-1 against the fake platform serving `items`, a small item
// type catalogue and a picture for photos under "/img/".
struct MenuRig : PlatformRig
{
    // Declared before the controller, which is built with it; members are initialised in this
    // order.
    MenuApi api{client};
    MenuListController menu{api, "r-1"};

    explicit MenuRig(const QJsonArray& items) : PlatformRig(menuTiming())
    {
        signIn();
        setItems(items);
        server.on("GET", "/item-types",
                  FakeResponse::json(QJsonArray{QJsonObject{{"id", "pizza"}, {"name", "بيتزا"}, {"icon", "pizza"}},
                                                QJsonObject{{"id", "other"}, {"name", "أخرى"}}}));
        // Set on the class, not on one photo, so the rig built last decides where type pictures
        // are read from.
        ItemTypePhoto::setApiBase(server.baseUrl());
        // Type pictures are missing by default, so their fallbacks show unless a test replaces
        // this route.
        server.on("GET", "/item-type-images/{name}", FakeResponse::error(404, "NOT_FOUND"));
        server.on("GET", "/img/{name}", FakeResponse::raw(200, pngBytes(QColor(200, 120, 40)), "image/png"));
        server.on("POST", "/organizations/{id}/menu/items/{item}/active",
                  [this](const RecordedRequest& request) { return switched(request, "active"); });
        server.on("POST", "/organizations/{id}/menu/items/{item}/sold-out",
                  [this](const RecordedRequest& request) { return switched(request, "soldOut"); });
        server.on("PUT", "/organizations/{id}/menu/order", FakeResponse::json(QJsonObject{}));
    }

    // Updates the array and the route together. Replacing only the route would leave switched()
    // answering from the old items.
    void setItems(const QJsonArray& items)
    {
        m_items = items;
        server.on("GET", "/organizations/{id}/menu/manage", FakeResponse::json(items));
    }

    QString photo(const QString& name) const { return server.baseUrl() + "/img/" + name; }

    // Answers a switch with the served item changed, and serves it so from then on.
    FakeResponse switched(const RecordedRequest& request, const QString& member)
    {
        for (qsizetype i = 0; i < m_items.size(); ++i) {
            QJsonObject item = m_items[i].toObject();
            if (item.value("id").toString() != request.params.value("item"))
                continue;
            item.insert(member, request.object().value(member));
            // "TODAY" is answered with a fixed time, any other value with null.
            if (member == "soldOut" && request.object().contains("until"))
                item.insert("soldOutUntil",
                            request.object().value("until") == "TODAY" ? "2026-03-02T04:00:00Z" : QJsonValue());
            // `item` is a copy and must be stored back; the route is then registered again with
            // the changed array.
            m_items[i] = item;
            server.on("GET", "/organizations/{id}/menu/manage", FakeResponse::json(m_items));
            return FakeResponse::json(item);
        }
        return FakeResponse::error(404, "NOT_FOUND");
    }

    // Matches the end of the path, so "/p1/active" finds the request without naming the
    // organization. The result keeps the order in which the server lists them.
    QList<RecordedRequest> sent(const QByteArray& method, const QString& tail) const
    {
        QList<RecordedRequest> found;
        for (const RecordedRequest& request : server.requests())
            if (request.method == method && request.path.endsWith(tail))
                found.append(request);
        return found;
    }

    QJsonArray m_items;
};

} // namespace velmora::test
