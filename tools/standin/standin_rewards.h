#pragma once

#include "tests/support/fake_platform.h"

#include <QByteArray>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace velmora::standin {

// The restaurants' rewards accounts: whether customers may pay part of an order with their rewards
// and up to which share, the platform's bonus tiers, the balance, this month's figures and the
// latest operations. Paying with rewards is open in the first restaurant and not yet in the others.
// Owners and managers read the account; only the owner changes the setting, which is kept for the
// run with the share held between 1 and 100.
class StandinRewards
{
public:
    using UserOf = std::function<QString(const QByteArray& authorization)>;
    // The user's role in the restaurant ("OWNER", "MANAGER", ...), empty when none.
    using RoleOf = std::function<QString(const QString& userId, const QString& restaurantId)>;

    void install(test::FakePlatform& platform, UserOf userOf, RoleOf roleOf);
    void seed(const QStringList& restaurantIds);

private:
    struct Account
    {
        bool featureEnabled = false;
        bool enabled = false;
        int maxPercent = 100;
        qint64 capMinor = 0;
        qint64 balanceMinor = 0;
        QJsonArray recent;
    };

    // The refusal of a request, or none; `role` gets the caller's role.
    std::optional<test::FakeResponse> refusal(const test::RecordedRequest& r, QString* role) const;
    static QJsonObject accountJson(const Account& account, bool canEdit);
    test::FakeResponse save(Account& account, const test::RecordedRequest& r);

    UserOf m_userOf;
    RoleOf m_roleOf;
    QHash<QString, Account> m_accounts; // restaurant id -> its account
};

} // namespace velmora::standin
