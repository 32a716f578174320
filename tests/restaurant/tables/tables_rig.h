/*
 * Runs a signed-in fake platform that serves one restaurant's dine-in tables from memory, with an
 * api object on the same client. The constructor signs in and registers the routes as closures
 * over the rig, which read its arrays when a request arrives. A test that edits those arrays
 * therefore changes the next answer, and a created table or a rotated address shows up in the next
 * list. Unknown ids differ by route: the rotation answers 404, while the figures read as zero
 * orders.
 */
#pragma once

#include "tests/support/platform_rig.h"
#include "velmora_restaurant/tables/data/tables_api.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>

#include <chrono>

namespace velmora::test {

using namespace std::chrono_literals;

// Two waits of 5 ms add 10 ms at most to a read that is retried, so tests of failing reads stay
// quick.
inline ApiClient::Timing fastTablesTiming()
{
    ApiClient::Timing timing;
    timing.requestTimeout = 3s;
    timing.readRetryDelays = {5ms, 5ms};
    return timing;
}

// A table as the platform answers it.
inline QJsonObject tableJson(const QString& id, const QString& label, const QString& section = QStringLiteral("Salle"),
                             const QString& status = QStringLiteral("FREE"))
{
    return {{"id", id},           {"label", label},   {"seats", 4},
            {"section", section}, {"status", status}, {"qrUrl", QStringLiteral("https://menu.test/t/") + id}};
}

// The fake platform's dine-in tables of one restaurant: a board the test edits, the figures of
// each table, and new tables taken as the platform takes them (a label taken is "TABLE_EXISTS").
struct TablesRig : PlatformRig
{
    static inline const QString restaurant = QStringLiteral("org_1");
    // Built from the base's client, which exists by now because a base is constructed before the
    // members.
    TablesApi api{client};
    QJsonArray tables{tableJson("t1", "1"), tableJson("t2", "2"), tableJson("t3", "T1", "Terrasse")};
    QJsonArray sections{"Salle", "Terrasse"};
    QHash<QString, int> ordersToday{{"t1", 3}, {"t2", 5}, {"t3", 0}};

    TablesRig() : PlatformRig(fastTablesTiming())
    {
        signIn();
        const QString base = QStringLiteral("/organizations/{org}/dine-in/tables");
        // The handlers capture this, so the rig has to stay at the address where it was built.
        server.on("GET", base, [this](const RecordedRequest&) {
            return FakeResponse::json(QJsonObject{{"tables", tables}, {"sections", sections}});
        });
        server.on("GET", base + "/{table}/stats", [this](const RecordedRequest& r) { return stats(r); });
        server.on("POST", base, [this](const RecordedRequest& r) { return create(r); });
        server.on("POST", base + "/{table}/qr/rotate", [this](const RecordedRequest& r) {
            const QString id = r.params.value("table");
            for (qsizetype i = 0; i < tables.size(); ++i) {
                // toObject() gives a copy, so the changed table has to be put back with replace()
                // below.
                QJsonObject table = tables.at(i).toObject();
                if (table.value("id").toString() == id) {
                    // Derived from the id alone: "t1" ends in "t1-new", and a second rotation
                    // gives the same address again.
                    const QString url = QStringLiteral("https://menu.test/t/%1-new").arg(id);
                    table.insert("qrUrl", url);
                    tables.replace(i, table);
                    return FakeResponse::json(QJsonObject{{"qrUrl", url}});
                }
            }
            return FakeResponse::error(404, "TABLE_NOT_FOUND");
        });
    }

    FakeResponse stats(const RecordedRequest& r) const
    {
        const int orders = ordersToday.value(r.params.value("table"));
        return FakeResponse::json(
            QJsonObject{{"ordersToday", orders}, {"signups", 1}, {"averageInvoiceMinor", 120000}});
    }

    FakeResponse create(const RecordedRequest& r)
    {
        const QJsonObject body = r.object();
        for (const QJsonValue& table : std::as_const(tables)) {
            if (table.toObject().value("label") == body.value("label"))
                return FakeResponse::error(409, "TABLE_EXISTS");
        }
        // Three tables give "t4"; ids stay distinct as long as tables are appended and none is
        // taken out.
        const QString id = QStringLiteral("t%1").arg(tables.size() + 1);
        QJsonObject table = tableJson(id, body.value("label").toString(), body.value("section").toString());
        // Replaces the 4 seats of tableJson. A body without seats inserts an undefined value,
        // which removes the key.
        table.insert("seats", body.value("seats"));
        tables.append(table);
        return FakeResponse::json(201, table);
    }
};

} // namespace velmora::test
