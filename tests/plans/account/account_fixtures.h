/*
 * Prepares what the account tests share: the timing for the API client, receipt files on disk,
 * JSON answers for the statement and the payment view, and an orders controller for the fines. The
 * JSON builders return plain objects, which a test either registers on the fake platform or
 * decodes directly. OrdersSide works in two steps: its constructor registers the answers, and
 * resolve() then starts the controller and waits for the restaurant. The rig passed to it is held
 * by reference through the client, so the rig has to outlive it.
 */
#pragma once

#include "tests/support/board_read_apis.h"
#include "tests/support/fake_platform.h"
#include "tests/support/manual_clock.h"
#include "tests/support/memory_preferences.h"
#include "tests/support/platform_rig.h"
#include "velmora_restaurant/orders/data/orders_api.h"
#include "velmora_restaurant/orders/data/prefs_alert_memory.h"
#include "velmora_restaurant/orders/state/new_order_tracker.h"
#include "velmora_restaurant/orders/state/orders_controller.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include <chrono>

namespace velmora::test {

using namespace std::chrono_literals;

// The 20 ms delays are tiny next to the 5 s that the QTRY macros wait by default, so a read that
// is tried again can still settle within one wait.
inline ApiClient::Timing accountTiming()
{
    ApiClient::Timing timing;
    timing.requestTimeout = 2s;
    timing.uploadTimeout = 2s;
    timing.readRetryDelays = {20ms, 20ms};
    return timing;
}

// A file `name` in `dir` of `size` bytes that begins with `head` (the rest is zeros, which the
// file system keeps without writing them); its path.
inline QString receiptFile(const QTemporaryDir& dir, const QString& name, const QByteArray& head, qint64 size)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    // Growing the file after writing the head makes it 6 MB from 8 bytes, for example; a size
    // below the head's length would cut the head instead. A failure aborts the run, because
    // QVERIFY cannot be used in a function that returns a value.
    if (!file.open(QIODevice::WriteOnly) || file.write(head) != head.size() || !file.resize(size))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// The 8 bytes of the PNG signature. None of them is zero, so building the array from a C string
// keeps them all.
inline const QByteArray kPngHead{"\x89PNG\r\n\x1A\n"};

inline QJsonObject jsonObject(const QByteArray& text)
{
    // Text that is malformed or not an object gives an empty object and no error, so a slip in a
    // test's literal shows up as an answer without any keys.
    return QJsonDocument::fromJson(text).object();
}

// A statement with one commission and one penalty, its balance and status as given.
inline QJsonObject statementJson(qint64 balanceMinor, const QJsonValue& status = QJsonValue::Undefined)
{
    // The totals agree with the items: 102 is charged 50000, 103 costs nothing and 104 is waived,
    // so penalties come to 50000, and with 25000 of commission 75000 is due.
    QJsonObject json = jsonObject(R"({
        "commissions": {"items": [{"number": 101, "at": "2026-12-03T11:20:00Z", "orderMinor": 250000,
                                    "commissionMinor": 25000}], "totalMinor": 25000},
        "penalties": {"items": [{"number": 102, "at": "2026-12-04T19:00:00Z", "amountMinor": 50000,
                                  "waived": false, "kind": "NO_RESPONSE"},
                                 {"number": 103, "at": null, "amountMinor": 0, "waived": false},
                                 {"number": 104, "amountMinor": 50000, "waived": true,
                                  "waiveReason": "Road closed"}], "totalMinor": 50000},
        "dueMinor": 75000, "paidMinor": 30000, "pointsConvertedMinor": 1200,
        "maxDebtMinor": 2000000, "warnMarginMinor": 500000})");
    // The balance is set on its own and not worked out from due and paid, so a test can choose
    // debt, zero or credit freely.
    json.insert("balanceMinor", balanceMinor);
    // Undefined leaves the key out, while a null value is written as null; the decoding tests tell
    // the two apart.
    if (!status.isUndefined())
        json.insert("status", status);
    return json;
}

// The platform's receiving account with the given methods, and proofs.
inline QJsonObject paymentViewJson(const QStringList& methods, const QJsonArray& proofs = {})
{
    return QJsonObject{{"account", QJsonObject{{"methods", QJsonArray::fromStringList(methods)},
                                               {"accountNumber", "0079999900123"},
                                               {"accountHolder", "SARL Velmora"}}},
                       {"proofs", proofs}};
}

// The orders controller of restaurant "r1", resolved against the fake platform, for the fines.
struct OrdersSide
{
    // Declaration order matters from here down: each member is built from those above it and is
    // destroyed before them.
    OrdersApi api;
    BoardReadApis reads;
    MemoryPreferences preferences;
    ManualClock clock;
    PrefsAlertMemory memory{preferences, clock};
    NewOrderTracker tracker{memory};
    OrdersController orders{api, reads.reads(), QStringLiteral("r1"), tracker};

    explicit OrdersSide(PlatformRig& rig) : api{rig.client}, reads{rig.client}
    {
        rig.server.on("GET", "/organizations/mine",
                      FakeResponse::json(QJsonArray{QJsonObject{{"id", "r1"},
                                                                {"kind", "RESTAURANT"},
                                                                {"status", "ACTIVE"},
                                                                {"displayName", "Dar El Bahdja"},
                                                                {"myRoles", QJsonArray{"OWNER"}}}}));
        // Empty orders and an empty menu, so that a read of either finds an answer ready.
        rig.server.on("GET", "/organizations/{id}/orders", FakeResponse::json(QJsonArray{}));
        rig.server.on("GET", "/organizations/{id}/menu", FakeResponse::json(QJsonObject{}));
    }
    // Runs while the APIs, the reads and the tracker still exist, since members are destroyed only
    // after this body.
    ~OrdersSide() { orders.dispose(); }

    bool resolve()
    {
        // The controller starts here and not in the constructor, so a test can first look at the
        // state without a restaurant. The result is false when none resolves within 5 s.
        orders.start();
        return QTest::qWaitFor([this] { return orders.restaurant().has_value(); }, 5000);
    }
};

} // namespace velmora::test
