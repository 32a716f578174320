// The stand-in's staff and reviews through the program's own APIs: the demo staff and roster, the
// platform's refusals of writes, the PIN login that hands the session to the member with the
// member's role, the lock after five wrong PINs, and the reviews paged, filtered and answered.
#include "tests/support/api_outcome.h"
#include "tests/support/async_test.h"
#include "tests/support/standin_rig.h"
#include "velmora_foundation/core/api/api_exception.h"
#include "velmora_foundation/core/restaurant/restaurants_api.h"
#include "velmora_restaurant/team/data/reviews_api.h"
#include "velmora_restaurant/team/data/staff_api.h"

#include <QtTest>

#include <algorithm>
#include <functional>

using namespace velmora;
using namespace velmora::test;

namespace {

const QString kAlgiers = QStringLiteral("org_dar_el_bahdja"); // on the paid plan
const QString kOran = QStringLiteral("org_saveurs_oran");     // on the free plan

using StaffWrite = std::function<QCoro::Task<>(StaffApi&)>;

// Returns a copy, so the result outlives a temporary list passed in straight from rig.run. With no
// match it returns a default StaffMember, whose empty userId is how a caller can tell that the
// name is not there; with duplicate names the first one wins.
StaffMember byName(const QList<StaffMember>& members, const QString& name)
{
    const auto found = std::find_if(members.cbegin(), members.cend(),
                                    [&name](const StaffMember& m) { return m.displayName() == name; });
    return found == members.cend() ? StaffMember{} : *found;
}

} // namespace

// Qt Test carries the values of a data table by their metatype, so the function type is declared
// as one here. The macro specialises a Qt template and therefore has to stand outside the
// anonymous namespace.
Q_DECLARE_METATYPE(StaffWrite)

class StandinTeamTest : public QObject
{
    Q_OBJECT

    template <class T> QString failureOfRun(StandinRig& rig, QCoro::Task<T> task)
    {
        // The task is moved because a QCoro task cannot be copied. The outcome keeps the exception
        // instead of throwing it, so a refusal can be compared as plain text and a success reads
        // "ok".
        return failureOf(rig.outcome(std::move(task)));
    }

private slots:
    void theDemoStaffAndTheirRoster()
    {
        StandinRig rig;
        QVERIFY(rig.signIn());
        StaffApi api(rig.client, rig.store);
        const QList<StaffMember> staff = rig.run(api.list(kAlgiers));
        QCOMPARE(staff.size(), 6);
        QCOMPARE(staff.first().role, StaffRole::owner);
        QVERIFY(staff.first().hasPin);
        // The roles expected after the owner, in list order. The owner is at index 0 of staff but
        // not in this list, hence the i - 1 below: staff.at(1) is the manager and staff.at(5) the
        // second waiter.
        const QList<StaffRole> roles{StaffRole::manager, StaffRole::cashier, StaffRole::waiter, StaffRole::kitchen,
                                     StaffRole::waiter};
        for (int i = 1; i < staff.size(); ++i) {
            QCOMPARE(staff.at(i).role, roles.at(i - 1));
            QVERIFY(!staff.at(i).phone.isEmpty());
        }
        QVERIFY(!byName(staff, "Rachid Bouzid").hasPin);
        QVERIFY(byName(staff, "Lyes Amrani").pinLocked);
        QVERIFY(!byName(staff, "Nadia Cherif").pinLocked);

        const QList<StaffMember> roster = rig.run(api.roster(kAlgiers));
        // Six members less the one without a PIN leave five. A member whose PIN is locked still
        // has one and stays on the roster.
        QCOMPARE(roster.size(), 5);
        QVERIFY(std::all_of(roster.cbegin(), roster.cend(), [](const StaffMember& m) { return m.hasPin; }));
    }

