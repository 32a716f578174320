// The reviews API against the fake platform: the page's query, the reply's path with the order id
// as one encoded segment, and the answers that fail the call.
#include "tests/support/api_call_table.h"
#include "tests/support/api_outcome.h"
#include "tests/support/async_test.h"
#include "tests/support/platform_rig.h"
#include "velmora_restaurant/team/data/reviews_api.h"

#include <QJsonArray>
#include <QtTest>

#include <functional>

using namespace velmora;
using namespace velmora::test;
using namespace std::chrono_literals;

namespace {

using ReviewsCall = std::function<QCoro::Task<>(ReviewsApi&)>;

// The space makes the id one that has to be percent-encoded in a path.
const QString kReviewsOrg = QStringLiteral("org 1");

} // namespace

// QFETCH takes the call out of a QVariant, so the std::function type must be known to the metatype
// system. The macro specialises a Qt template and has to stand at global scope.
Q_DECLARE_METATYPE(ReviewsCall)

class ReviewsApiTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<PlatformRig> m_rig;

private slots:
    void init()
    {
        // Qt Test runs init() before each data row as well, so no row sees the requests or routes
        // of another.
        m_rig = std::make_unique<PlatformRig>(ApiClient::Timing{2s, 2s, {10ms, 10ms}});
        m_rig->signIn();
    }
    void cleanup() { m_rig.reset(); }

    void sendsEachCallAsThePlatformExpects_data()
    {
        addSentCallColumns<ReviewsCall>();
        const auto row = [](auto... args) { addSentCallRow<ReviewsCall>(args...); };
        // The least that reads as a page: both keys are there, though empty. Without the summary
        // the call fails, as the "no summary" row further down shows.
        const char* page = R"({"summary": {}, "items": []})";
        // No offset is passed here, and the query still carries offset=0 next to the page size of
        // 30.
        row(
            "first page", [](ReviewsApi& api) { return discardAnswer(api.list(kReviewsOrg, ReviewFilter::all)); },
            "GET", "organizations/{org}/reviews", "/reviews", "filter=all&limit=30&offset=0", "none", page);
        row(
            "a next page of the unanswered",
            [](ReviewsApi& api) { return discardAnswer(api.list(kReviewsOrg, ReviewFilter::unanswered, 30)); }, "GET",
            "organizations/{org}/reviews", "/reviews", "filter=unanswered&limit=30&offset=30", "none", page);
        row(
            "low", [](ReviewsApi& api) { return discardAnswer(api.list(kReviewsOrg, ReviewFilter::low, 60)); }, "GET",
            "organizations/{org}/reviews", "/reviews", "filter=low&limit=30&offset=60", "none", page);
        // A bare slash would split the id into two segments and a bare # would start a fragment,
        // so "ord/7#1" must travel as ord%2F7%231.
        row(
            "reply", [](ReviewsApi& api) { return api.reply(kReviewsOrg, "ord/7#1", "Merci !"); }, "POST",
            "organizations/{org}/reviews/{order}/reply", "/reviews/ord%2F7%231/reply", "", R"({"reply":"Merci !"})");
    }
    void sendsEachCallAsThePlatformExpects()
    {
        QFETCH(ReviewsCall, call);
        answerTheRow(m_rig->server);
        ReviewsApi api(m_rig->client);
        const auto outcome = awaited(call(api));
        QVERIFY2(!outcome->failed(), qPrintable(failureOf(outcome)));
        verifyTheSentCall(m_rig->server);
    }

    // A page answered with 2,000 reviews, the first twice: no more than the 30 asked for, each once.
    void aPageKeepsWhatItAskedFor()
    {
        QJsonArray items;
        for (int i = 0; i < 2000; ++i)
            items.append(QJsonObject{{"orderId", QString("o%1").arg(i)}, {"orderNumber", 1000 + i}, {"stars", 5}});
        // The answer now starts o0, o0, o1 and holds 2,001 entries.
        items.insert(1, items.at(0));
        m_rig->server.on("GET", "organizations/{org}/reviews",
                         FakeResponse::json(QJsonObject{{"summary", QJsonObject{}}, {"items", items}}));
        ReviewsApi api(m_rig->client);
        const auto outcome = awaited(api.list(kReviewsOrg, ReviewFilter::all));
        QVERIFY2(outcome->value, qPrintable(failureOf(outcome)));
        const QList<Review>& read = outcome->value->items;
        QCOMPARE(read.size(), qsizetype(ReviewsApi::pageSize));
        QCOMPARE(read.at(0).orderId, QString("o0"));
        QCOMPARE(read.at(1).orderId, QString("o1"));
        // Tells the order of the two steps: dropping the duplicate first and then cutting at 30
        // ends at o29, whereas cutting first would end at o28 and leave 29 reviews.
        QCOMPARE(read.last().orderId, QString("o29"));
    }

    void pagesFailOnAnswersOfAnotherShape_data()
    {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<QString>("outcome");
        // Valid JSON of the wrong shape reads as "format", while a refusal by the platform keeps
        // its status and code.
        QTest::newRow("a list") << FakeResponse::json(QJsonArray()) << "format";
        QTest::newRow("no summary") << FakeResponse::json(QJsonObject{{"items", QJsonArray()}}) << "format";
        QTest::newRow("refused") << FakeResponse::error(403, "FORBIDDEN") << "ApiException 403 FORBIDDEN";
    }
    void pagesFailOnAnswersOfAnotherShape()
    {
        QFETCH(FakeResponse, answer);
        m_rig->server.on("GET", "organizations/{org}/reviews", answer);
        ReviewsApi api(m_rig->client);
        QTEST(failureOf(awaited(api.list(kReviewsOrg, ReviewFilter::all))), "outcome");
    }
};

// Creates a QCoreApplication, which gives the awaited calls an event loop without needing a
// display.
QTEST_GUILESS_MAIN(ReviewsApiTest)
#include "reviews_api_test.moc"
