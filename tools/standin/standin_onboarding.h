#pragma once

#include "tests/support/fake_platform.h"

#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace velmora::standin {

class StandinOrders;

// Restaurant onboarding as the platform plays it: the user's organizations (the active ones of the
// live restaurants and the registrations under review), registration with the platform's checks,
// the offer catalogue and offer requests, and the restaurant's place on the map. A registration
// is approved after the approval delay and then runs as a live restaurant.
class StandinOnboarding : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(StandinOnboarding)
public:
    using UserOf = std::function<QString(const QByteArray& authorization)>;

    static constexpr int defaultApprovalMs = 60000;
    // The most registrations one user may have under review at once.
    static constexpr int maxPending = 3;

    StandinOnboarding(StandinOrders& orders, QObject* parent = nullptr);

    void install(test::FakePlatform& platform, UserOf userOf);
    // How long the platform takes to approve a registration; tests shorten it.
    void setApprovalDelay(int milliseconds) { m_approvalMs = milliseconds; }
    // Plans switched off at the platform: no offers, and an offer request is refused PLANS_DISABLED.
    void setPlansDisabled(bool disabled) { m_plansDisabled = disabled; }
    // An agent calls about a paid offer request this long after it arrived, and settles it (topped
    // up, or refused for a restaurant with no place on the map) as long again after; tests shorten it.
    void setAgentDelay(int milliseconds) { m_agentMs = milliseconds; }
    // The organization's stored position {"lat", "lng", "address"}, or null.
    QJsonValue location(const QString& organizationId) const
    {
        return m_locations.contains(organizationId) ? QJsonValue(m_locations.value(organizationId)) : QJsonValue();
    }

    // Whether the user owns the organization, active or under review.
    bool owns(const QString& userId, const QString& organizationId) const;

private:
    struct Registration
    {
        QString id;
        QString userId;
        QString displayName;
        QString wilayaCode;
        QString status;
    };

    QJsonObject catalog(const QString& kind) const;
    std::optional<QJsonObject> offer(const QString& code) const;
    // The answer for a caller who is not signed in (401) or does not own the request's "org"
    // (403); none when the caller may go on.
    std::optional<test::FakeResponse> refusal(const test::RecordedRequest& r) const;
    test::FakeResponse mine(const test::RecordedRequest& r) const;
    test::FakeResponse registerOrganization(const test::RecordedRequest& r);
    test::FakeResponse offerRequest(const test::RecordedRequest& r);
    test::FakeResponse sendOfferRequest(const test::RecordedRequest& r);
    test::FakeResponse setLocation(const test::RecordedRequest& r);
    test::FakeResponse deliverySettings(const test::RecordedRequest& r) const;
    QJsonObject newOfferRequest(const QString& organizationId, const QString& code);
    void approve(const QString& organizationId);

    StandinOrders& m_orders;
    UserOf m_userOf;
    QList<Registration> m_registrations;
    QHash<QString, QJsonObject> m_requests;  // organization id -> its offer request
    QHash<QString, QJsonObject> m_locations; // organization id -> {"lat", "lng", "address"}
    int m_approvalMs = defaultApprovalMs;
    int m_nextOrganization = 1;
    int m_nextRequest = 1;
    bool m_plansDisabled = false;
    int m_agentMs = 30000;
};

} // namespace velmora::standin
