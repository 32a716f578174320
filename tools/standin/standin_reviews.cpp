// The customers' reviews of the stand-in's restaurants: see standin_reviews.h.

#include "tools/standin/standin_reviews.h"

#include <QJsonArray>
#include <QRandomGenerator>
#include <QTextStream>

#include <algorithm>
#include <cmath>

namespace velmora::standin {

using test::FakeResponse;
using test::RecordedRequest;

namespace {

// Compared with QString::size() after trimming, so it counts UTF-16 units: a character outside the
// basic plane, such as an emoji, takes two of the 500.
constexpr int kMaxReply = 500;

const char* const kGood[] = {
    "Excellent couscous, livré chaud. Merci !", "كل شيء كان لذيذاً، شكراً",    "Très bon rapport qualité-prix.",
    "Service rapide, je recommande.",           "الطعام رائع والتوصيل سريع", "Great food, will order again."};
const char* const kMiddle[] = {"Bon mais un peu salé.", "التوصيل تأخر قليلاً", "Correct, sans plus."};
const char* const kBad[] = {"Commande arrivée froide.", "نقص في الطلب ولم يرد أحد", "Trop d'attente, déçu."};
const char* const kNames[] = {"Sara B.", "Mohamed K.", "Imene L.", "Riad H.", "ياسمين", "Karim A.", "Lina D."};
const char* const kReplies[] = {"Merci pour votre retour, à bientôt !", "شكراً لك، نسعد بخدمتك دائماً",
                                "Désolés pour l'attente, nous faisons le nécessaire."};

// Converting to UTC first makes the text end in "Z", whatever time zone the given time carries.
QString isoText(const QDateTime& time)
{
    return time.toUTC().toString(Qt::ISODateWithMs);
}

} // namespace

// Empty comment, reply and customer name go out as JSON null rather than "", so a client can tell
// that there is none.
QJsonObject StandinReviews::Review::toJson() const
{
    return QJsonObject{{"orderId", orderId},
                       {"orderNumber", orderNumber},
                       {"stars", stars},
                       {"comment", comment.isEmpty() ? QJsonValue() : QJsonValue(comment)},
                       {"createdAt", isoText(createdAt)},
                       {"reply", reply.isEmpty() ? QJsonValue() : QJsonValue(reply)},
                       {"customerName", customerName.isEmpty() ? QJsonValue() : QJsonValue(customerName)}};
}

// Appends to whatever the restaurant already has, so it is meant to run once per restaurant; a
// second run would add another 75 under repeated order ids.
void StandinReviews::seed(const QStringList& restaurantIds, const OrdersOf& ordersOf)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // The fixed seed repeats the same draws on every run. Adding, removing or reordering a draw
    // below shifts all the later ones, and so changes the reviews after it.
    QRandomGenerator random(50);
    // The list is taken by reference so that it stays an array and std::size knows its length;
    // bounded() excludes its upper limit, so the index stays inside.
    const auto pick = [&random](const auto& list) {
        return QString::fromUtf8(list[random.bounded(int(std::size(list)))]);
    };
    for (const QString& org : restaurantIds) {
        // The restaurant's completed orders, newest first; older ones make up the rest.
        QList<QJsonObject> completed;
        // Orders come in arrival order, so prepending leaves the newest at index 0.
        for (const QJsonObject& order : ordersOf(org)) {
            if (order.value("status").toString() == u"COMPLETED")
                completed.prepend(order);
        }
        QList<Review>& reviews = m_reviews[org];
        for (int i = 0; i < seededReviews; ++i) {
            Review review;
            // The newest completed orders are used first and invented ones fill the rest: with 10
            // completed orders, 0 to 9 are real and 10 to 74 invented.
            if (i < completed.size()) {
                const QJsonObject& order = completed.at(i);
                review.orderId = order.value("id").toString();
                review.orderNumber = order.value("number").toInteger();
                const QDateTime done = QDateTime::fromString(
                    order.value(order.contains("completedAt") ? "completedAt" : "placedAt").toString(), Qt::ISODate);
                // A review follows its order by 30 minutes to just under three and a half hours; a
                // time that can't be parsed falls back to now.
                review.createdAt = done.isValid() ? done.addSecs(30 * 60 + random.bounded(3 * 3600)) : now;
            } else {
                // The restaurant and index keep invented ids distinct, which matters because
                // reply() finds a review by its order id.
                review.orderId = QStringLiteral("ord_past_%1_%2").arg(org).arg(i);
                review.orderNumber = 2000 + seededReviews - i;
                // Index 10 falls between 25 and 26 days ago. Each index has its own day, so
                // invented dates go back in step with the falling order numbers.
                review.createdAt = now.addSecs(-(15 + i) * 86400 - random.bounded(86400));
            }
            const int roll = random.bounded(100);
            // The thresholds are cumulative: 42% get five stars, 28% four, 13% three, 9% two and
            // 8% one. A roll of 75 passes 42 and 70 and gives three.
            review.stars = roll < 42 ? 5 : roll < 70 ? 4 : roll < 83 ? 3 : roll < 92 ? 2 : 1;
            if (random.bounded(100) < 70)
                review.comment = review.stars >= 4 ? pick(kGood) : review.stars == 3 ? pick(kMiddle) : pick(kBad);
            if (random.bounded(100) < 75)
                review.customerName = pick(kNames);
            if (random.bounded(100) < 40)
                review.reply = pick(kReplies);
            reviews.append(review);
        }
        // The random delays can put reviews of neighbouring orders out of order. list() pages
        // through the stored order without sorting, so newest first must be settled here.
        std::sort(reviews.begin(), reviews.end(),
                  [](const Review& a, const Review& b) { return a.createdAt > b.createdAt; });
    }
}

