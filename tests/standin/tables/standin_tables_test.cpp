// The stand-in's dine-in tables through the program's own tables API: the demo restaurant's two
// sections and their tables, a new table and a label taken, the QR figures, a replaced code, and
// the free plan's refusal.
#include "tests/support/async_test.h"
#include "tests/support/standin_rig.h"
#include "velmora_foundation/core/api/api_exception.h"
#include "velmora_restaurant/tables/data/tables_api.h"

#include <QtTest>

#include <algorithm>

using namespace velmora;
using namespace velmora::test;

namespace {
// Each test builds its own StandinRig, signs in and talks to a TablesApi on the rig's client, so
// what one test writes does not reach the other. The first test is one long sequence in which
// order matters: its counts start from 12 tables and grow with its own create call. A board is a
// snapshot, so it is fetched again after a write. A refused call comes out of rig.run as an
// ApiException, which the tests catch to read its code.
const QString kAlgiers = QStringLiteral("org_dar_el_bahdja"); // on the paid plan
const QString kOran = QStringLiteral("org_saveurs_oran");     // on the free plan
} // namespace

class StandinTablesTest : public QObject
{
    Q_OBJECT

private slots:
    void tablesLiveAndChangeAsThePlatformKeepsThem()
    {
        StandinRig rig;
        QVERIFY(rig.signIn());
        TablesApi api(rig.client);
        TablesBoard board = rig.run(api.board(kAlgiers));
        QCOMPARE(board.sections, (QStringList{"Salle", "Terrasse"}));
        QCOMPARE(board.tables.size(), 12);
        const auto count = [&board](TableStatus status) {
            return std::count_if(board.tables.cbegin(), board.tables.cend(),
                                 [status](const DineTable& table) { return table.status == status; });
        };
        QVERIFY(count(TableStatus::occupied) >= 1 && count(TableStatus::billRequested) >= 1);
        QCOMPARE(count(TableStatus::reserved), 1);
        // Dereferencing the iterator unchecked relies on the count above: QVERIFY has already left
        // the test if no table is occupied. The copy is needed too, because board is reassigned
        // later while the old id and qrUrl are still compared.
        const DineTable seated = *std::find_if(board.tables.cbegin(), board.tables.cend(),
                                               [](const DineTable& t) { return t.status == TableStatus::occupied; });
        QVERIFY(seated.sessionTotalMinor > 0 && seated.sessionMinutes);
        const TableStats stats = rig.run(api.stats(kAlgiers, seated.id));
        QVERIFY(stats.ordersToday > 0 && stats.averageInvoiceMinor > 0);

        rig.run(api.create(kAlgiers, QStringLiteral("Bar 1"), 3, QStringLiteral("Bar")));
        try {
            // The label differs from "Bar 1" in case and outer spaces alone, so the refusal shows
            // that both are ignored when labels are compared.
            rig.run(api.create(kAlgiers, QStringLiteral(" bar 1 "), 2, QString()));
            QFAIL("a label taken was accepted");
        } catch (const ApiException& refusal) {
            QCOMPARE(refusal.code(), QStringLiteral("TABLE_EXISTS"));
        }
        board = rig.run(api.board(kAlgiers));
        // 12 tables plus the one accepted make 13; the refused label added none.
        QCOMPARE(board.tables.size(), 13);
        QCOMPARE(board.tables.last().section, std::optional<QString>("Bar"));
        QCOMPARE(board.sections.last(), QStringLiteral("Bar"));

        const QString url = rig.run(api.rotateQr(kAlgiers, seated.id));
        QVERIFY(url != seated.qrUrl);
        board = rig.run(api.board(kAlgiers));
        QCOMPARE(std::find_if(board.tables.cbegin(), board.tables.cend(),
                              [&seated](const DineTable& t) { return t.id == seated.id; })
                     ->qrUrl,
                 url);
    }

    void theFreePlanLocksTheTables()
    {
        StandinRig rig;
        QVERIFY(rig.signIn());
        TablesApi api(rig.client);
        try {
            rig.run(api.board(kOran));
            // Reached when no exception came; without it, an answered call would let the test
            // pass.
            QFAIL("the free plan showed its tables");
        } catch (const ApiException& refusal) {
            QCOMPARE(refusal.status(), 403);
            QCOMPARE(refusal.code(), QStringLiteral("PLAN_FEATURE_LOCKED"));
        }
    }
};

QTEST_GUILESS_MAIN(StandinTablesTest)
#include "standin_tables_test.moc"
