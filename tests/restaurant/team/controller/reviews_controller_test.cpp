// The reviews controller against a fake platform that pages and filters its reviews as the
// platform does: pages of 30, the next page's offset, replies that update the list and the count,
// the latest load winning, and failures that keep what was shown.
#include "tests/support/async_test.h"
#include "tests/support/platform_rig.h"
#include "velmora_restaurant/team/data/reviews_api.h"
#include "velmora_restaurant/team/state/reviews_controller.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace velmora;
using namespace velmora::test;
using namespace std::chrono_literals;

// QFETCH reads these enums out of a QVariant, which needs them declared as metatypes, at global
// scope.
Q_DECLARE_METATYPE(velmora::ReviewsError)
Q_DECLARE_METATYPE(velmora::ReviewFilter)

namespace {

const QString kReviews = QStringLiteral("organizations/{org}/reviews");
// Built from kReviews, so it must stay below it: constants of one source file are initialised in
// the order they are written.
const QString kReply = kReviews + QStringLiteral("/{order}/reply");

// A missing "reply" reads as an empty string, so an absent reply and an empty one both count as
// unanswered.
bool waitsForReply(const QJsonObject& review)
{
    return review.value("reply").toString().isEmpty();
}

} // namespace

// Plays both sides. m_reviews is the platform's own list, which page() reads and storeReply()
// edits, while the controller sees no more of it than the answers it gets. A test can thus change
// the list between two requests and compare what the controller holds with what the platform has.
class ReviewsControllerTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<PlatformRig> m_rig;
    // The api is built on the rig's client and the controller on the api, so this order of members
    // also destroys them from the user down to what it uses.
    std::unique_ptr<ReviewsApi> m_api;
    std::unique_ptr<ReviewsController> m_controller;
    // Not reset by init(), and Qt Test uses one object for all tests, so a test calls seed()
    // before it loads.
    QJsonArray m_reviews;

    // `count` reviews "o1" ... of 1 to 5 stars; every `answeredEvery`-th one answered (0: none).
    void seed(int count, int answeredEvery = 0)
    {
        m_reviews = QJsonArray();
        for (int i = 1; i <= count; ++i) {
            // Stars follow i % 5 + 1: o1 has 2, o4 has 5 and o5 has 1. With seed(4, 2), o2 and o4
            // are the answered ones.
            QJsonObject review{
                {"orderId", QStringLiteral("o%1").arg(i)}, {"orderNumber", 1000 + i}, {"stars", i % 5 + 1}};
            if (answeredEvery > 0 && i % answeredEvery == 0)
                review.insert("reply", "Merci");
            m_reviews.append(review);
        }
    }

    // Filters first and cuts the page afterwards, so the offset counts within the filtered list
    // and not within all reviews. The summary covers the whole list whatever the filter is.
    FakeResponse page(const RecordedRequest& r) const
    {
        const QString filter = r.query.queryItemValue("filter");
        QJsonArray chosen;
        int unanswered = 0;
        for (const QJsonValue& value : m_reviews) {
            const QJsonObject review = value.toObject();
            // Counted before the filter can skip the review, so the figure is the same under each
            // filter.
            unanswered += waitsForReply(review) ? 1 : 0;
            if ((filter == u"unanswered" && !waitsForReply(review)) ||
                (filter == u"low" && review.value("stars").toInt() > 2))
                continue;
            chosen.append(review);
        }
        const int offset = r.query.queryItemValue("offset").toInt();
        const int limit = r.query.queryItemValue("limit").toInt();
        QJsonArray items;
        // An offset at or past the end gives an empty page, not an error: offset 60 of 60 reviews
        // has no items.
        for (int i = offset; i < chosen.size() && i < offset + limit; ++i)
            items.append(chosen.at(i));
        return FakeResponse::json(QJsonObject{
            {"summary", QJsonObject{{"count", m_reviews.size()}, {"average", 3.5}, {"unanswered", unanswered}}},
            {"items", items}});
    }

    // Stores the reply in m_reviews, so a page asked later shows it and the "unanswered" filter
    // drops the review. An unknown order id is answered with 404.
    FakeResponse storeReply(const RecordedRequest& r)
    {
        for (qsizetype i = 0; i < m_reviews.size(); ++i) {
            QJsonObject review = m_reviews.at(i).toObject();
            if (review.value("orderId").toString() == r.params.value("order")) {
                review.insert("reply", r.object().value("reply"));
                // The object above is a copy; without replace() the reply would be lost.
                m_reviews.replace(i, review);
                return FakeResponse::json(QJsonObject{{"ok", true}});
            }
        }
        return FakeResponse::error(404, "REVIEW_NOT_FOUND");
    }

    // Checks that the task ended without an exception. A failure the controller handles itself
    // does not count here and has to be read from error(). A failed check leaves this helper and
    // marks the test as failed, but the calling test goes on.
    void run(QCoro::Task<> task)
    {
        auto outcome = start(std::move(task));
        VM_AWAIT(outcome);
        QVERIFY(!outcome->failed());
    }

    // A reply that ended with an exception has no value and reads as false, like one the
    // controller refused.
    bool reply(const QString& orderId, const QString& text)
    {
        return awaited(m_controller->reply(orderId, text))->value.value_or(false);
    }

    // The offsets of the list requests in the log, which show where each page was asked to start.
    QStringList offsetsAsked() const
    {
        QStringList offsets;
        for (const RecordedRequest& r : m_rig->server.requests("GET", "/organizations/org_1/reviews"))
            offsets << r.query.queryItemValue("offset");
        return offsets;
    }

