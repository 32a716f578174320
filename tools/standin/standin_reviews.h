#pragma once

#include "tests/support/fake_platform.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace velmora::standin {

// The customers' reviews of each restaurant: about 75 over its past orders (1 to 5 stars, most of
// them good, some with a comment, some already answered), newest first, filtered and paged as the
// platform does, with the summary of all of them. Owners and managers read them and reply; a reply
// is kept and replaces the one before.
class StandinReviews
{
public:
    using UserOf = std::function<QString(const QByteArray& authorization)>;
    // A user's role in a restaurant; empty when none.
    using RoleOf = std::function<QString(const QString& userId, const QString& restaurantId)>;
    // The restaurant's orders in arrival order.
    using OrdersOf = std::function<QList<QJsonObject>(const QString& restaurantId)>;

    static constexpr int seededReviews = 75;

    void install(test::FakePlatform& platform, UserOf userOf, RoleOf roleOf);
    // Reviews of each restaurant's completed orders, and of older orders to make up the number.
    void seed(const QStringList& restaurantIds, const OrdersOf& ordersOf);

private:
    struct Review
    {
        QString orderId;
        qint64 orderNumber = 0;
        int stars = 5;
        QString comment;      // empty: none
        QString customerName; // empty: none
        QDateTime createdAt;
        QString reply; // empty: none

        QJsonObject toJson() const;
    };

    std::optional<test::FakeResponse> refusal(const test::RecordedRequest& r) const;
    test::FakeResponse list(const test::RecordedRequest& r) const;
    test::FakeResponse reply(const test::RecordedRequest& r);

    UserOf m_userOf;
    RoleOf m_roleOf;
    QHash<QString, QList<Review>> m_reviews; // restaurant id -> reviews, newest first
};

} // namespace velmora::standin