    void writesMeetThePlatformsRules_data()
    {
        QTest::addColumn<StaffWrite>("write");
        QTest::addColumn<QString>("outcome");
        // Builds a row's write with a fixed name, so rows differ in phone, PIN and role alone. The
        // lambda keeps the bare pointers, which is sound for string literals since they live as
        // long as the program; a temporary string's data would be gone by the time the row runs.
        const auto add = [](const char* phone, const char* pin, StaffRole role = StaffRole::cashier) {
            // Wrapped explicitly because the value streamed into a row must have exactly the
            // column's type, and a bare lambda does not.
            return StaffWrite([phone, pin, role](StaffApi& api) {
                return api.add(kAlgiers, QStringLiteral("Rym Ali"), phone, pin, role);
            });
        };
        QTest::newRow("a run up") << add("0770998877", "1234") << "ApiException 400 WEAK_PIN";
        QTest::newRow("a run down") << add("0770998877", "987654") << "ApiException 400 WEAK_PIN";
        QTest::newRow("a repeat") << add("0770998877", "1111") << "ApiException 400 WEAK_PIN";
        QTest::newRow("a letter") << add("0770998877", "12a4") << "ApiException 400 INVALID_PIN";
        QTest::newRow("three digits") << add("0770998877", "482") << "ApiException 400 INVALID_PIN";
        QTest::newRow("seven digits") << add("0770998877", "4829371") << "ApiException 400 INVALID_PIN";
        // The PIN 4821 is one that a later row sees accepted, so the phone is what gets this row
        // refused.
        QTest::newRow("a landline") << add("021998877", "4821") << "ApiException 400 INVALID_PHONE";
        QTest::newRow("the owner's role")
            << add("0770998877", "4821", StaffRole::owner) << "ApiException 403 CANNOT_MANAGE_ROLE";
        // An empty PIN is allowed, as the last row shows, which leaves the phone already in use as
        // the reason for the 409.
        QTest::newRow("the manager's phone") << add("0661987654", "") << "ApiException 409 ALREADY_MEMBER";
        QTest::newRow("the owner edited")
            << StaffWrite([](StaffApi& api) { return api.update(kAlgiers, "u-owner", QString("K"), "", {}); })
            << "ApiException 403 CANNOT_EDIT_OWNER";
        QTest::newRow("the owner removed") << StaffWrite([](StaffApi& api) { return api.remove(kAlgiers, "u-owner"); })
                                           << "ApiException 403 CANNOT_EDIT_OWNER";
        // The target is the manager, whom the owner may edit, so the refusal comes from the role
        // asked for and not from the member.
        QTest::newRow("someone made owner")
            << StaffWrite([](StaffApi& api) { return api.update(kAlgiers, "u-manager", {}, "", StaffRole::owner); })
            << "ApiException 403 CANNOT_MANAGE_ROLE";
        QTest::newRow("a stranger removed")
            << StaffWrite([](StaffApi& api) { return api.remove(kAlgiers, "u-nobody"); })
            << "ApiException 404 NOT_A_MEMBER";
        // The same digits as in the other rows, written with spaces, are accepted.
        QTest::newRow("a good new member") << add("0770 99 88 77", "4821") << "ok";
        QTest::newRow("a member without a PIN") << add("0770998877", "") << "ok";
    }
    void writesMeetThePlatformsRules()
    {
        QFETCH(StaffWrite, write);
        StandinRig rig;
        QVERIFY(rig.signIn());
        StaffApi api(rig.client, rig.store);
        QTEST(failureOfRun(rig, write(api)), "outcome");
    }

    void membersAreAddedEditedAndRemoved()
    {
        StandinRig rig;
        QVERIFY(rig.signIn());
        StaffApi api(rig.client, rig.store);
        rig.run(api.add(kAlgiers, QStringLiteral("Rym Ali"), QStringLiteral("0770998877"), QStringLiteral("4821"),
                        StaffRole::waiter));
        StaffMember rym = byName(rig.run(api.list(kAlgiers)), "Rym Ali");
        // The phone comes back in international form: the leading 0 of 0770998877 gives way to
        // +213.
        QCOMPARE(rym.phone, QStringLiteral("+213770998877"));
        QCOMPARE(rym.role, StaffRole::waiter);
        QVERIFY(rym.hasPin);

        rig.run(api.update(kAlgiers, rym.userId, QStringLiteral("Rym Aliouat"), QString(), StaffRole::kitchen));
        rym = byName(rig.run(api.list(kAlgiers)), "Rym Aliouat");
        QCOMPARE(rym.role, StaffRole::kitchen);
        // The five of the demo roster plus Rym. The edit passed an empty PIN, and her place on the
        // roster shows that this left her PIN as it was.
        QCOMPARE(rig.run(api.roster(kAlgiers)).size(), 6);

        rig.run(api.remove(kAlgiers, rym.userId));
        QCOMPARE(rig.run(api.list(kAlgiers)).size(), 6);
        QVERIFY(byName(rig.run(api.list(kAlgiers)), "Rym Aliouat").userId.isEmpty());
    }

