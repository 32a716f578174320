#pragma once

#include "tests/support/fake_platform.h"
#include "tools/standin/standin_orders.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <functional>

namespace velmora::standin {

// The shop operations of the stand-in: each restaurant's live state (receiving switch, pause and
// busy mode that run out by themselves, opening hours on the Algiers clock, closures, automatic
// acceptance, service settings) and today's figures computed from its orders. It decides which new
// orders arrive, and refuses values the platform refuses, with its error body.
class StandinShop
{
public:
    using UserOf = std::function<QString(const QByteArray& authorization)>;

    // The busy mode's duration when a request names none.
    static constexpr int defaultRushMinutes = 120;
    // After this many orders left unanswered in a row the platform stops receiving by itself.
    static constexpr int missedOrdersToStop = 3;

    // `orders` must outlive the routes; from now on the shop decides which orders arrive.
    void install(test::FakePlatform& platform, UserOf userOf, StandinOrders& orders);

    // Where the state's "image" and "coverImage" come from: the restaurant's logo (or cover)
    // address, or null.
    using PictureOf = std::function<QJsonValue(const QString& restaurantId, bool logo)>;
    void setPictures(PictureOf pictureOf) { m_pictureOf = std::move(pictureOf); }

    // The demo restaurants start open at all hours (no opening hours set), so that orders arrive
    // whenever the stand-in runs; hours set later apply as usual.
    void openAtAllHours();

    // The shop's say on an order about to arrive at `now`: none while the shop cannot take orders;
    // accepted at once when the automatic-acceptance rules all hold (switched on, an included type,
    // within the maximum value, fewer orders in progress than the maximum, no busy mode).
    StandinOrders::Admission admit(const QString& restaurantId, const QJsonObject& order, const QDateTime& now);

    // The state as the platform answers it at `now`; runs out a pause or busy mode that ended.
    QJsonObject stateJson(const QString& restaurantId, const QDateTime& now);
    // Today's figures of a restaurant at `now` (days on the Algiers calendar).
    QJsonObject todayJson(const QString& restaurantId, const QDateTime& now) const;

private:
    bool m_allHours = false;

    struct Shop
    {
        bool accepting = true;
        bool autoPaused = false;
        QDateTime missesSince; // only orders placed later count toward the automatic stop; invalid: all
        QDateTime pauseUntil;  // invalid: no pause
        QString pauseReason;
        QDateTime rushUntil; // invalid: no busy mode
        int rushExtraMinutes = 0;
        QJsonArray openingHours;
        QJsonArray closures;
        QJsonValue prepMinutes = 20;
        QJsonValue deliveryMinutes = 35;
        qint64 minOrderMinor = 80000;
        QJsonArray categories;
        QJsonObject autoAccept;
    };

    Shop& shopOf(const QString& restaurantId);
    // Orders of the restaurant placed after `since` whose answer window closed without an answer.
    int missedSince(const QString& restaurantId, const QDateTime& since, const QDateTime& now) const;
    // The restaurant of an operations request once the caller may use it; else the refusal.
    std::optional<test::FakeResponse> refuse(const test::RecordedRequest& r) const;
    test::FakeResponse operation(const QString& name, const test::RecordedRequest& r);

    UserOf m_userOf;
    const StandinOrders* m_orders = nullptr;
    QHash<QString, Shop> m_shops;
    PictureOf m_pictureOf;
};

} // namespace velmora::standin