// Checks the sign-in before the role, so an unknown caller gets 401 and a known one without the
// right role 403. No value means that the request may go on.
std::optional<FakeResponse> StandinReviews::refusal(const RecordedRequest& r) const
{
    const QString user = m_userOf(r.header("authorization"));
    if (user.isEmpty())
        return FakeResponse::error(401, "UNAUTHORIZED", "Sign in first");
    const QString role = m_roleOf(user, r.params.value("org"));
    if (role.isEmpty())
        return FakeResponse::error(403, "FORBIDDEN", "Not a restaurant of yours");
    if (role != u"OWNER" && role != u"MANAGER")
        return FakeResponse::error(403, "FORBIDDEN", "Owner and manager only");
    return std::nullopt;
}

// The handlers capture this, so the object must outlive the routes. Each one runs refusal() before
// it touches any review.
void StandinReviews::install(test::FakePlatform& platform, UserOf userOf, RoleOf roleOf)
{
    m_userOf = std::move(userOf);
    m_roleOf = std::move(roleOf);
    const QString base = QStringLiteral("/organizations/{org}/reviews");
    platform.on("GET", base, [this](const RecordedRequest& r) {
        if (auto refused = refusal(r))
            return *refused;
        return list(r);
    });
    platform.on("POST", base + "/{order}/reply", [this](const RecordedRequest& r) {
        if (auto refused = refusal(r))
            return *refused;
        return reply(r);
    });
}

FakeResponse StandinReviews::list(const RecordedRequest& r) const
{
    const QString filter = r.query.queryItemValue("filter");
    if (!filter.isEmpty() && filter != u"all" && filter != u"unanswered" && filter != u"low")
        return FakeResponse::error(400, "VALIDATION_ERROR", "filter is all, unanswered or low");
    bool ok = false;
    // A missing or non-numeric limit becomes 30, while a numeric one is clamped: 0 gives 1 and 500
    // gives 100.
    int limit = r.query.queryItemValue("limit").toInt(&ok);
    if (!ok)
        limit = 30;
    limit = std::clamp(limit, 1, 100);
    const int offset = std::max(0, r.query.queryItemValue("offset").toInt());

    const QList<Review> reviews = m_reviews.value(r.params.value("org"));
    int stars = 0;
    int unanswered = 0;
    QJsonObject distribution{{"1", 0}, {"2", 0}, {"3", 0}, {"4", 0}, {"5", 0}};
    QJsonArray items;
    int chosen = 0;
    // The summary covers every review, whatever the filter or page, so the loop must not stop once
    // the page is full.
    for (const Review& review : reviews) {
        stars += review.stars;
        unanswered += review.reply.isEmpty() ? 1 : 0;
        const QString key = QString::number(review.stars);
        distribution.insert(key, distribution.value(key).toInt() + 1);
        const bool shown = filter == u"unanswered" ? review.reply.isEmpty()
                           : filter == u"low"      ? review.stars <= 2
                                                   : true;
        // The counter moves only for reviews that pass the filter, since && skips it otherwise.
        // With offset 10 and limit 5, matches 0 to 9 are passed over and 10 to 14 returned.
        if (shown && chosen++ >= offset && items.size() < limit)
            items.append(review.toJson());
    }
    // Rounded to two decimals: 287 stars over 75 reviews is 3.8267 and gives 3.83. With no reviews
    // it is null, which also avoids dividing by zero.
    const QJsonValue average =
        reviews.isEmpty() ? QJsonValue() : QJsonValue(std::round(100.0 * stars / reviews.size()) / 100.0);
    return FakeResponse::json(QJsonObject{{"summary", QJsonObject{{"count", reviews.size()},
                                                                  {"average", average},
                                                                  {"unanswered", unanswered},
                                                                  {"distribution", distribution}}},
                                          {"items", items}});
}

FakeResponse StandinReviews::reply(const RecordedRequest& r)
{
    const QJsonValue value = r.object().value("reply");
    // Trimming comes before the length check, so a reply of spaces alone is refused and outer
    // spaces don't count towards the limit.
    const QString text = value.toString().trimmed();
    if (!value.isString() || text.isEmpty() || text.size() > kMaxReply)
        return FakeResponse::error(400, "VALIDATION_ERROR", "The reply is 1 to 500 characters");
    QList<Review>& reviews = m_reviews[r.params.value("org")];
    // Iterates by reference so that the stored review changes; the next list() then shows the
    // reply and no longer counts the review as unanswered.
    for (Review& review : reviews) {
        if (review.orderId == r.params.value("order")) {
            review.reply = text;
            QTextStream(stdout) << "standin: reply to the review of order #" << review.orderNumber << Qt::endl;
            return FakeResponse::json(QJsonObject{{"orderId", review.orderId}, {"reply", text}});
        }
    }
    return FakeResponse::error(404, "REVIEW_NOT_FOUND", "No review of this order");
}

} // namespace velmora::standin
