#pragma once

#include "tests/support/fake_platform.h"
#include "tools/standin/standin_orders.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <functional>

namespace velmora::standin {

// The stand-in's requests to the platform's people: changes of a restaurant's verified details
// (names, address, phone), which the administration decides a while later, some declined with a
// reason; and help requests to the restaurant's agent (one demo restaurant has a personal agent,
// the other only the platform's support), answered a while later. It refuses what the platform
// refuses, with its error body.
class StandinRequests
{
public:
    using UserOf = std::function<QString(const QByteArray& authorization)>;

    // How long the administration takes to decide a details request, and an agent to answer.
    static constexpr int defaultDecisionMs = 60000;
    static constexpr int defaultAnswerMs = 90000;
    // The most help requests a restaurant may have waiting at once.
    static constexpr int maxOpenHelpRequests = 3;

    // `orders` must outlive the routes.
    void install(test::FakePlatform& platform, UserOf userOf, const StandinOrders& orders);
    // Tests shorten the delays.
    void setDecisionDelay(int milliseconds) { m_decisionMs = milliseconds; }
    void setAnswerDelay(int milliseconds) { m_answerMs = milliseconds; }

private:
    struct Profile
    {
        QJsonObject current;
        QList<QJsonObject> requests; // newest first
        QString pendingId;
    };
    struct Help
    {
        QJsonValue agent; // {"name"} or null
        QJsonObject support;
        QList<QJsonObject> requests; // newest first
    };

    std::optional<test::FakeResponse> refuse(const test::RecordedRequest& r) const;
    Profile& profileOf(const QString& restaurantId);
    Help& helpOf(const QString& restaurantId);
    // Decides the pending request once the administration's delay has passed.
    void decide(Profile& profile, const QDateTime& now);
    // Answers the open help requests whose delay has passed.
    void answer(Help& help, const QDateTime& now);

    test::FakeResponse profileRequests(const test::RecordedRequest& r);
    test::FakeResponse submitProfileRequest(const test::RecordedRequest& r);
    test::FakeResponse cancelProfileRequest(const test::RecordedRequest& r);
    test::FakeResponse helpRequests(const test::RecordedRequest& r);
    test::FakeResponse sendHelpRequest(const test::RecordedRequest& r);

    UserOf m_userOf;
    const StandinOrders* m_orders = nullptr;
    QHash<QString, Profile> m_profiles;
    QHash<QString, Help> m_help;
    int m_decisionMs = defaultDecisionMs;
    int m_answerMs = defaultAnswerMs;
    int m_decided = 0;
    int m_next = 1;
};

} // namespace velmora::standin
