#pragma once

#include "velmora_foundation/core/api/api_client.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <chrono>

// The platform's answers of the onboarding tests, for the screen and the controller alike.
namespace velmora::test {

using namespace std::chrono_literals;

inline ApiClient::Timing onboardingTiming()
{
    ApiClient::Timing timing;
    timing.requestTimeout = 2s;
    timing.readRetryDelays = {30ms, 30ms};
    return timing;
}

inline QJsonObject org(const QString& id, const QString& name, const QString& status)
{
    return QJsonObject{{"id", id}, {"kind", "RESTAURANT"}, {"displayName", name}, {"status", status}};
}

// The catalogue the platform proposes: 20 000 DA with a 20 000 DA gift, 10 000 DA, free.
inline QJsonObject activeCatalog()
{
    return QJsonObject{
        {"enabled", true},
        {"applies", true},
        {"offers",
         QJsonArray{QJsonObject{{"code", "FREE"}}, QJsonObject{{"code", "PLAN_10000"}, {"amountMinor", 1000000}},
                    QJsonObject{{"code", "PLAN_20000"}, {"amountMinor", 2000000}, {"giftMinor", 2000000}}}},
        {"paymentValidityMonths", 24},
        {"giftValidityMonths", 12}};
}

inline QJsonObject offerRequest(const QString& offer, qint64 amountMinor, const QString& status)
{
    return QJsonObject{{"id", "ofr_1"}, {"offer", offer}, {"amountMinor", amountMinor}, {"status", status}};
}

} // namespace velmora::test
