// The stand-in's stocktakes, stock report and recipe costs must answer the real stock controller as
// the platform does: a stocktake sets quantities and writes COUNT lines that the report values, the
// period's waste and daily cost come from the movement log, each recipe's cost stands beside its
// price, and only owners and managers see costs.
#include "tests/support/async_test.h"
#include "tests/support/standin_rig.h"
#include "velmora_restaurant/stock/state/stock_controller.h"

#include <QDate>
#include <QtTest>

#include <memory>

using namespace velmora;
using namespace velmora::test;
using namespace std::chrono_literals;

namespace {

const QString kReportRestaurant = QStringLiteral("org_dar_el_bahdja");

template <class T> void finish(QCoro::Task<T> task)
{
    auto outcome = start(std::move(task));
    [&] { VM_AWAIT(outcome); }();
}

const StockMaterial* withCost(const StockController& stock)
{
    for (const StockMaterial& material : stock.list()->items) {
        if (material.unitCostMicro && *material.unitCostMicro >= 1000 && material.onHand > 10)
            return &material;
    }
    return nullptr;
}

const ReportLine* lineNamed(const QList<ReportLine>& lines, const QString& name)
{
    for (const ReportLine& line : lines) {
        if (line.name == name)
            return &line;
    }
    return nullptr;
}

QString today()
{
    return QDateTime::currentDateTimeUtc().addSecs(3600).date().toString(Qt::ISODate);
}

QString daysAgo(int days)
{
    return QDateTime::currentDateTimeUtc().addSecs(3600).date().addDays(-days).toString(Qt::ISODate);
}

} // namespace

class StandinStockReportTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<StandinRig> m_rig;
    std::unique_ptr<StockApi> m_api;
    std::unique_ptr<StockController> m_stock;

private slots:
    void init()
    {
        m_rig = std::make_unique<StandinRig>();
        QVERIFY(m_rig->signIn());
        m_api = std::make_unique<StockApi>(m_rig->client);
        m_stock = std::make_unique<StockController>(*m_api, kReportRestaurant, 1h);
        finish(m_stock->refresh());
        QVERIFY(m_stock->list());
    }

    void cleanup()
    {
        m_stock.reset();
        m_api.reset();
        m_rig.reset();
    }

    // A month behind each material: every day of the period, waste with its reason, the most used
    // first, and the stock's value.
    void aMonthComesFromTheMovementLog()
    {
        finish(m_stock->loadReport(daysAgo(29), today()));
        QVERIFY(m_stock->report());
        const StockReport& report = *m_stock->report();
        QCOMPARE(report.from, daysAgo(29));
        QCOMPARE(report.dailyCost.size(), 30);
        QCOMPARE(report.dailyCost.last().day, today());
        qint64 used = 0;
        for (const DailyCost& day : report.dailyCost)
            used += day.costMinor;
        QVERIFY(used > 0);
        QVERIFY(!report.wasteLines.isEmpty());
        QCOMPARE(report.wasteLines.first().reason, std::optional<QString>("EXPIRED"));
        QVERIFY(report.wasteValueMinor > 0);
        QVERIFY(!report.topConsumed.isEmpty() && report.topConsumed.size() <= 10);
        QVERIFY(report.topConsumed.first().valueMinor >= report.topConsumed.last().valueMinor);
        QCOMPARE(report.stockLines.size(), m_stock->list()->items.size());
        qint64 value = 0;
        for (const ReportLine& line : report.stockLines)
            value += line.valueMinor;
        QCOMPARE(report.stockValueMinor, value);
    }

    // The stocktake sets the stock, lands in the history with its value, and the report shows the
    // difference as a shortage.
    void aStocktakeIsValuedInTheReport()
    {
        const StockMaterial* counted = withCost(*m_stock);
        QVERIFY(counted);
        const QString id = counted->id;
        const QString name = counted->name;
        const qint64 before = counted->onHand;
        const qint64 missing = before / 2;
        auto counting = start(m_stock->count({CountLine{id, before - missing}}, QStringLiteral("Soir")));
        [&] { VM_AWAIT(counting); }();
        QVERIFY(*counting->value);
        const StockMaterial* after = nullptr;
        for (const StockMaterial& material : m_stock->list()->items)
            after = material.id == id ? &material : after;
        QVERIFY(after);
        QCOMPARE(after->onHand, before - missing);
        QVERIFY(!m_stock->counts().isEmpty());
        const CountRow& row = m_stock->counts().first();
        QCOMPARE(row.lines, 1);
        QCOMPARE(row.changed, 1);
        QCOMPARE(row.note, std::optional<QString>("Soir"));
        QVERIFY(row.diffValueMinor && *row.diffValueMinor < 0);

        finish(m_stock->loadReport(daysAgo(6), today()));
        const ReportLine* diff = lineNamed(m_stock->report()->diffLines, name);
        QVERIFY(diff);
        QCOMPARE(diff->qty, std::optional<qint64>(-missing));
        QVERIFY(diff->valueMinor < 0);
        QCOMPARE(m_stock->report()->shortageMinor, -diff->valueMinor);
        QCOMPARE(m_stock->report()->surplusMinor, 0);
    }

    // Each item with a recipe, size by size, with its price and margin.
    void recipesAreCostedBesideTheirPrice()
    {
        finish(m_stock->loadCosts());
        QVERIFY(!m_stock->costs().isEmpty());
        bool priced = false;
        for (const CostItem& item : m_stock->costs()) {
            QVERIFY(!item.name.pick(u"fr").isEmpty());
            for (const CostSize& size : item.sizes) {
                QVERIFY(size.costMinor >= 0);
                if (size.priceMinor && size.costMinor > 0) {
                    priced = true;
                    QCOMPARE(*size.marginMinor, *size.priceMinor - size.costMinor);
                    QCOMPARE(*size.marginPercent, *size.marginMinor * 100 / *size.priceMinor);
                }
            }
        }
        QVERIFY(priced);
    }

    void aPeriodMustBeDays()
    {
        finish(m_stock->loadReport(QStringLiteral("../x"), today()));
        QVERIFY(!m_stock->report());
        QCOMPARE(m_stock->error(), StockError::invalid);
        finish(m_stock->loadReport(today(), daysAgo(3)));
        QCOMPARE(m_stock->error(), StockError::invalid);
    }
};

QTEST_MAIN(StandinStockReportTest)
#include "standin_stock_report_test.moc"