    // The owner hands the session to the cashier: the member's own session, whose restaurant carries
    // the cashier's role, and no more staff list.
    void aPinLoginHandsTheSessionToTheMember()
    {
        StandinRig rig;
        QVERIFY(rig.signIn());
        StaffApi api(rig.client, rig.store);
        const StaffMember cashier = byName(rig.run(api.roster(kAlgiers)), "Nadia Cherif");
        // A refused login leaves the owner's session in place and counts as one wrong PIN, well
        // short of the five that lock, so the right PIN still works next.
        QCOMPARE(failureOfRun(rig, api.pinLogin(kAlgiers, cashier.userId, "2581")), "ApiException 403 PIN_WRONG");
        rig.run(api.pinLogin(kAlgiers, cashier.userId, QString::fromLatin1(standin::StandinStaff::cashierPin)));
        QCOMPARE(rig.store.profile(), (Profile{{"id", cashier.userId}, {"phone", ""}}));

        RestaurantsApi restaurants(rig.client);
        // Asked through the same client as before the login, so the single restaurant and its
        // CASHIER role come from the session that was swapped in the store.
        const QList<RestaurantRef> mine = rig.run(restaurants.myRestaurants());
        QCOMPARE(mine.size(), 1);
        QCOMPARE(mine.first().id, kAlgiers);
        QCOMPARE(mine.first().roles, QStringList{"CASHIER"});
        QCOMPARE(failureOfRun(rig, api.list(kAlgiers)), "ApiException 403 FORBIDDEN");
        // The roster stays readable for a cashier although the full staff list is refused.
        QCOMPARE(rig.run(api.roster(kAlgiers)).size(), 5);
    }

    void fiveWrongPinsLockForTenMinutes()
    {
        StandinRig rig;
        QVERIFY(rig.signIn());
        StaffApi api(rig.client, rig.store);
        const StaffMember waiter = byName(rig.run(api.roster(kAlgiers)), "Yacine Mansouri");
        // Four wrong PINs are each answered with PIN_WRONG; the fifth, sent after the loop, is the
        // one that brings the lock and already reports it.
        for (int i = 0; i < 4; ++i)
            QCOMPARE(failureOfRun(rig, api.pinLogin(kAlgiers, waiter.userId, "0000")), "ApiException 403 PIN_WRONG");
        QCOMPARE(failureOfRun(rig, api.pinLogin(kAlgiers, waiter.userId, "0000")), "ApiException 423 PIN_LOCKED");
        // Even the right PIN is refused now, so the lock is checked ahead of the PIN.
        QCOMPARE(failureOfRun(rig, api.pinLogin(kAlgiers, waiter.userId, standin::StandinStaff::waiterPin)),
                 "ApiException 423 PIN_LOCKED");
        QVERIFY(byName(rig.run(api.roster(kAlgiers)), "Yacine Mansouri").pinLocked);
        // A new PIN given by the owner ends the lock.
        rig.run(api.update(kAlgiers, waiter.userId, std::nullopt, QStringLiteral("6093"), std::nullopt));
        // No login has succeeded before this one, so the update above still ran in the owner's
        // session, which is what allowed it to set a PIN.
        QCOMPARE(failureOfRun(rig, api.pinLogin(kAlgiers, waiter.userId, "6093")), "ok");
    }

    void theFreePlanLocksTheStaff()
    {
        StandinRig rig;
        QVERIFY(rig.signIn());
        StaffApi api(rig.client, rig.store);
        QCOMPARE(failureOfRun(rig, api.list(kOran)), "ApiException 403 PLAN_FEATURE_LOCKED");
    }

