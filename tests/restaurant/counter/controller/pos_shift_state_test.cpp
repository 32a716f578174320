#include "tests/restaurant/counter/counter_rig.h"
#include "velmora_foundation/core/api/action_failure.h"
#include "velmora_restaurant/counter/state/pos_connection.h"
#include "velmora_restaurant/counter/state/pos_shift_state.h"

#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

// The shift of restaurant r1 as the platform has it (s1, open).
struct ShiftDesk
{
    CounterRig rig;
    PosConnection link{rig.api, QStringLiteral("r1"), rig.clock};
    PosShiftState shift{link};

    ShiftDesk() { rig.run(shift.refreshShift()); }
};

} // namespace

// The counter's cash shift: its actions, sent directly, and the Z report.
class PosShiftStateTest : public QObject
{
    Q_OBJECT

private slots:
    // The Z report says nothing of the counter's connection: its answer lost never turns the offline
    // strip on, nor does its answer turn it off; the counter's polls decide.
    void theZReportLeavesTheConnectionToThePolls()
    {
        ShiftDesk d;
        d.rig.server.on("GET", "/organizations/{org}/pos/z-report", FakeResponse::closeMidway());
        auto report = d.rig.run(d.shift.zReport(std::nullopt));
        QCOMPARE(report->errorAs<ActionFailure>()->kind(), ActionFailKind::network);
        QVERIFY(d.link.online());

        d.rig.server.on("GET", "/organizations/{org}/pos/shifts/current", FakeResponse::closeMidway());
        d.rig.run(d.shift.refreshShift());
        QVERIFY(!d.link.online());
        d.rig.server.on("GET", "/organizations/{org}/pos/z-report", FakeResponse::json(QJsonObject{}));
        report = d.rig.run(d.shift.zReport(QStringLiteral("2026-12-14")));
        QVERIFY(!d.link.online());
    }

    void shiftActions()
    {
        ShiftDesk d;
        QCOMPARE(d.shift.shift()->id, QStringLiteral("s1"));
        d.rig.server.on("POST", "/organizations/{org}/pos/shifts/{id}/close",
                        FakeResponse::json(QJsonObject{{"shift", QJsonObject{{"id", "s1"}, {"expectedMinor", 7000}}}}));
        auto closed = d.rig.run(d.shift.closeShift(6900, {}));
        QCOMPARE(closed->value->expectedMinor, 7000);
        QVERIFY(!d.shift.shift());
        const QJsonObject body =
            d.rig.server.requests("POST", "/organizations/r1/pos/shifts/s1/close").first().object();
        QVERIFY(body.contains("opKey") && !body.contains("note"));
        // Closed meanwhile on another device: nothing is sent.
        closed = d.rig.run(d.shift.closeShift(6900, {}));
        QCOMPARE(closed->errorAs<ActionFailure>()->kind(), ActionFailKind::noShift);
        QCOMPARE(d.rig.server.count("POST", "/organizations/r1/pos/shifts/s1/close"), 1);
    }
};

QTEST_GUILESS_MAIN(PosShiftStateTest)
#include "pos_shift_state_test.moc"
