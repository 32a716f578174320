// The restaurants' commission points: see standin_points.h.

#include "tools/standin/standin_points.h"

#include <QJsonArray>
#include <QRegularExpression>

#include <algorithm>

namespace velmora::standin {

using test::FakeResponse;
using test::RecordedRequest;

namespace {

// isDigit also accepts digits of other scripts, so the bound of 128 keeps only 0 to 9; "+213 555
// 12 34 56" gives 213555123456.
QString digitsOf(const QString& phone)
{
    QString digits;
    for (const QChar c : phone) {
        if (c.isDigit() && c.unicode() < 128)
            digits.append(c);
    }
    return digits;
}

} // namespace

// The only numbers that can receive a gift. They are in the national form without blanks, the form
// gift brings a typed number to before it looks here, so a new entry must be written the same way.
const QStringList& StandinPoints::customerPhones()
{
    static const QStringList phones{QStringLiteral("0555123456"), QStringLiteral("0661234567"),
                                    QStringLiteral("0770112233"), QStringLiteral("0550998877")};
    return phones;
}

// Must run before seed and before any request, since both use the callbacks stored here. The
// handlers keep this pointer, so this object must outlive the server's use of them.
void StandinPoints::install(test::FakePlatform& platform, UserOf userOf, RoleOf roleOf, Now now)
{
    m_userOf = std::move(userOf);
    m_roleOf = std::move(roleOf);
    m_now = std::move(now);
    const QString base = QStringLiteral("/organizations/{org}/points");
    platform.on("GET", base, [this](const RecordedRequest& r) { return summary(r); });
    platform.on("GET", base + "/history", [this](const RecordedRequest& r) { return history(r); });
    platform.on("GET", base + "/withdrawals", [this](const RecordedRequest& r) {
        if (auto refused = refusal(r, true))
            return *refused;
        // refusal has already found this restaurant, which matters because operator[] would
        // otherwise add an empty account for an unknown one. The other handlers rely on the same
        // order.
        Account& account = m_accounts[r.params.value("org")];
        settle(account);
        return FakeResponse::json(200, withdrawalsJson(account));
    });
    platform.on("POST", base + "/redeem", [this](const RecordedRequest& r) { return redeem(r); });
    platform.on("POST", base + "/gifts", [this](const RecordedRequest& r) { return gift(r); });
    platform.on("POST", base + "/withdrawals", [this](const RecordedRequest& r) { return withdraw(r); });
}

// Gives each restaurant an account with a ready history, placed relative to the present so that it
// looks recent on any day. An id seeded again gets a fresh account in place of the old one.
void StandinPoints::seed(const QStringList& restaurantIds)
{
    const QDateTime now = m_now();
    for (int i = 0; i < restaurantIds.size(); ++i) {
        Account account;
        // The first three restaurants get 48, 31 and 14 customers, of whom 19, 13 and 7 are
        // active. A fourth would fall below zero, so a longer list needs another formula.
        account.customers = 48 - 17 * i;
        account.activeCustomers = 19 - 6 * i;
        // Cash withdrawal is open in the first restaurant only, with a limit.
        account.withdrawalOpen = i == 0;
        if (account.withdrawalOpen)
            account.withdrawalLimitMinor = 500000;
        // One row of the history: amounts are signed, above zero for points that come in and below
        // zero for points that leave, and the age is in days before the start.
        struct Seeded
        {
            const char* type;
            QString reference;
            std::optional<qint64> refNumber;
            qint64 amountMinor;
            qint64 daysAgo;
        };
        const QList<Seeded> seeded{
            {"REWARD_GRANT", QStringLiteral("op:order:7F3A9C21B4"), 1031, 125000, 40},
            {"REWARD_GRANT", QStringLiteral("op:delivery:DLV88213"), std::nullopt, 3850, 30},
            {"REWARD_GRANT", QStringLiteral("op:trip:TRP51"), std::nullopt, 6420, 21},
            {"REWARD_GRANT", QStringLiteral("op:stay:STAY2026DEC"), std::nullopt, 22000, 14},
            {"COMPENSATION", QStringLiteral("absent:412390871254"), std::nullopt, 10000, 12},
            {"POINTS_REDEEM", QStringLiteral("pts-seed-1"), std::nullopt, -50000, 10},
            {"POINTS_GIFT", QStringLiteral("pts-seed-2"), std::nullopt, -1500, 7},
            {"REVERSAL", QStringLiteral("op:order:7F3A9C21B4"), 1031, -250, 6},
            {"REWARD_GRANT", QStringLiteral("op:order:C0FFEE42"), 1088, 18050, 3},
            {"REWARD_GRANT", QStringLiteral("op:weird:77"), std::nullopt, 275, 2},
        };
        for (const Seeded& s : seeded) {
            Posting posting;
            posting.id = account.nextPosting++;
            posting.type = QString::fromLatin1(s.type);
            posting.reference = s.reference;
            posting.refNumber = s.refNumber;
            // Restaurants after the first get two thirds, so the accounts differ. Multiplying
            // before dividing keeps the integer arithmetic useful: 125000 gives 83333 and -250
            // gives -166, both cut toward zero.
            posting.amountMinor = s.amountMinor * (i == 0 ? 1 : 2) / (i == 0 ? 1 : 3);
            posting.createdAt = now.addDays(-s.daysAgo);
            // Credited at once, so these rows count in the balance from the start.
            posting.creditedAt = posting.createdAt;
            account.postings.append(posting);
        }
        // Earned today; credited a few minutes into the run, as the platform receives each
        // order's commission.
        for (int k = 0; k < 3; ++k) {
            // The three are worth 2500, 4250 and 6000, so 12750 is pending at first. They turn
            // into credited points 2, 4 and 6 minutes after seeding, with no further write,
            // because credited and pending compare creditedAt with the clock.
            Posting posting;
            posting.id = account.nextPosting++;
            posting.type = QStringLiteral("REWARD_GRANT");
            posting.reference = QStringLiteral("op:order:TODAY%1").arg(k + 1);
            posting.refNumber = 1100 + k;
            posting.amountMinor = 2500 + 1750 * k;
            posting.createdAt = now.addSecs(-3600 * (k + 1));
            posting.creditedAt = now.addSecs(120 * (k + 1));
            account.postings.append(posting);
        }
        if (account.withdrawalOpen) {
            // The paid request is matched by the PAYOUT posting of -30000 below; the rejected one
            // has no posting, as its points count as never having left. Requests are appended
            // oldest first, which withdrawalsJson relies on.
            account.withdrawals.append(
                Withdrawal{QStringLiteral("wd-%1-1").arg(i + 1), 30000, QStringLiteral("PAID"), now.addDays(-20)});
            account.withdrawals.append(
                Withdrawal{QStringLiteral("wd-%1-2").arg(i + 1), 90000, QStringLiteral("REJECTED"), now.addDays(-9)});
            Posting payout;
            payout.id = account.nextPosting++;
            payout.type = QStringLiteral("PAYOUT");
            payout.reference = QStringLiteral("pts-seed-3");
            payout.amountMinor = -30000;
            payout.createdAt = now.addDays(-20);
            payout.creditedAt = payout.createdAt;
            // The position in the list does not show in the history, which sorts by creation time.
            account.postings.insert(1, payout);
        }
        m_accounts.insert(restaurantIds.at(i), account);
    }
}

// The common gate of the handlers: none means go on, a value is the answer to send. The order is
// sign-in, then the restaurant, then the role, so an unknown restaurant gives 404 before any role
// is asked for. An owner passes both ways, a manager only when ownerOnly is false.
std::optional<FakeResponse> StandinPoints::refusal(const RecordedRequest& r, bool ownerOnly) const
{
    const QString user = m_userOf(r.header("authorization"));
    if (user.isEmpty())
        return FakeResponse::error(401, "UNAUTHORIZED", "Sign in first");
    const QString org = r.params.value("org");
    if (!m_accounts.contains(org))
        return FakeResponse::error(404, "NOT_FOUND", "No such restaurant");
    const QString role = m_roleOf(user, org);
    if (role != u"OWNER" && (ownerOnly || role != u"MANAGER"))
        return FakeResponse::error(403, "FORBIDDEN", ownerOnly ? "Owner only" : "Owner and manager only");
    return std::nullopt;
}

// No timer runs; the status catches up when withdrawals are listed or a new one is asked for. Only
// the status changes, since withdraw already took the points off when the request was made.
void StandinPoints::settle(Account& account) const
{
    // Finance pays a request a few minutes after it came.
    const QDateTime now = m_now();
    for (Withdrawal& withdrawal : account.withdrawals) {
        if (withdrawal.status == u"PENDING" && withdrawal.createdAt.secsTo(now) >= payoutSeconds)
            withdrawal.status = QStringLiteral("PAID");
    }
}

// The balance is kept nowhere but summed from the postings each time, so it cannot drift from the
// history. In the first restaurant the seeded rows give 133845, less the payout of 30000, which is
// 103845 until today's points are credited.
qint64 StandinPoints::credited(const Account& account) const
{
    const QDateTime now = m_now();
    qint64 sum = 0;
    for (const Posting& posting : account.postings)
        sum += posting.creditedAt <= now ? posting.amountMinor : 0;
    return sum;
}

// The counterpart of credited: at a given moment a posting counts in exactly one of the two sums,
// as one takes creditedAt up to now and the other what lies after it.
qint64 StandinPoints::pending(const Account& account) const
{
    const QDateTime now = m_now();
    qint64 sum = 0;
    for (const Posting& posting : account.postings)
        sum += posting.creditedAt > now ? posting.amountMinor : 0;
    return sum;
}

// None means no limit at all, which differs from 0, a limit that is used up. Pending and paid
// requests both count, so settling one changes nothing here. The first restaurant starts with
// 500000 - 30000 = 470000, as the rejected 90000 is left out.
std::optional<qint64> StandinPoints::remainingLimit(const Account& account) const
{
    if (!account.withdrawalLimitMinor)
        return std::nullopt;
    qint64 used = 0;
    for (const Withdrawal& withdrawal : account.withdrawals)
        used += withdrawal.status == u"REJECTED" ? 0 : withdrawal.amountMinor;
    return std::max<qint64>(0, *account.withdrawalLimitMinor - used);
}

QJsonObject StandinPoints::withdrawalsJson(const Account& account) const
{
    if (!account.withdrawalOpen)
        return QJsonObject{{"enabled", false}};
    const std::optional<qint64> limit = remainingLimit(account);
    // This is the amount that can be withdrawn, not the plain balance: never below zero and never
    // above the remaining limit. With 103845 credited and 470000 left it is 103845; with only
    // 50000 left it would be 50000.
    qint64 balance = std::max<qint64>(0, credited(account));
    if (limit)
        balance = std::min(balance, *limit);
    QJsonArray requests;
    // Requests are stored in the order they were made, so walking backwards lists the newest
    // first.
    for (auto it = account.withdrawals.crbegin(); it != account.withdrawals.crend(); ++it)
        requests.append(QJsonObject{{"id", it->id},
                                    {"amountMinor", it->amountMinor},
                                    {"status", it->status},
                                    {"createdAt", it->createdAt.toString(Qt::ISODateWithMs)}});
    // Without a limit the key is still sent, with null as its value.
    return QJsonObject{{"enabled", true},
                       {"remainingLimitMinor", limit ? QJsonValue(*limit) : QJsonValue()},
                       {"balanceMinor", balance},
                       {"requests", requests}};
}

FakeResponse StandinPoints::summary(const RecordedRequest& r)
{
    if (auto refused = refusal(r, false))
        return *refused;
    const Account& account = m_accounts[r.params.value("org")];
    return FakeResponse::json(200, QJsonObject{{"pointsMinor", credited(account)},
                                               {"pendingPointsMinor", pending(account)},
                                               {"customers", QJsonObject{{"total", account.customers},
                                                                         {"active", account.activeCustomers}}}});
}

FakeResponse StandinPoints::history(const RecordedRequest& r)
{
    if (auto refused = refusal(r, false))
        return *refused;
    bool ok = false;
    // A missing or unreadable limit leaves ok false and the whole history is sent; 0 or a negative
    // number gives an empty list.
    const int limit = r.query.queryItemValue(QStringLiteral("limit")).toInt(&ok);
    const Account& account = m_accounts[r.params.value("org")];
    // Sorts a copy, so the account keeps its own order. The sort is stable, so postings made at
    // the same instant stay in stored order. Points not yet credited are listed too.
    QList<Posting> newestFirst = account.postings;
    std::stable_sort(newestFirst.begin(), newestFirst.end(),
                     [](const Posting& a, const Posting& b) { return a.createdAt > b.createdAt; });
    QJsonArray lines;
    for (const Posting& posting : newestFirst) {
        if (ok && lines.size() >= limit)
            break;
        lines.append(QJsonObject{{"postingId", posting.id},
                                 {"type", posting.type},
                                 {"reference", posting.reference},
                                 {"refNumber", posting.refNumber ? QJsonValue(*posting.refNumber) : QJsonValue()},
                                 {"amountMinor", posting.amountMinor},
                                 {"createdAt", posting.createdAt.toString(Qt::ISODateWithMs)}});
    }
    return FakeResponse::json(200, lines);
}

// The checks that redeem, gift and withdraw share. A value means the request is finished, by an
// error or as a repeat; none means the caller may act, and only then are both amount and reference
// fit to use. It records nothing itself: the caller must store the reference and post the amount.
std::optional<FakeResponse> StandinPoints::checkAction(const Account& account, const QJsonObject& body,
                                                       const QString& kind, qint64& amount, QString& reference,
                                                       std::optional<qint64> limit) const
{
    reference = body.value("reference").toString();
    if (reference.isEmpty())
        return FakeResponse::error(400, "VALIDATION", "reference is required");
    // A repeat of an action already taken: answered as before, posting nothing.
    if (const auto taken = account.references.constFind(reference); taken != account.references.cend()) {
        if (*taken != kind)
            return FakeResponse::error(409, "REFERENCE_REUSED", "This reference belongs to another action");
        return FakeResponse::json(200, QJsonObject{{"repeated", true}});
    }
    const QJsonValue value = body.value("amountMinor");
    // toInteger gives 0 for a fraction, so 12.5 fails the comparison with 0, while 150.0 passes as
    // 150. Text fails isDouble, and 0 and negative numbers fail the last test.
    if (!value.isDouble() || value.toDouble() != double(value.toInteger()) || value.toInteger() <= 0)
        return FakeResponse::error(400, "VALIDATION", "amountMinor must be a whole number above zero");
    amount = value.toInteger();
    // Checked before the balance, so an amount above both is answered with WITHDRAWAL_LIMIT. Only
    // withdraw passes a limit.
    if (limit && amount > *limit)
        return FakeResponse::error(409, "WITHDRAWAL_LIMIT", "The amount exceeds the remaining limit");
    if (amount > credited(account))
        return FakeResponse::error(409, "INSUFFICIENT_BALANCE", "Not enough credited points");
    return std::nullopt;
}

// Takes a signed amount: the callers check a positive one and pass it negated. The posting is
// credited at the moment it is made, so the next balance already shows it.
void StandinPoints::post(Account& account, const QString& type, qint64 amountMinor, const QString& reference)
{
    Posting posting;
    posting.id = account.nextPosting++;
    posting.type = type;
    posting.reference = reference;
    posting.amountMinor = amountMinor;
    posting.createdAt = m_now();
    posting.creditedAt = posting.createdAt;
    account.postings.append(posting);
}

FakeResponse StandinPoints::redeem(const RecordedRequest& r)
{
    if (auto refused = refusal(r, false))
        return *refused;
    Account& account = m_accounts[r.params.value("org")];
    qint64 amount = 0;
    QString reference;
    if (auto answered = checkAction(account, r.object(), QStringLiteral("redeem"), amount, reference))
        return *answered;
    // Stored only once the checks have passed, so a refused request can be sent again with the
    // same reference.
    account.references.insert(reference, QStringLiteral("redeem"));
    post(account, QStringLiteral("POINTS_REDEEM"), -amount, reference);
    return FakeResponse::json(200, QJsonObject{{"ok", true}});
}

FakeResponse StandinPoints::gift(const RecordedRequest& r)
{
    if (auto refused = refusal(r, false))
        return *refused;
    Account& account = m_accounts[r.params.value("org")];
    const QJsonObject body = r.object();
    const QString phone = body.value("phone").toString();
    static const QRegularExpression form(QStringLiteral("^\\+?[0-9 ]+$"));
    // Nine to twelve digits are let through: 0555123456 has ten and 213555123456 has twelve. The
    // form test is needed besides, because digitsOf drops letters and would hide them.
    const QString digits = digitsOf(phone);
    // A repeated reference is answered before the phone is looked at again.
    if (!account.references.contains(body.value("reference").toString())) {
        if (!form.match(phone.trimmed()).hasMatch() || digits.size() < 9 || digits.size() > 12)
            return FakeResponse::error(400, "INVALID_PHONE", "Not a phone number");
    }
    qint64 amount = 0;
    QString reference;
    if (auto answered = checkAction(account, body, QStringLiteral("gift"), amount, reference))
        return *answered;
    // "+213 555 12 34 56" and "0555 12 34 56" are the same customer.
    const QString local = digits.startsWith(u"213") ? QStringLiteral("0") + digits.mid(3) : digits;
    // Comes after the amount and balance checks, so those errors win over an unknown recipient.
    // Nothing has been stored yet, so the same reference can be used again with a corrected
    // number.
    if (!customerPhones().contains(local))
        return FakeResponse::error(404, "RECIPIENT_NOT_FOUND", "No active account with this number");
    account.references.insert(reference, QStringLiteral("gift"));
    post(account, QStringLiteral("POINTS_GIFT"), -amount, reference);
    return FakeResponse::json(200, QJsonObject{{"ok", true}});
}

FakeResponse StandinPoints::withdraw(const RecordedRequest& r)
{
    if (auto refused = refusal(r, true))
        return *refused;
    Account& account = m_accounts[r.params.value("org")];
    // Must come before the check for a pending request, or one old enough to be paid would still
    // block a new one.
    settle(account);
    if (!account.withdrawalOpen)
        return FakeResponse::error(403, "WITHDRAWAL_DISABLED", "Cash withdrawal is not open for this account");
    const QJsonObject body = r.object();
    // One request may be pending at a time, but a reference already used skips this check;
    // otherwise repeating the pending request itself would give 409 instead of the repeated
    // answer.
    if (!account.references.contains(body.value("reference").toString())) {
        const bool awaiting = std::any_of(account.withdrawals.cbegin(), account.withdrawals.cend(),
                                          [](const Withdrawal& w) { return w.status == u"PENDING"; });
        if (awaiting)
            return FakeResponse::error(409, "WITHDRAWAL_PENDING", "A withdrawal request is already pending");
    }
    qint64 amount = 0;
    QString reference;
    if (auto answered =
            checkAction(account, body, QStringLiteral("withdraw"), amount, reference, remainingLimit(account)))
        return *answered;
    account.references.insert(reference, QStringLiteral("withdraw"));
    // The id takes the number that post gives to the PAYOUT posting just after, so the two share
    // it; posting first would shift it by one.
    account.withdrawals.append(
        Withdrawal{QStringLiteral("wd-%1").arg(account.nextPosting), amount, QStringLiteral("PENDING"), m_now()});
    // The points leave the balance at once; finance pays them out by hand.
    post(account, QStringLiteral("PAYOUT"), -amount, reference);
    return FakeResponse::json(200, QJsonObject{{"ok", true}});
}

} // namespace velmora::standin
