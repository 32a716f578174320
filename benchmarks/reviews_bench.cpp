// The reviews page under load: 10,000 reviews from the fake platform over the real API client, 30
// a page. Times the page's first show holding them (made, laid out and its first frame painted),
// "Show more" appending a page (from the controller's news to the page laid out) and the rebuild
// after a reply (cards updated in place), each beside its goal and beside the yardstick of the
// same work at one page (30 reviews).
// Then the staff page of the same team: a reload where one of 200 members changed, from the
// controller's news to the page laid out, beside the same reload with 20 members (goal: at most
// twice as long, the rows being changed in place).
//
//   velmora_reviews_bench [rounds]   (default 10; QT_QPA_PLATFORM defaults to offscreen)
#include "benchmarks/support/bench_app.h"
#include "benchmarks/support/bench_platform.h"
#include "benchmarks/support/bench_report.h"
#include "benchmarks/support/bench_timing.h"
#include "benchmarks/support/paint_watch.h"
#include "tests/support/fake_platform.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/theme/vm_fonts.h"
#include "velmora_restaurant/team/data/reviews_api.h"
#include "velmora_restaurant/team/data/staff_api.h"
#include "velmora_restaurant/team/state/reviews_controller.h"
#include "velmora_restaurant/team/state/staff_controller.h"
#include "velmora_restaurant/team/ui/reviews_page.h"
#include "velmora_restaurant/team/ui/staff_page.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <cstdio>

#include <memory>
#include <utility>
#include <vector>

using namespace velmora;
using namespace velmora::test;
using velmora::bench::median;
using velmora::bench::waitFor;

namespace {

// The reviews a well-known restaurant has gathered, in whole pages.
constexpr int kReviews = 10000;
constexpr int kPages = (kReviews + ReviewsApi::pageSize - 1) / ReviewsApi::pageSize;
constexpr double kFirstShowGoalMs = 200;
constexpr double kMoreGoalMs = 60;
constexpr double kReplyGoalMs = 30;
constexpr double kStaffReloadRatio = 2;

QJsonObject reviewJson(int i)
{
    QJsonObject review{{"orderId", QStringLiteral("o%1").arg(i)},
                       {"orderNumber", 1000 + i},
                       {"stars", i % 5 + 1},
                       {"customerName", QStringLiteral("Client %1").arg(i)},
                       {"createdAt", QStringLiteral("2026-12-01T12:%1:00Z").arg(i % 60, 2, 10, QChar('0'))}};
    if (i % 2 == 0)
        review.insert("comment", QStringLiteral("Très bon, livré chaud et à l'heure. Merci !"));
    if (i % 3 == 0)
        review.insert("reply", QStringLiteral("Merci pour votre avis, à bientôt."));
    return review;
}

// The platform's reviews, 30 at a time from the asked offset.
FakeResponse page(const RecordedRequest& r, int total)
{
    const int offset = r.query.queryItemValue("offset").toInt();
    QJsonArray items;
    for (int i = offset; i < std::min(total, offset + ReviewsApi::pageSize); ++i)
        items.append(reviewJson(i + 1));
    const QJsonObject summary{{"count", total},
                              {"average", 3.9},
                              {"unanswered", total - total / 3},
                              {"distribution", QJsonObject{{"5", total / 5}, {"4", total / 5}, {"3", total / 5}}}};
    return FakeResponse::json(QJsonObject{{"summary", summary}, {"items", items}});
}

struct Timings
{
    double firstShow{0};
    std::vector<double> more;
    std::vector<double> reply;
};

// The page holding `pages` pages: its first show; then each next page and a reply, from the
// controller's news (a clock connected before the page) to the page laid out.
Timings measure(int pages, int rounds, LocaleController& locale)
{
    Timings timings;
    bench::SignedInPlatform platform;
    const int total = (pages + rounds) * ReviewsApi::pageSize;
    platform.server.on("GET", "/organizations/{org}/reviews",
                       [total](const RecordedRequest& r) { return page(r, total); });
    platform.server.on("POST", "/organizations/{org}/reviews/{order}/reply", FakeResponse::json(QJsonObject{}));
    ReviewsApi api(platform.client);
    ReviewsController controller(api, QStringLiteral("r1"));
    bench::finish(controller.load());
    for (int i = 1; i < pages; ++i)
        bench::finish(controller.loadMore());
    if (controller.items().size() != pages * ReviewsApi::pageSize)
        qFatal("the page holds %d reviews, not %d", int(controller.items().size()), pages * ReviewsApi::pageSize);

    // Started by the controller's news before the page hears it: connected before the page is made.
    // A reply's news is the review it changed, told just before the list's change.
    QElapsedTimer news;
    bool replyTold = false;
    QObject::connect(&controller, &ReviewsController::replied, [&news, &replyTold] {
        news.start();
        replyTold = true;
    });
    QObject::connect(&controller, &ReviewsController::changed, [&news, &replyTold] {
        if (!std::exchange(replyTold, false))
            news.start();
    });
    QElapsedTimer clock;
    clock.start();
    auto view = std::make_unique<ReviewsPage>(controller, locale);
    view->resize(1366, 768);
    view->show();
    // Laid out and painted: the first frame the user sees.
    bench::deliverFrame(view.get());
    timings.firstShow = clock.nsecsElapsed() / 1e6;
    // The load the page starts as it opens ends first.
    waitFor([&controller] { return !controller.loading(); });

    // After the page's own reaction: the answer's news to the page laid out, once the page or the
    // reply has landed.
    std::vector<double>* into = nullptr;
    QObject::connect(&controller, &ReviewsController::changed, view.get(), [&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        if (into && !controller.loading() && !controller.replying())
            into->push_back(news.nsecsElapsed() / 1e6);
    });
    for (int round = 0; round < rounds; ++round) {
        into = &timings.more;
        bench::finish(controller.loadMore());
        into = &timings.reply;
        const Review target = controller.items().at(round * 7 % controller.items().size());
        bench::finish(controller.reply(target.orderId, QStringLiteral("Merci, à bientôt !")));
    }
    into = nullptr;
    return timings;
}

QJsonObject memberJson(int i, int version)
{
    return {{"userId", QStringLiteral("u%1").arg(i)},
            {"phone", QStringLiteral("+21355501%1").arg(i, 4, 10, QChar('0'))},
            {"fullName", QStringLiteral("Employé %1 · %2").arg(i).arg(version)},
            {"role", i == 0  ? "OWNER"
                     : i % 3 ? "WAITER"
                             : "CASHIER"},
            {"hasPin", i % 4 != 0},
            {"pinLocked", i % 17 == 0}};
}

// The staff page holding `members` members, shown: each round one member's name changes and the
// list is loaded again; from the controller's news to the page laid out.
std::vector<double> measureStaff(int members, int rounds, LocaleController& locale)
{
    bench::SignedInPlatform platform;
    QJsonArray staff;
    for (int i = 0; i < members; ++i)
        staff.append(memberJson(i, 0));
    platform.server.on("GET", "/organizations/{org}/staff",
                       [&staff](const RecordedRequest&) { return FakeResponse::json(staff); });
    StaffApi api(platform.client, platform.store);
    StaffController controller(api, QStringLiteral("r1"));
    QElapsedTimer news;
    QObject::connect(&controller, &StaffController::changed, [&news] { news.start(); });
    auto view = std::make_unique<StaffPage>(controller, locale);
    view->resize(1366, 768);
    view->show();
    waitFor([&controller] { return controller.members() && !controller.loading(); });
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);

