#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

namespace velmora::bench {

// What the platform answers, at any size, as the benchmarks serve it.

// A counter menu of `count` items in categories of 30, each with a type whose picture the tile
// shows, every seventh with a discount, every eleventh sold out; after `version` changes, each of
// which raised every price. With `photos`, the address of the platform's photos, every third item
// has one of twenty photos there in place of its type.
QJsonArray counterMenuJson(int count, int version = 0, const QString& photos = {});

// Kitchen ticket `i` after `version` changes, waiting `waited` seconds more than at first: one to
// three lines, some with a size, options or a note; about 540 bytes, as the tester's answer of
// 12 MB for 22,311 tickets.
QJsonObject kitchenTicketJson(int i, int version, qint64 waited);

// A sales report of `days` days from 1 March 2024, about 27 orders each, and `items` top items.
QJsonObject salesReportJson(int days, int items);

} // namespace velmora::bench
