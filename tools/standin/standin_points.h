#pragma once

#include "tests/support/fake_platform.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace velmora::standin {

// The restaurants' commission points: a ledger per restaurant with points earned on orders of
// every service, compensations, conversions, gifts, cash payouts and a correction. Points earned
// lately are pending and become credited as the run goes on. Owners and managers read the points
// and convert or gift them; the first restaurant's owner may also ask for cash withdrawals (with a
// remaining limit), which finance pays a few minutes later. Every action carries a reference: the
// same reference again is answered as before and posts nothing twice.
class StandinPoints
{
public:
    using UserOf = std::function<QString(const QByteArray& authorization)>;
    // The user's role in the restaurant ("OWNER", "MANAGER", ...), empty when none.
    using RoleOf = std::function<QString(const QString& userId, const QString& restaurantId)>;
    using Now = std::function<QDateTime()>;

    // The customers' phones a gift can reach (digits only); any other number has no account.
    static const QStringList& customerPhones();
    // How long after its request finance pays a cash withdrawal.
    static constexpr qint64 payoutSeconds = 180;

    void install(test::FakePlatform& platform, UserOf userOf, RoleOf roleOf, Now now = &QDateTime::currentDateTimeUtc);
    void seed(const QStringList& restaurantIds);

private:
    struct Posting
    {
        qint64 id = 0;
        QString type;
        QString reference;
        std::optional<qint64> refNumber;
        qint64 amountMinor = 0;
        QDateTime createdAt;
        // Earned points are pending until then.
        QDateTime creditedAt;
    };
    struct Withdrawal
    {
        QString id;
        qint64 amountMinor = 0;
        QString status;
        QDateTime createdAt;
    };
    struct Account
    {
        QList<Posting> postings; // oldest first
        qint64 customers = 0;
        qint64 activeCustomers = 0;
        bool withdrawalOpen = false;
        std::optional<qint64> withdrawalLimitMinor;
        QList<Withdrawal> withdrawals; // oldest first
        // The references already taken, with the kind of action each was taken for.
        QHash<QString, QString> references;
        qint64 nextPosting = 1;
    };

    std::optional<test::FakeResponse> refusal(const test::RecordedRequest& r, bool ownerOnly) const;
    void settle(Account& account) const;
    qint64 credited(const Account& account) const;
    qint64 pending(const Account& account) const;
    std::optional<qint64> remainingLimit(const Account& account) const;
    QJsonObject withdrawalsJson(const Account& account) const;
    // The checks every action shares; none when the action may go on with `amount`.
    // A withdrawal's `limit` is checked before the balance.
    std::optional<test::FakeResponse> checkAction(const Account& account, const QJsonObject& body, const QString& kind,
                                                  qint64& amount, QString& reference,
                                                  std::optional<qint64> limit = std::nullopt) const;
    void post(Account& account, const QString& type, qint64 amountMinor, const QString& reference);

    test::FakeResponse summary(const test::RecordedRequest& r);
    test::FakeResponse history(const test::RecordedRequest& r);
    test::FakeResponse redeem(const test::RecordedRequest& r);
    test::FakeResponse gift(const test::RecordedRequest& r);
    test::FakeResponse withdraw(const test::RecordedRequest& r);

    UserOf m_userOf;
    RoleOf m_roleOf;
    Now m_now;
    QHash<QString, Account> m_accounts; // restaurant id -> its points
};

} // namespace velmora::standin
