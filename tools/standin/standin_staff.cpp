// The staff of the stand-in's restaurants and their PINs: see standin_staff.h.

#include "tools/standin/standin_staff.h"

#include "tools/standin/standin_phone.h"

#include <QJsonArray>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QTextStream>

namespace velmora::standin {

using test::FakeResponse;
using test::RecordedRequest;

namespace {

const QStringList kRoles{"OWNER", "MANAGER", "CASHIER", "WAITER", "KITCHEN"};

FakeResponse notMember()
{
    return FakeResponse::error(404, "NOT_A_MEMBER", "No staff member with this id");
}

// The full name of a request: 2 to 60 characters once trimmed; none when it is not.
std::optional<QString> checkedName(const QJsonValue& value)
{
    const QString name = value.toString().trimmed();
    if (!value.isString() || name.size() < 2 || name.size() > 60)
        return std::nullopt;
    return name;
}

} // namespace

StandinStaff::Pin StandinStaff::hashed(const QString& pin) const
{
    Pin kept;
    for (int i = 0; i < 16; ++i)
        kept.salt.append(char(QRandomGenerator::global()->bounded(256)));
    kept.iterations = m_pinIterations;
    kept.hash =
        QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, pin.toUtf8(), kept.salt, kept.iterations, 32);
    return kept;
}

bool StandinStaff::matches(const Pin& pin, const QString& typed)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, typed.toUtf8(), pin.salt, pin.iterations,
                                              32) == pin.hash;
}

bool StandinStaff::isLocked(const Pin& pin) const
{
    return pin.lockedUntil.isValid() && pin.lockedUntil > QDateTime::currentDateTimeUtc();
}