    std::vector<double> reloads;
    bool timing = false;
    QObject::connect(&controller, &StaffController::changed, view.get(), [&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        if (timing && !controller.loading())
            reloads.push_back(news.nsecsElapsed() / 1e6);
    });
    for (int round = 0; round < rounds; ++round) {
        const int changed = 1 + round * 7 % (members - 1);
        staff.replace(changed, memberJson(changed, round + 1));
        timing = true;
        bench::finish(controller.load());
        timing = false;
    }
    view.reset();
    return reloads;
}

} // namespace

int main(int argc, char** argv)
{
    bench::offscreenTestRun();
    QApplication app(argc, argv);
    const int rounds = bench::roundsArgument(argc, argv, 10);
    velmora::bench::loadBundledFonts();
    bench::ScreenSetting setting;
    LocaleController& locale = setting.locale;

    // The first run warms the fonts and styles up; the yardstick is measured after the large run.
    measure(1, 1, locale);
    const Timings large = measure(kPages, rounds, locale);
    const Timings small = measure(1, rounds, locale);

    const auto line = [](const char* what, double value, double yardstick, double goal) {
        bench::printRatio(what, value, "the same at one page", yardstick, bench::Goal::under(goal));
    };
    std::printf("reviews page, %d reviews, %d rounds\n", int(kPages * ReviewsApi::pageSize), rounds);
    line("first show", large.firstShow, small.firstShow, kFirstShowGoalMs);
    line("show more, median", median(large.more), median(small.more), kMoreGoalMs);
    line("reply's rebuild, median", median(large.reply), median(small.reply), kReplyGoalMs);

    measureStaff(20, 1, locale);
    const std::vector<double> manyMembers = measureStaff(200, rounds, locale);
    const std::vector<double> fewMembers = measureStaff(20, rounds, locale);
    std::printf("staff page, a reload where one member changed, %d rounds\n", rounds);
    bench::printRatio("200 members, median", median(manyMembers), "20 members", median(fewMembers),
                      bench::Goal::ratioAtMost(kStaffReloadRatio));
    return 0;
}
