#include "velmora_restaurant/team/data/staff_api.h"

#include "velmora_foundation/core/api/api_client.h"
#include "velmora_foundation/core/api/api_exception.h"
#include "velmora_foundation/core/api/organization_path.h"
#include "velmora_foundation/core/api/path_segment.h"
#include "velmora_foundation/core/json/first_of_each_id.h"
#include "velmora_foundation/core/json/json_answer.h"
#include "velmora_foundation/core/storage/token_store.h"

namespace velmora {

namespace {

QString staffPath(const QString& org)
{
    return organizationPath(org, u"staff");
}

QString memberPath(const QString& org, const QString& userId)
{
    return staffPath(org) + u'/' + pathSegment(userId);
}

} // namespace

StaffApi::StaffApi(ApiClient& client, TokenStore& store) : m_client{client}, m_store{store} {}

QCoro::Task<QList<StaffMember>> StaffApi::members(QString path)
{
    auto call = m_client.getJson(path);
    const QJsonValue answer = co_await std::move(call);
    // One row per member, the first the platform gave.
    co_return firstOfEachId(readRecords("staff list", &StaffMember::fromJson, requireObjects(answer, "staff list")),
                            [](const StaffMember& member) { return member.userId; });
}

QCoro::Task<QList<StaffMember>> StaffApi::list(QString org)
{
    return members(staffPath(org));
}

QCoro::Task<QList<StaffMember>> StaffApi::roster(QString org)
{
    return members(staffPath(org) + QStringLiteral("/roster"));
}

QCoro::Task<> StaffApi::add(QString org, QString fullName, QString phone, QString pin, StaffRole role)
{
    QJsonObject body{{QStringLiteral("phone"), phone},
                     {QStringLiteral("fullName"), fullName},
                     {QStringLiteral("role"), toCode(role)}};
    if (!pin.isEmpty())
        body.insert(QStringLiteral("pin"), pin);
    auto call = m_client.postJson(staffPath(org), QJsonValue(body));
    co_await std::move(call);
}

QCoro::Task<> StaffApi::update(QString org, QString userId, std::optional<QString> fullName, QString pin,
                               std::optional<StaffRole> role)
{
    QJsonObject body;
    if (role)
        body.insert(QStringLiteral("role"), toCode(*role));
    if (fullName)
        body.insert(QStringLiteral("fullName"), *fullName);
    if (!pin.isEmpty())
        body.insert(QStringLiteral("pin"), pin);
    auto call = m_client.putJson(memberPath(org, userId), body);
    co_await std::move(call);
}

QCoro::Task<> StaffApi::remove(QString org, QString userId)
{
    auto call = m_client.deleteNoContent(memberPath(org, userId));
    co_await std::move(call);
}

QCoro::Task<> StaffApi::pinLogin(QString org, QString userId, QString pin)
{
    const std::optional<QString> signedIn = m_store.userId();
    auto call = m_client.postJson(memberPath(org, userId) + QStringLiteral("/pin-login"),
                                  QJsonValue(QJsonObject{{QStringLiteral("pin"), pin}}));
    const QJsonObject answer = co_await std::move(call);
    // Signed out (or another user signed in) while the PIN was checked: the member's session must
    // not come back in its place.
    if (m_store.userId() != signedIn)
        throw SessionChangedError("the session changed while the PIN was checked");
    const QJsonValue access = answer.value(QLatin1String("accessToken"));
    const QJsonValue refresh = answer.value(QLatin1String("refreshToken"));
    if (!access.isString() || !refresh.isString())
        throwAnswerFormatError("PIN login", "\"accessToken\" or \"refreshToken\" is not a text");
    // The session store takes a session without a refresh token for damaged: it would be gone at
    // the next start.
    if (refresh.toString().isEmpty())
        throwAnswerFormatError("PIN login", "\"refreshToken\" is empty");
    // Both writes are queued back to back with nothing in between that could fail, so storage ends
    // with the member's tokens and profile; the previous session is kept nowhere.
    m_store.write(Tokens{access.toString(), refresh.toString()});
    m_store.writeProfile(Profile{{QStringLiteral("id"), userId}, {QStringLiteral("phone"), QString()}});
}

} // namespace velmora
