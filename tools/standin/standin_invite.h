#pragma once

#include "tests/support/fake_platform.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace velmora::standin {

// The restaurants' invitations: each has its sign-up code with its link, the platform's welcome
// texts in three languages, and counts of people who scanned, signed up and ordered that grow as
// the run goes on. The first restaurant has no reward per invited customer, the others 500 DA.
// Every member of a restaurant reads its invitation; owners and managers save the welcome message
// (kept for the run) or restore the defaults with null.
class StandinInvite
{
public:
    using UserOf = std::function<QString(const QByteArray& authorization)>;
    // The user's role in the restaurant ("OWNER", "MANAGER", ...), empty when none.
    using RoleOf = std::function<QString(const QString& userId, const QString& restaurantId)>;
    using Now = std::function<QDateTime()>;

    static constexpr int maxWelcomeLength = 300;

    void install(test::FakePlatform& platform, UserOf userOf, RoleOf roleOf, Now now = &QDateTime::currentDateTimeUtc);
    void seed(const QStringList& restaurantIds);

private:
    struct Invitation
    {
        QString code;
        qint64 rewardMinor = 0;
        std::optional<QJsonObject> welcome;
        // The counts when the run began.
        qint64 scanned = 0;
        qint64 registered = 0;
        qint64 ordered = 0;
    };

    std::optional<test::FakeResponse> refusal(const test::RecordedRequest& r, bool manage) const;
    QJsonObject infoJson(const Invitation& invitation) const;
    test::FakeResponse stats(const Invitation& invitation) const;
    test::FakeResponse saveWelcome(Invitation& invitation, const test::RecordedRequest& r);

    UserOf m_userOf;
    RoleOf m_roleOf;
    Now m_now;
    QDateTime m_started;
    QHash<QString, Invitation> m_invitations; // restaurant id -> its invitation
};

} // namespace velmora::standin
