#include "tests/restaurant/counter/counter_rig.h"
#include "tests/support/settle.h"
#include "velmora_restaurant/counter/state/pos_connection.h"
#include "velmora_restaurant/counter/state/pos_sheet_data.h"
#include "velmora_restaurant/counter/state/pos_shift_state.h"

#include <QtTest>

using namespace velmora;
using namespace velmora::test;
using namespace std::chrono_literals;

namespace {

// The sheets' data of restaurant r1, first loaded; the open tabs' poll waits an hour.
struct Sheets
{
    CounterRig rig;
    PosConnection link{rig.api, QStringLiteral("r1"), rig.clock};
    PosShiftState shift{link};
    PosSheetData sheets{link, shift, 1h};

    Sheets()
    {
        rig.run(sheets.refreshTabs());
        link.setLoaded();
        sheets.startPolling();
    }
};

} // namespace

// What the counter's sheets show: the open tabs, polled while the counter is on screen.
class PosSheetDataTest : public QObject
{
    Q_OBJECT

private slots:
    // Off screen the open tabs are not polled; coming back loads them once and polls again.
    void theOpenTabsArePolledWhileWatched()
    {
        Sheets s;
        const QString tabs = QStringLiteral("/organizations/r1/pos/orders");
        QVERIFY(s.sheets.tabsPollScheduled());
        s.sheets.setWatched(false);
        QVERIFY(!s.sheets.tabsPollScheduled());
        s.sheets.setWatched(true);
        QTRY_COMPARE(s.rig.server.count("GET", tabs), 2);
        QVERIFY(s.sheets.tabsPollScheduled());
        // Told again that it shows, it has nothing more to load.
        s.sheets.setWatched(true);
        QVERIFY(waitUntilIdle(s.rig.client));
        QCOMPARE(s.rig.server.count("GET", tabs), 2);
    }
};

QTEST_GUILESS_MAIN(PosSheetDataTest)
#include "pos_sheet_data_test.moc"