private slots:
    void init()
    {
        m_rig = std::make_unique<PlatformRig>(ApiClient::Timing{2s, 2s, {5ms, 5ms}});
        m_rig->signIn();
        m_rig->server.on("GET", kReviews, [this](const RecordedRequest& r) { return page(r); });
        m_rig->server.on("POST", kReply, [this](const RecordedRequest& r) { return storeReply(r); });
        m_api = std::make_unique<ReviewsApi>(m_rig->client);
        m_controller = std::make_unique<ReviewsController>(*m_api, QStringLiteral("org_1"));
    }
    void cleanup()
    {
        // Taken down in reverse order of creation, since the controller refers to the api and the
        // api to the rig's client.
        m_controller.reset();
        m_api.reset();
        m_rig.reset();
    }

    void pagesOfThirtyAskForMore_data()
    {
        QTest::addColumn<int>("reviews");
        QTest::addColumn<bool>("moreAfterFirst");
        QTest::addColumn<int>("shownAtEnd");
        QTest::newRow("29") << 29 << false << 29;
        // A full page cannot tell whether another follows, so exactly 30 reviews still report
        // more, and the next page comes back empty.
        QTest::newRow("30") << 30 << true << 30;
        QTest::newRow("45") << 45 << true << 45;
        QTest::newRow("60") << 60 << true << 60;
    }
    void pagesOfThirtyAskForMore()
    {
        QFETCH(int, reviews);
        QFETCH(bool, moreAfterFirst);
        seed(reviews);
        // Before the first load the summary is the default one.
        QCOMPARE(m_controller->summary(), ReviewSummary());
        run(m_controller->load());
        QCOMPARE(m_controller->items().size(), qMin(reviews, 30));
        QTEST(m_controller->hasMore(), "moreAfterFirst");
        QCOMPARE(m_controller->summary().count, reviews);
        while (m_controller->hasMore())
            run(m_controller->loadMore());
        QTEST(int(m_controller->items().size()), "shownAtEnd");
        QCOMPARE(m_controller->items().last().orderId, QStringLiteral("o%1").arg(reviews));
        // Each next page starts after what is held; nothing more is asked once a page comes short
        // (60: an empty third page ends it).
        QStringList expected{"0"};
        // With 45 reviews this gives 0 and 30; with 60 it gives 0, 30 and 60. With 29 the first
        // page is short, so 0 stands alone.
        for (int offset = 30; offset <= reviews && moreAfterFirst; offset += 30)
            expected << QString::number(offset);
        QCOMPARE(offsetsAsked(), expected);
    }

    // Under "unanswered", a reply takes the review out of the list and the count, and the next page
    // starts after what is left.
    void aReplyUnderUnansweredLeavesTheList()
    {
        // Nothing is answered, so the filter matches all 40 and the first page holds o1 to o30.
        seed(40);
        run(m_controller->load(ReviewFilter::unanswered));
        QCOMPARE(m_controller->summary().unanswered, 40);
        // The blanks around the text are there to be trimmed before it is sent.
        QVERIFY(reply("o2", "  Merci de votre visite  "));
        QCOMPARE(m_rig->server.requests().last().object().value("reply").toString(),
                 QStringLiteral("Merci de votre visite"));
        QCOMPARE(m_controller->items().size(), 29);
        QCOMPARE(m_controller->items().at(1).orderId, QStringLiteral("o3"));
        QCOMPARE(m_controller->summary().unanswered, 39);
        // The review still exists, so the total stays while the unanswered figure drops.
        QCOMPARE(m_controller->summary().count, 40);
        run(m_controller->loadMore());
        // With o2 gone the platform has 39 matches, and the 29 held are its positions 0 to 28.
        // Position 29 is o31; asking from 30 would skip it.
        QCOMPARE(offsetsAsked(), (QStringList{"0", "29"}));
        QCOMPARE(m_controller->items().size(), 39);
        QCOMPARE(m_controller->items().at(29).orderId, QStringLiteral("o31"));
    }

    void aReplyUpdatesItsReviewInPlace()
    {
        // o2 and o4 are answered, which leaves o1 and o3 waiting.
        seed(4, 2);
        run(m_controller->load());
        QCOMPARE(m_controller->summary().unanswered, 2);
        QSignalSpy changed(m_controller.get(), &ReviewsController::changed);
        auto sending = start(m_controller->reply("o1", "Merci"));
        // True as soon as the reply has started, before any answer.
        QVERIFY(m_controller->replying());
        VM_AWAIT(sending);
        // Two signals for the whole reply, which takes replying() to true and back to false.
        QCOMPARE(changed.size(), 2);
        QVERIFY(!m_controller->replying());
        QCOMPARE(m_controller->items().size(), 4);
        QCOMPARE(m_controller->items().first().reply, std::optional<QString>("Merci"));
        // The stars are still those of o1, so the reply was set on the held review and the rest of
        // it kept.
        QCOMPARE(m_controller->items().first().stars, 2);
        QCOMPARE(m_controller->summary().unanswered, 1);
        // Replacing a reply counts nothing.
        QVERIFY(reply("o2", "Merci encore"));
        QCOMPARE(m_controller->items().at(1).reply, std::optional<QString>("Merci encore"));
        QCOMPARE(m_controller->summary().unanswered, 1);
    }

    // A review that arrives between two pages pushes the first page's last one onto the next page,
    // so the list holds it twice: a reply reaches both copies and counts once.
    void aReplyReachesAReviewListedTwice_data()
    {
        QTest::addColumn<ReviewFilter>("filter");
        QTest::addColumn<int>("heldAfter");
        // The first page gives 30 and the second 2, so 32 are held. Under "all" both copies of o30
        // stay and show the reply; under "unanswered" both leave, which makes 30.
        QTest::newRow("all") << ReviewFilter::all << 32;
        QTest::newRow("unanswered") << ReviewFilter::unanswered << 30;
    }
    void aReplyReachesAReviewListedTwice()
    {
        QFETCH(ReviewFilter, filter);
        seed(31);
        run(m_controller->load(filter));
        // The newcomer shifts the list by one, so offset 30 now starts at o30 again, followed by
        // o31.
        m_reviews.prepend(QJsonObject{{"orderId", "o99"}, {"orderNumber", 1099}, {"stars", 4}});
        run(m_controller->loadMore());
        QCOMPARE(m_controller->items().at(29).orderId, QStringLiteral("o30"));
        QCOMPARE(m_controller->items().at(30).orderId, QStringLiteral("o30"));
        // The platform counts 32 by now. The 31 comes from the first page, whose summary a next
        // page does not replace.
        QCOMPARE(m_controller->summary().unanswered, 31);
        QVERIFY(reply("o30", "Merci"));
        QTEST(int(m_controller->items().size()), "heldAfter");
        for (const Review& review : m_controller->items()) {
            if (review.orderId == u"o30")
                QCOMPARE(review.reply, std::optional<QString>("Merci"));
        }
        // Down by one although two copies were reached: the count follows reviews, not rows.
        QCOMPARE(m_controller->summary().unanswered, 30);
    }

    // The platform's figure can disagree with the items it sends. Here o1 has no reply while the
    // summary says 0, and taking one off must stop at 0 instead of giving -1.
    void anUnansweredCountOfZeroStaysZero()
    {
        seed(2);
        m_rig->server.on("GET", kReviews,
                         FakeResponse::json(QJsonObject{{"summary", QJsonObject{{"count", 2}, {"unanswered", 0}}},
                                                        {"items", m_reviews}}));
        run(m_controller->load());
        QVERIFY(reply("o1", "Merci"));
        QCOMPARE(m_controller->summary().unanswered, 0);
    }

    void blankOrSecondRepliesSendNothing()
    {
        seed(3);
        run(m_controller->load());
        QSignalSpy changed(m_controller.get(), &ReviewsController::changed);
        // Drops the load's request from the log, so the total at the end counts replies alone.
        m_rig->server.clearLog();
        // Nothing is left of this text after trimming, so it is refused without a request or a
        // signal.
        QVERIFY(!reply("o1", "   \n "));
        QCOMPARE(changed.size(), 0);

        m_rig->server.holdAll("POST", kReply);
        auto first = start(m_controller->reply("o1", "Merci"));
        // Refused although it is for another review: one reply at a time holds for the whole
        // controller, not per review.
        QVERIFY(!reply("o2", "Merci aussi"));
        QTRY_COMPARE(m_rig->server.pending().size(), 1);
        m_rig->server.pending().first()->respond(FakeResponse::json(QJsonObject()));
        VM_AWAIT(first);
        QCOMPARE(first->value, std::optional<bool>(true));
        QCOMPARE(m_rig->server.count("POST", "/organizations/org_1/reviews/o1/reply"), 1);
        // The one request is the reply to o1; neither the blank text nor the reply to o2 reached
        // the platform.
        QCOMPARE(m_rig->server.requests().size(), 1);
    }

    void aFailedReplyKeepsTheListAndTellsWhy_data()
    {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<ReviewsError>("error");
        // A broken connection is told apart from a refusal. A 404 is reported as forbidden, and a
        // 402 has no error of its own and falls under generic.
        QTest::newRow("no answer") << FakeResponse::closeMidway() << ReviewsError::network;
        QTest::newRow("404") << FakeResponse::error(404, "REVIEW_NOT_FOUND") << ReviewsError::forbidden;
        QTest::newRow("plan") << FakeResponse::error(402, "PLAN_REQUIRED") << ReviewsError::generic;
    }
    void aFailedReplyKeepsTheListAndTellsWhy()
    {
        QFETCH(FakeResponse, answer);
        seed(3);
        run(m_controller->load(ReviewFilter::unanswered));
        // A copy taken before the reply, to compare with afterwards. Under this filter a
        // successful reply would have removed o1.
        const QList<Review> shown = m_controller->items();
        // Takes the place of the handler set in init(), so nothing is stored on the platform's
        // side either.
        m_rig->server.on("POST", kReply, answer);
        QVERIFY(!reply("o1", "Merci"));
        QTEST(m_controller->error(), "error");
        QCOMPARE(m_controller->items(), shown);
        QCOMPARE(m_controller->summary().unanswered, 3);
        QVERIFY(!m_controller->replying());
    }

    // Two quick loads show only the second one's result; loading lasts until it ends.
    void theLatestLoadWins_data()
    {
        QTest::addColumn<bool>("olderFirst");
        QTest::newRow("the older answer first") << true;
        QTest::newRow("the older answer last") << false;
    }
    void theLatestLoadWins()
    {
        QFETCH(bool, olderFirst);
        seed(10);
        m_rig->server.holdAll("GET", kReviews);
        auto all = start(m_controller->load(ReviewFilter::all));
        auto low = start(m_controller->load(ReviewFilter::low));
        // The filter changes when the load starts, not when its answer arrives.
        QCOMPARE(m_controller->filter(), ReviewFilter::low);
        QTRY_COMPARE(m_rig->server.pending().size(), 2);
        // Kept as a copy, so both requests can still be found after the first of them has been
        // answered.
        const auto held = m_rig->server.pending();
        // Picks the request by its filter, so the order of the answers does not depend on the
        // order in which the requests arrived.
        const auto answer = [&](const QString& filter) {
            for (const auto& reply : held) {
                if (reply->request().query.queryItemValue("filter") == filter)
                    reply->respond(page(reply->request()));
            }
        };
        if (olderFirst) {
            answer("all");
            VM_AWAIT(all);
            // The answer to the older load is dropped: it neither fills the list nor ends the
            // loading, which now belongs to the newer load.
            QVERIFY(m_controller->loading());
            QVERIFY(m_controller->items().isEmpty());
            answer("low");
            VM_AWAIT(low);
        } else {
            answer("low");
            VM_AWAIT(low);
            answer("all");
            VM_AWAIT(all);
        }
        QVERIFY(!m_controller->loading());
        // These are o1, o5, o6 and o10. The answer for "all" would have shown ten.
        QCOMPARE(m_controller->items().size(), 4); // stars 1 and 2 of ten
        QCOMPARE(m_controller->summary().count, 10);
    }

    void aFailedNextPageKeepsTheListAndCanBeAskedAgain()
    {
        seed(45);
        run(m_controller->load());
        // Two different failures: first an answer without a summary, which does not read as a
        // page, then a server error.
        m_rig->server.onSequence(
            "GET", kReviews,
            {FakeResponse::json(QJsonObject{{"items", QJsonArray()}}), FakeResponse::error(500, "BOOM")});
        run(m_controller->loadMore());
        QCOMPARE(m_controller->error(), ReviewsError::generic);
        QCOMPARE(m_controller->items().size(), 30);
        // Still true after the failure, otherwise the page could not be asked for again.
        QVERIFY(m_controller->hasMore());
        QVERIFY(!m_controller->loading());

        run(m_controller->loadMore());
        QCOMPARE(m_controller->items().size(), 30);

        // Brings back the paging handler in place of the failing sequence.
        m_rig->server.on("GET", kReviews, [this](const RecordedRequest& r) { return page(r); });
        run(m_controller->loadMore());
        // The failed attempts did not move the offset: the page still starts at 30 and adds the
        // last 15.
        QCOMPARE(m_controller->items().size(), 45);
        QVERIFY(!m_controller->hasMore());
        // A next page does not clear the error; the next first page does.
        QCOMPARE(m_controller->error(), ReviewsError::generic);
        run(m_controller->load());
        QCOMPARE(m_controller->error(), ReviewsError::none);
    }

    void aNextPageWaitsForNothingElse()
    {
        seed(45);
        run(m_controller->load());
        m_rig->server.holdAll("GET", kReviews);
        auto more = start(m_controller->loadMore());
        QVERIFY(m_controller->loading());
        // Ends at once without a request. Had it sent one, run() would be waiting for an answer
        // that is being held.
        run(m_controller->loadMore()); // refused while one loads
        QTRY_COMPARE(m_rig->server.pending().size(), 1);
        // A first page asked meanwhile makes the next page's answer stale.
        auto reload = start(m_controller->load());
        QTRY_COMPARE(m_rig->server.pending().size(), 2);
        // Answers both requests, each with the page its own query asks for: one from offset 30,
        // the other from 0.
        for (const auto& reply : m_rig->server.pending())
            reply->respond(page(reply->request()));
        VM_AWAIT(more);
        VM_AWAIT(reload);
        // Had the stale page been added, 45 would be held and hasMore() would be false.
        QCOMPARE(m_controller->items().size(), 30);
        QVERIFY(m_controller->hasMore());
    }

    // After dispose() a load still runs and fills the list, but changed is no longer emitted. An
    // answer that arrives late thus does not reach listeners that may be gone.
    void aDisposedControllerTellsNobody()
    {
        seed(3);
        QSignalSpy changed(m_controller.get(), &ReviewsController::changed);
        m_controller->dispose();
        run(m_controller->load());
        QCOMPARE(changed.size(), 0);
        QCOMPARE(m_controller->items().size(), 3);
    }
};

QTEST_GUILESS_MAIN(ReviewsControllerTest)
#include "reviews_controller_test.moc"
