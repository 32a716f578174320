// The reviews as the platform sends them: integers that never fail, optional texts and times, the
// summary's figures and distribution, and the answers that cannot be read.
#include "velmora_foundation/core/api/api_exception.h"
#include "velmora_foundation/core/json/json_read_error.h"
#include "velmora_restaurant/team/domain/review_filter.h"
#include "velmora_restaurant/team/domain/review_list.h"
#include "velmora_restaurant/team/domain/reviews_error.h"

#include <QJsonDocument>
#include <QtTest>

using namespace velmora;

// Checks how JSON becomes Review, ReviewSummary and ReviewList values and how an ApiException
// becomes a ReviewsError. Each text goes through parsedObject to a fromJson; a slot ending in
// _data fills the table that the slot of the same name runs through, once for each row. Two
// treatments of bad input are kept apart: an integer or a review time of the wrong type falls back
// to a default, while a wrong type for the summary, the average, the items, an order id or a
// comment throws JsonReadError.
Q_DECLARE_METATYPE(velmora::ReviewsError)

namespace {

// Text that does not parse gives an empty object and no error, so a typo in a row's JSON shows up
// as missing keys.
QJsonObject parsedObject(const QString& json)
{
    return QJsonDocument::fromJson(json.toUtf8()).object();
}

} // namespace