std::optional<FakeResponse> StandinStaff::pinRefusal(const QString& pin)
{
    if (pin.size() < 4 || pin.size() > 6 ||
        !std::all_of(pin.cbegin(), pin.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return FakeResponse::error(400, "INVALID_PIN", "The PIN is 4 to 6 digits");
    bool repeated = true;
    bool up = true;
    bool down = true;
    for (qsizetype i = 1; i < pin.size(); ++i) {
        const int step = pin.at(i).unicode() - pin.at(i - 1).unicode();
        repeated = repeated && step == 0;
        up = up && step == 1;
        down = down && step == -1;
    }
    if (repeated || up || down)
        return FakeResponse::error(400, "WEAK_PIN", "This PIN is too easy to guess");
    return std::nullopt;
}

void StandinStaff::install(test::FakePlatform& platform, Sources sources)
{
    m_sources = std::move(sources);
    const QString base = QStringLiteral("/organizations/{org}/staff");
    platform.on("GET", base, [this](const RecordedRequest& r) {
        if (auto refused = refusal(r, true))
            return *refused;
        const QString org = r.params.value("org");
        QJsonArray list;
        for (const auto& [userId, role] : members(org))
            list.append(memberJson(org, userId, role));
        return FakeResponse::json(list);
    });
    platform.on("GET", base + "/roster", [this](const RecordedRequest& r) {
        if (auto refused = refusal(r, false))
            return *refused;
        const QString org = r.params.value("org");
        const Restaurant& restaurant = m_restaurants[org];
        QJsonArray list;
        for (const auto& [userId, role] : members(org)) {
            if (restaurant.pins.contains(userId))
                list.append(memberJson(org, userId, role));
        }
        return FakeResponse::json(list);
    });
    platform.on("POST", base, [this](const RecordedRequest& r) { return add(r); });
    platform.on("PUT", base + "/{user}", [this](const RecordedRequest& r) { return update(r); });
    platform.on("DELETE", base + "/{user}", [this](const RecordedRequest& r) { return remove(r); });
    platform.on("POST", base + "/{user}/pin-login", [this](const RecordedRequest& r) { return pinLogin(r); });
}

void StandinStaff::seed(const QStringList& restaurantIds)
{
    struct Demo
    {
        const char* role;
        const char* name;
        const char* pin; // empty: none
        bool locked;
    };
    const Demo demo[] = {{"MANAGER", "Amina Haddad", managerPin, false},
                         {"CASHIER", "Yacine Bouzid", cashierPin, false},
                         {"WAITER", "Nadia Cherif", waiterPin, false},
                         {"KITCHEN", "Omar Saadi", "", false},
                         {"WAITER", "Lyes Amrani", "5173", true}};
    int restaurantNumber = 1;
    for (const QString& org : restaurantIds) {
        Restaurant& restaurant = m_restaurants[org];
        const QHash<QString, QString> roles = m_sources.rolesOf(org);
        for (auto it = roles.cbegin(); it != roles.cend(); ++it) {
            if (it.value() == u"OWNER") {
                restaurant.order.prepend(it.key());
                restaurant.pins.insert(it.key(), hashed(QString::fromLatin1(ownerPin)));
            }
        }
        int memberNumber = 0;
        // The demo accounts that already work in a restaurant (its manager, and in the demo restaurant
        // a cashier, a waiter and a kitchen member who can sign in) are its staff of that role, under
        // their own names; the other roles get accounts of their own.
        QStringList taken;
        for (const Demo& member : demo) {
            QString userId;
            QString name = QString::fromUtf8(member.name);
            for (auto it = roles.cbegin(); it != roles.cend(); ++it) {
                if (it.value() == QLatin1String(member.role) && !taken.contains(it.key()) && !member.locked) {
                    userId = it.key();
                    if (const QString own = m_sources.nameOf(userId); !own.isEmpty())
                        name = own;
                    break;
                }
            }
            if (userId.isEmpty()) {
                const QString phone =
                    QStringLiteral("+21377%1%2").arg(restaurantNumber).arg(memberNumber, 6, 10, QChar('0'));
                userId = m_sources.accountFor(phone, name);
            }
            taken.append(userId);
            ++memberNumber;
            m_sources.setRole(org, userId, QLatin1String(member.role));
            restaurant.order.append(userId);
            restaurant.names.insert(userId, name);
            if (*member.pin) {
                Pin pin = hashed(QString::fromLatin1(member.pin));
                if (member.locked) {
                    pin.wrongTries = maxWrongTries;
                    pin.lockedUntil = QDateTime::currentDateTimeUtc().addSecs(lockMinutes * 60);
                }
                restaurant.pins.insert(userId, pin);
            }
        }
        ++restaurantNumber;
    }
    QTextStream(stdout) << "standin: staff PINs of every restaurant: owner " << ownerPin << ", manager " << managerPin
                        << ", cashier " << cashierPin << ", waiter " << waiterPin
                        << "; the kitchen member has none; Lyes Amrani's is locked for " << lockMinutes << " minutes"
                        << Qt::endl;
}

QList<std::pair<QString, QString>> StandinStaff::members(const QString& restaurantId)
{
    Restaurant& restaurant = m_restaurants[restaurantId];
    const QHash<QString, QString> roles = m_sources.rolesOf(restaurantId);
    // A restaurant approved since the start has its owner only.
    for (auto it = roles.cbegin(); it != roles.cend(); ++it) {
        if (!restaurant.order.contains(it.key()))
            restaurant.order.append(it.key());
    }
    QList<std::pair<QString, QString>> found;
    for (const QString& userId : std::as_const(restaurant.order)) {
        if (roles.contains(userId))
            found.append({userId, roles.value(userId)});
    }
    return found;
}

QJsonObject StandinStaff::memberJson(const QString& restaurantId, const QString& userId, const QString& role) const
{
    const Restaurant restaurant = m_restaurants.value(restaurantId);
    const QString name = restaurant.names.value(userId, m_sources.nameOf(userId));
    const QString phone = m_sources.phoneOf(userId);
    const auto pin = restaurant.pins.constFind(userId);
    return QJsonObject{{"userId", userId},
                       {"phone", phone.isEmpty() ? QJsonValue() : QJsonValue(phone)},
                       {"fullName", name.isEmpty() ? QJsonValue() : QJsonValue(name)},
                       {"role", role},
                       {"hasPin", pin != restaurant.pins.cend()},
                       {"pinLocked", pin != restaurant.pins.cend() && isLocked(*pin)}};
}

std::optional<FakeResponse> StandinStaff::refusal(const RecordedRequest& r, bool managing) const
{
    const QString user = m_sources.userOf(r.header("authorization"));
    if (user.isEmpty())
        return FakeResponse::error(401, "UNAUTHORIZED", "Sign in first");
    const QString role = m_sources.rolesOf(r.params.value("org")).value(user);
    if (role.isEmpty())
        return FakeResponse::error(403, "FORBIDDEN", "Not a restaurant of yours");
    if (managing && role != u"OWNER" && role != u"MANAGER")
        return FakeResponse::error(403, "FORBIDDEN", "Owner and manager only");
    return std::nullopt;
}

std::optional<FakeResponse> StandinStaff::managedMember(const RecordedRequest& r, QString* role) const
{
    if (auto refused = refusal(r, true))
        return refused;
    const QString current = m_sources.rolesOf(r.params.value("org")).value(r.params.value("user"));
    if (current.isEmpty())
        return notMember();
    if (current == u"OWNER")
        return FakeResponse::error(403, "CANNOT_EDIT_OWNER", "The owner's account is theirs to change");
    if (role)
        *role = current;
    return std::nullopt;
}

FakeResponse StandinStaff::add(const RecordedRequest& r)
{
    if (auto refused = refusal(r, true))
        return *refused;
    const QString org = r.params.value("org");
    const QJsonObject body = r.object();
    const QString role = body.value("role").toString();
    if (!kRoles.contains(role))
        return FakeResponse::error(400, "VALIDATION_ERROR", "Unknown role");
    if (role == u"OWNER")
        return FakeResponse::error(403, "CANNOT_MANAGE_ROLE", "A restaurant has one owner");
    const QString phone = normalizedPhone(body.value("phone").toString());
    if (phone.isEmpty())
        return FakeResponse::error(400, "INVALID_PHONE", "Enter an Algerian mobile number (05, 06 or 07)");
    const std::optional<QString> name = checkedName(body.value("fullName"));
    if (!name)
        return FakeResponse::error(400, "VALIDATION_ERROR", "The name is 2 to 60 characters");
    const QString pin = body.value("pin").toString();
    if (body.contains("pin")) {
        if (auto refused = pinRefusal(pin))
            return *refused;
    }
    for (const auto& [userId, memberRole] : members(org)) {
        if (m_sources.phoneOf(userId) == phone)
            return FakeResponse::error(409, "ALREADY_MEMBER", "Already a staff member");
    }
    const QString userId = m_sources.accountFor(phone, *name);
    Restaurant& restaurant = m_restaurants[org];
    m_sources.setRole(org, userId, role);
    restaurant.order.removeAll(userId);
    restaurant.order.append(userId);
    restaurant.names.insert(userId, *name);
    if (body.contains("pin"))
        restaurant.pins.insert(userId, hashed(pin));
    QTextStream(stdout) << "standin: " << *name << " joined " << org << " as " << role << Qt::endl;
    return FakeResponse::json(201, memberJson(org, userId, role));
}

FakeResponse StandinStaff::update(const RecordedRequest& r)
{
    QString current;
    if (auto refused = managedMember(r, &current))
        return *refused;
    const QString org = r.params.value("org");
    const QString userId = r.params.value("user");
    const QJsonObject body = r.object();
    QString role = current;
    if (body.contains("role")) {
        role = body.value("role").toString();
        if (!kRoles.contains(role))
            return FakeResponse::error(400, "VALIDATION_ERROR", "Unknown role");
        if (role == u"OWNER")
            return FakeResponse::error(403, "CANNOT_MANAGE_ROLE", "A restaurant has one owner");
    }
    std::optional<QString> name;
    if (body.contains("fullName")) {
        name = checkedName(body.value("fullName"));
        if (!name)
            return FakeResponse::error(400, "VALIDATION_ERROR", "The name is 2 to 60 characters");
    }
    const QString pin = body.value("pin").toString();
    if (body.contains("pin")) {
        if (auto refused = pinRefusal(pin))
            return *refused;
    }
    Restaurant& restaurant = m_restaurants[org];
    m_sources.setRole(org, userId, role);
    if (name)
        restaurant.names.insert(userId, *name);
    // A new PIN also ends a lock.
    if (body.contains("pin"))
        restaurant.pins.insert(userId, hashed(pin));
    return FakeResponse::json(memberJson(org, userId, role));
}

FakeResponse StandinStaff::remove(const RecordedRequest& r)
{
    if (auto refused = managedMember(r, nullptr))
        return *refused;
    const QString org = r.params.value("org");
    const QString userId = r.params.value("user");
    Restaurant& restaurant = m_restaurants[org];
    m_sources.setRole(org, userId, QString());
    restaurant.order.removeAll(userId);
    restaurant.names.remove(userId);
    restaurant.pins.remove(userId);
    QTextStream(stdout) << "standin: " << userId << " left " << org << Qt::endl;
    return FakeResponse::empty(204);
}

FakeResponse StandinStaff::pinLogin(const RecordedRequest& r)
{
    if (auto refused = refusal(r, false))
        return *refused;
    const QString org = r.params.value("org");
    const QString userId = r.params.value("user");
    if (m_sources.rolesOf(org).value(userId).isEmpty())
        return notMember();
    Restaurant& restaurant = m_restaurants[org];
    const auto found = restaurant.pins.find(userId);
    if (found == restaurant.pins.end())
        return FakeResponse::error(400, "PIN_NOT_SET", "This member has no PIN");
    Pin& pin = *found;
    if (pin.lockedUntil.isValid() && !isLocked(pin)) {
        // The lock is over: five new tries.
        pin.wrongTries = 0;
        pin.lockedUntil = QDateTime();
    }
    if (isLocked(pin))
        return FakeResponse::error(423, "PIN_LOCKED", "Too many wrong tries; try again later");
    // Refused with 403, never 401: the caller's own session is fine.
    if (!matches(pin, r.object().value("pin").toString())) {
        if (++pin.wrongTries < maxWrongTries)
            return FakeResponse::error(403, "PIN_WRONG", "Wrong PIN");
        pin.lockedUntil = QDateTime::currentDateTimeUtc().addSecs(lockMinutes * 60);
        QTextStream(stdout) << "standin: the PIN of " << userId << " is locked for " << lockMinutes << " minutes"
                            << Qt::endl;
        return FakeResponse::error(423, "PIN_LOCKED", "Too many wrong tries; try again later");
    }
    pin.wrongTries = 0;
    pin.lockedUntil = QDateTime();
    QJsonObject session = m_sources.issueTokens(userId);
    session.insert("user", QJsonObject{{"id", userId}, {"phone", m_sources.phoneOf(userId)}});
    QTextStream(stdout) << "standin: the session of " << org << " goes to " << userId << Qt::endl;
    return FakeResponse::json(session);
}

} // namespace velmora::standin
