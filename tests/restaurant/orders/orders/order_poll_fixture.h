#pragma once

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>

namespace velmora::test {

// Realistic platform data of one Algerian restaurant, for tests, benchmarks and the stand-in.
// Deterministic: the same arguments always give the same JSON.

// The restaurant's public menu as "/organizations/{id}/menu" answers it: traditional dishes, drinks
// and desserts with sizes and option groups, names in Arabic, French and English.
QJsonObject demoMenuJson();

// An answer of the live order poll ("/organizations/{id}/orders"): `count` orders of every type,
// state, payment method and driver situation, whose lines use the items, sizes and options of
// demoMenuJson() and whose amounts add up. Times lie around `now` (placed orders within their
// answer window, accepted ones cooking, ...); nothing reads the clock.
QJsonArray demoOrderPoll(const QDateTime& now, int count = 100, quint32 seed = 2026);

} // namespace velmora::test