    void reviewsArePagedFilteredAndAnswered()
    {
        StandinRig rig;
        QVERIFY(rig.signIn());
        ReviewsApi api(rig.client);
        ReviewList page = rig.run(api.list(kAlgiers, ReviewFilter::all));
        // Copied out because page is reassigned further down, while the figures from before the
        // reply are needed to compare with those after it.
        const ReviewSummary summary = page.summary;
        QCOMPARE(summary.count, 75);
        int counted = 0;
        for (int stars = 1; stars <= 5; ++stars)
            counted += summary.withStars(stars);
        // The summary covers all 75 reviews and not just the page fetched with it, so its five
        // star counts add up to the total.
        QCOMPARE(counted, 75);
        QVERIFY(summary.average && *summary.average >= 3 && *summary.average <= 5);
        QVERIFY(summary.unanswered > 0 && summary.unanswered < 75);
        QCOMPARE(page.items.size(), 30);
        QVERIFY(page.items.first().createdAt >= page.items.last().createdAt);
        // The last argument is the offset: with pages of 30, skipping 60 of 75 leaves 15.
        QCOMPARE(rig.run(api.list(kAlgiers, ReviewFilter::all, 60)).items.size(), 15);

        const ReviewList low = rig.run(api.list(kAlgiers, ReviewFilter::low));
        // The low filter takes one and two stars, and the page limit still applies: counts of 4
        // and 7 would give 11 items, counts of 20 and 15 would give 30.
        QCOMPARE(low.items.size(), qMin(30, summary.withStars(1) + summary.withStars(2)));
        QVERIFY(std::all_of(low.items.cbegin(), low.items.cend(), [](const Review& r) { return r.stars <= 2; }));

        page = rig.run(api.list(kAlgiers, ReviewFilter::unanswered));
        QVERIFY(std::none_of(page.items.cbegin(), page.items.cend(), [](const Review& r) { return r.answered(); }));
        // first() needs a page that is not empty, which the check of summary.unanswered above
        // stands for. The copy survives the next assignment to page.
        const Review waiting = page.items.first();
        rig.run(api.reply(kAlgiers, waiting.orderId, QStringLiteral("  Merci, à bientôt  ")));
        page = rig.run(api.list(kAlgiers, ReviewFilter::all));
        QCOMPARE(page.summary.unanswered, summary.unanswered - 1);
        const auto answered = std::find_if(page.items.cbegin(), page.items.cend(),
                                           [&waiting](const Review& r) { return r.orderId == waiting.orderId; });
        // Guards the dereference below. The search covers the first page alone, so the review
        // answered has to be among the 30 newest.
        QVERIFY(answered != page.items.cend());
        QCOMPARE(answered->reply, std::optional<QString>("Merci, à bientôt"));
        // A reply is trimmed before it is judged, so three spaces count as empty.
        QCOMPARE(failureOfRun(rig, api.reply(kAlgiers, waiting.orderId, "   ")), "ApiException 400 VALIDATION_ERROR");
        QCOMPARE(failureOfRun(rig, api.reply(kAlgiers, "ord_unknown", "Merci")), "ApiException 404 REVIEW_NOT_FOUND");
    }

    void reviewsAreForOwnersAndManagers()
    {
        StandinRig rig;
        QVERIFY(rig.signIn());
        StaffApi staff(rig.client, rig.store);
        const StaffMember cashier = byName(rig.run(staff.roster(kAlgiers)), "Nadia Cherif");
        // From here on the session is the cashier's, and the reviews call below is refused for
        // that role.
        rig.run(staff.pinLogin(kAlgiers, cashier.userId, QString::fromLatin1(standin::StandinStaff::cashierPin)));
        ReviewsApi api(rig.client);
        QCOMPARE(failureOfRun(rig, api.list(kAlgiers, ReviewFilter::all)), "ApiException 403 FORBIDDEN");
    }
};

QTEST_GUILESS_MAIN(StandinTeamTest)
#include "standin_team_test.moc"
