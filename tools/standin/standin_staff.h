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

// The staff of each restaurant and their PINs, as the platform keeps them: each member is an
// account with one role in the restaurant (the roles live with the restaurants, so a member's own
// session lists the restaurant with that role). Owners and managers list, add, edit and remove
// members; nobody touches the owner or gives the owner's role. A PIN is kept only as a salted
// PBKDF2 hash; five wrong tries lock it for 10 minutes. A PIN login answers a new session of the
// member's own account.
class StandinStaff
{
public:
    using UserOf = std::function<QString(const QByteArray& authorization)>;

    // What the staff routes read and change elsewhere in the stand-in.
    struct Sources
    {
        UserOf userOf;
        // The restaurant's roles: user id -> role code.
        std::function<QHash<QString, QString>(const QString& restaurantId)> rolesOf;
        // Gives a user a role in the restaurant; an empty role takes the user out of it.
        std::function<void(const QString& restaurantId, const QString& userId, const QString& role)> setRole;
        // The account of a phone number, made with that name when there is none: its id.
        std::function<QString(const QString& phone, const QString& name)> accountFor;
        // An account's phone and name; empty when unknown.
        std::function<QString(const QString& userId)> phoneOf;
        std::function<QString(const QString& userId)> nameOf;
        // A new session of the account: {"accessToken", "refreshToken"}.
        std::function<QJsonObject(const QString& userId)> issueTokens;
    };

    static constexpr int maxWrongTries = 5;
    static constexpr int lockMinutes = 10;
    // The platform's PBKDF2 rounds for a PIN. Tests that build a stand-in per case take fewer: the
    // hashing is the same, and its cost is not what they check.
    static constexpr int platformPinIterations = 10000;

    // The rounds of the PINs kept from now on (the demo ones included, when set before seed()); a
    // kept PIN is checked with the rounds it was kept with.
    void setPinIterations(int iterations) { m_pinIterations = iterations; }

    void install(test::FakePlatform& platform, Sources sources);
    // The demo staff of each restaurant: a manager, a cashier and a waiter with PINs, a kitchen
    // member without one and a waiter whose PIN is locked; the owner has a PIN too. Prints the PINs.
    void seed(const QStringList& restaurantIds);

    // The demo PINs (one set for every restaurant).
    static constexpr const char* ownerPin = "9134";
    static constexpr const char* managerPin = "4826";
    static constexpr const char* cashierPin = "2580";
    static constexpr const char* waiterPin = "7391";

private:
    struct Pin
    {
        QByteArray salt;
        QByteArray hash;
        int iterations = 0;
        int wrongTries = 0;
        QDateTime lockedUntil;
    };
    struct Restaurant
    {
        QStringList order;             // member ids in the order they joined
        QHash<QString, QString> names; // user id -> full name in this restaurant
        QHash<QString, Pin> pins;      // user id -> PIN
    };

    QJsonObject memberJson(const QString& restaurantId, const QString& userId, const QString& role) const;
    // The restaurant's members in order, with their roles.
    QList<std::pair<QString, QString>> members(const QString& restaurantId);
    bool isLocked(const Pin& pin) const;
    Pin hashed(const QString& pin) const;
    static bool matches(const Pin& pin, const QString& typed);
    // Why a PIN cannot be kept: "INVALID_PIN" (not 4 to 6 digits) or "WEAK_PIN" (one digit repeated,
    // or digits running up or down by one); none when it can.
    static std::optional<test::FakeResponse> pinRefusal(const QString& pin);

    // The caller's checks: signed in, a member of the restaurant and, for managing, its owner or a
    // manager.
    std::optional<test::FakeResponse> refusal(const test::RecordedRequest& r, bool managing) const;
    // As refusal() for managing, then: the member in the path ("{user}") exists and is not the
    // owner. The member's role comes out in `role`.
    std::optional<test::FakeResponse> managedMember(const test::RecordedRequest& r, QString* role) const;
    test::FakeResponse add(const test::RecordedRequest& r);
    test::FakeResponse update(const test::RecordedRequest& r);
    test::FakeResponse remove(const test::RecordedRequest& r);
    test::FakeResponse pinLogin(const test::RecordedRequest& r);

    Sources m_sources;
    QHash<QString, Restaurant> m_restaurants;
    int m_pinIterations = platformPinIterations;
};

} // namespace velmora::standin