class ReviewRecordsTest : public QObject
{
    Q_OBJECT

private slots:
    // The three flags stand for optional values being present. Rows are type-checked against their
    // columns, which is why the order number is written as qint64(0) and not as a plain 0.
    void reviewsRead_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<qint64>("orderNumber");
        QTest::addColumn<int>("stars");
        QTest::addColumn<bool>("hasComment");
        QTest::addColumn<bool>("hasTime");
        QTest::addColumn<bool>("answered");
        QTest::newRow("only the id") << R"({"orderId": "o1"})" << qint64(0) << 0 << false << false << false;
        QTest::newRow("whole") << R"({"orderId": "o1", "orderNumber": 1042, "stars": 4, "comment": "Bon",
                                    "createdAt": "2025-03-07T08:05:00Z", "reply": "Merci", "customerName": "Sara"})"
                               << qint64(1042) << 4 << true << true << true;
        // Decimals are cut, not rounded: rounding would give 13 and 5 here.
        QTest::newRow("integers truncated")
            << R"({"orderId": "o1", "orderNumber": 12.9, "stars": 4.7})" << qint64(12) << 4 << false << false << false;
        // Nothing is converted between types: the text "1042" does not become 1042, nor true 1.
        QTest::newRow("integers of another type read as 0")
            << R"({"orderId": "o1", "orderNumber": "1042", "stars": true})" << qint64(0) << 0 << false << false
            << false;
        QTest::newRow("a time that does not parse")
            << R"({"orderId": "o1", "createdAt": "yesterday"})" << qint64(0) << 0 << false << false << false;
        // A bare number is not taken as a timestamp; the time stays empty and the review still
        // reads.
        QTest::newRow("a time of another type")
            << R"({"orderId": "o1", "createdAt": 17})" << qint64(0) << 0 << false << false << false;
        // The key being present is not enough: answered() also needs a reply with characters in
        // it.
        QTest::newRow("an empty reply is no answer")
            << R"({"orderId": "o1", "reply": ""})" << qint64(0) << 0 << false << false << false;
        // An explicit null reads like a missing key, so the expected values are those of the row
        // with only the id.
        QTest::newRow("nulls") << R"({"orderId": "o1", "comment": null, "reply": null, "customerName": null,
                                    "stars": null, "createdAt": null})"
                               << qint64(0) << 0 << false << false << false;
    }
    void reviewsRead()
    {
        QFETCH(QString, json);
        const Review review = Review::fromJson(parsedObject(json));
        QCOMPARE(review.orderId, QStringLiteral("o1"));
        QTEST(review.orderNumber, "orderNumber");
        QTEST(review.stars, "stars");
        QTEST(review.comment.has_value(), "hasComment");
        QTEST(review.createdAt.has_value(), "hasTime");
        QTEST(review.answered(), "answered");
    }

    void aReviewTimeIsTheInstantSent()
    {
        const Review review =
            Review::fromJson(parsedObject(R"({"orderId": "o1", "createdAt": "2025-03-07T09:05:00+01:00"})"));
        // QDateTime compares instants: 09:05 at +01:00 is 08:05 UTC. A reader that dropped the
        // offset would be an hour off.
        QCOMPARE(*review.createdAt, QDateTime(QDate(2025, 3, 7), QTime(8, 5), Qt::UTC));
    }

    void summariesRead_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<int>("count");
        QTest::addColumn<std::optional<double>>("average");
        QTest::addColumn<int>("unanswered");
        // Five counts ordered from one star to five, so index 0 holds the count of key "1".
        QTest::addColumn<QList<int>>("distribution");
        QTest::newRow("empty") << "{}" << 0 << std::optional<double>() << 0 << QList<int>{0, 0, 0, 0, 0};
        QTest::newRow("whole") << R"({"count": 12, "average": 4.26, "unanswered": 3,
                                    "distribution": {"1": 1, "2": 0, "3": 2, "4": 4, "5": 5}})"
                               << 12 << std::optional<double>(4.26) << 3 << QList<int>{1, 0, 2, 4, 5};
        // A null average is an empty optional, which keeps "no average" distinct from an average
        // of 0.
        QTest::newRow("a count with decimals")
            << R"({"count": 12.9, "average": null})" << 12 << std::optional<double>() << 0 << QList<int>{0, 0, 0, 0, 0};
        // The missing "3" counts 0, 7.5 is cut to 7, and the "6" key adds to none of the five
        // counts.
        QTest::newRow("a distribution without 3") << R"({"distribution": {"1": 2, "5": 7.5, "6": 9}})" << 0
                                                  << std::optional<double>() << 0 << QList<int>{2, 0, 0, 0, 7};
        // The list is not read by position; each count is 0. A summary that is itself a list
        // throws instead.
        QTest::newRow("a distribution that is a list")
            << R"({"distribution": [1, 2, 3, 4, 5]})" << 0 << std::optional<double>() << 0 << QList<int>{0, 0, 0, 0, 0};
        QTest::newRow("integers of another type")
            << R"({"count": "12", "unanswered": null, "distribution": {"4": "2"}})" << 0 << std::optional<double>() << 0
            << QList<int>{0, 0, 0, 0, 0};
    }
    void summariesRead()
    {
        QFETCH(QString, json);
        QFETCH(QList<int>, distribution);
        const ReviewSummary summary = ReviewSummary::fromJson(parsedObject(json));
        QTEST(summary.count, "count");
        QTEST(summary.average, "average");
        QTEST(summary.unanswered, "unanswered");
        // Stars run from 1 to 5 and list indexes from 0 to 4: three stars are compared with at(2).
        for (int stars = 1; stars <= 5; ++stars)
            QCOMPARE(summary.withStars(stars), distribution.at(stars - 1));
    }

    // The summary is required but the items are not: a missing or null "items" gives an empty
    // list.
    void listsRead()
    {
        ReviewList list = ReviewList::fromJson(parsedObject(R"({"summary": {"count": 2}})"));
        QVERIFY(list.items.isEmpty());
        QCOMPARE(list.summary.count, 2);
        list = ReviewList::fromJson(parsedObject(R"({"summary": {}, "items": null})"));
        QVERIFY(list.items.isEmpty());
        list = ReviewList::fromJson(parsedObject(R"({"summary": {}, "items": [{"orderId": "b"}, {"orderId": "a"}]})"));
        QCOMPARE(list.items.size(), 2);
        // "b" was sent before "a", so finding "a" second shows that the order sent is kept and not
        // sorted by id.
        QCOMPARE(list.items.at(1).orderId, QStringLiteral("a"));
    }

    void answersOfAnotherShapeCannotBeRead_data()
    {
        QTest::addColumn<QString>("json");
        QTest::newRow("no summary") << R"({"items": []})";
        QTest::newRow("a summary that is a list") << R"({"summary": [], "items": []})";
        // The average is stricter than the integers beside it: the text "4.2" throws where a count
        // of "12" reads as 0. The absent items are allowed, so the average alone causes the
        // refusal.
        QTest::newRow("an average that is a text") << R"({"summary": {"average": "4.2"}})";
        QTest::newRow("an order id that is a number") << R"({"summary": {}, "items": [{"orderId": 7}]})";
        QTest::newRow("items that are an object") << R"({"summary": {}, "items": {"orderId": "a"}})";
        QTest::newRow("a comment that is a number") << R"({"summary": {}, "items": [{"orderId": "a", "comment": 3}]})";
    }
    void answersOfAnotherShapeCannotBeRead()
    {
        QFETCH(QString, json);
        QVERIFY_THROWS_EXCEPTION(JsonReadError, ReviewList::fromJson(parsedObject(json)));
    }

    void refusalsAndFilters()
    {
        QCOMPARE(mapReviewsError(ApiException(0, "NETWORK")), ReviewsError::network);
        QCOMPARE(mapReviewsError(ApiException(403, "FORBIDDEN")), ReviewsError::forbidden);
        // The code decides before the status: the same 403 with FORBIDDEN gives forbidden.
        QCOMPARE(mapReviewsError(ApiException(403, "PLAN_FEATURE_LOCKED")), ReviewsError::planLocked);
        // A 404 is reported like a 403, while the 400 and 500 below fall through to generic.
        QCOMPARE(mapReviewsError(ApiException(404, "NOT_FOUND")), ReviewsError::forbidden);
        QCOMPARE(mapReviewsError(ApiException(400, "VALIDATION_ERROR")), ReviewsError::generic);
        QCOMPARE(mapReviewsError(ApiException(500, "HTTP_500")), ReviewsError::generic);
        // The page test finds "all" and "unanswered" in the filter query of its requests, so
        // changing these texts changes what is sent.
        QCOMPARE(toCode(ReviewFilter::all), QStringLiteral("all"));
        QCOMPARE(toCode(ReviewFilter::unanswered), QStringLiteral("unanswered"));
        QCOMPARE(toCode(ReviewFilter::low), QStringLiteral("low"));
    }
};

QTEST_GUILESS_MAIN(ReviewRecordsTest)
#include "review_records_test.moc"
