// The stand-in's materials import must judge rows as the platform does, against the restaurant's
// materials, and keep what the commit takes: the program's import is tried by hand against it.
#include "tests/support/async_test.h"
#include "tests/support/standin_rig.h"
#include "velmora_restaurant/stock/state/stock_controller.h"

#include <QtTest>

#include <memory>

using namespace velmora;
using namespace velmora::test;
using namespace std::chrono_literals;

namespace {

// Sends one fixed set of rows through the stock controller's import, first as a preview and then
// as a commit. The preview must judge each row and leave the stock alone, while the commit must
// give the same totals and store the good rows. Both tests start from a new rig with the materials
// already loaded, because rows are judged against what the restaurant has.
const QString kRestaurant = QStringLiteral("org_dar_el_bahdja");

// Runs a task to its end and unwraps it: an error is thrown again in the caller, and a value is
// returned by copy.
template <class T> T outcomeOf(QCoro::Task<T> task)
{
    auto outcome = start(std::move(task));
    // The wait has a void lambda of its own because outcomeOf returns T. A return inside the wait
    // would leave only the lambda, and the lines after it would still run.
    [&] { VM_AWAIT(outcome); }();
    if (outcome->error)
        std::rethrow_exception(outcome->error);
    // A Task<void> has no value to read, so this branch is dropped at compile time.
    if constexpr (!std::is_void_v<T>)
        return *outcome->value;
}

// One row for each verdict, in the order the preview test expects: new, same despite the lower
// case, update, repeated name, bad unit and price, no name. Adding or moving a row changes the
// expected statuses, the totals and the index used for the changes.
QJsonArray rows()
{
    return {QJsonObject{
                {"name", "Safran"}, {"unit", "g"}, {"price", "900,50"}, {"purchaseFactor", "10"}, {"openingQty", "40"}},
            QJsonObject{{"name", "farine t55"}, {"price", "1800"}},
            QJsonObject{{"name", "Semoule fine"}, {"price", "1000"}, {"openingQty", "5"}},
            QJsonObject{{"name", "Safran"}, {"unit", "g"}},
            QJsonObject{{"name", "Sachets kraft"}, {"kind", "CONSUMABLE"}, {"unit", "kg"}, {"price", "1.234"}},
            QJsonObject{{"unit", "pc"}}};
}

} // namespace

class StandinImportTest : public QObject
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
        m_stock = std::make_unique<StockController>(*m_api, kRestaurant, 1h);
        outcomeOf(m_stock->refresh());
        // The commit test dereferences the list without a check, so it must be there from the
        // start.
        QVERIFY(m_stock->list());
    }

    void cleanup()
    {
        m_stock.reset();
        m_api.reset();
        m_rig.reset();
    }

    void previewsEachRowAgainstTheMaterials()
    {
        const std::optional<ImportPreview> preview = outcomeOf(m_stock->importPreview(StockKind::raw, rows()));
        QVERIFY(preview);
        QCOMPARE(preview->rows.size(), 6);
        QStringList statuses;
        // Flattens a row to status:errors:warnings, so "NEW::" is a new row with neither, and one
        // comparison covers all the rows.
        for (const ImportPlanRow& row : preview->rows)
            statuses << row.status + ":" + row.errors.join(u',') + ":" + row.warnings.join(u',');
        QCOMPARE(statuses, (QStringList{"NEW::", "SAME::", "UPDATE::OPENING_IGNORED", "ERROR:DUPLICATE_IN_FILE:",
                                        "ERROR:UNIT_INVALID,PRICE_INVALID:", "ERROR:NAME_REQUIRED:"}));
        QCOMPARE(preview->summary, (ImportSummary{1, 1, 1, 3}));
        // What the update would overwrite, with its value before and after.
        const QList<ImportChange> changes = preview->rows.at(2).changes;
        // Only the price counts as a change: the row's opening quantity is ignored with a warning,
        // as the material already exists.
        QCOMPARE(changes.size(), 1);
        QCOMPARE(changes.first().field, QStringLiteral("price"));
        QCOMPARE(changes.first().to, std::optional<QString>("1000.00"));
        QVERIFY(changes.first().from.value_or(QString()) != u"1000.00");
        QVERIFY(preview->rows.first().changes.isEmpty());
        // A preview changes nothing.
        outcomeOf(m_stock->refresh());
        // The refresh before this matters, as the list loaded in init could not show a row that
        // the preview had wrongly stored.
        QVERIFY(std::none_of(m_stock->list()->items.cbegin(), m_stock->list()->items.cend(),
                             [](const StockMaterial& m) { return m.name == u"Safran"; }));
    }

    void theCommitKeepsWhatItTakes()
    {
        // The three bad rows do not hold back the other three.
        const std::optional<ImportSummary> summary = outcomeOf(m_stock->importCommit(StockKind::raw, rows()));
        QCOMPARE(summary, std::optional(ImportSummary{1, 1, 1, 3}));
        // Taken after the commit and with no refresh in between, so the controller itself must
        // have brought its list up to date.
        const QList<StockMaterial>& items = m_stock->list()->items;
        const auto named = [&items](const QString& name) {
            return *std::find_if(items.cbegin(), items.cend(), [&](const StockMaterial& m) { return m.name == name; });
        };
        const StockMaterial saffron = named("Safran");
        QCOMPARE(saffron.kind, StockKind::raw);
        // The opening quantity is in grams, not in purchase units, so it is not multiplied by the
        // factor of 10.
        QCOMPARE(saffron.onHand, qint64(40));
        QCOMPARE(saffron.purchaseFactor, qint64(10));
        // 900,50 is 90050 minor units for 10 g, so 9005 per gram, or 9005000000 in millionths.
        QCOMPARE(saffron.unitCostMicro, std::optional<qint64>(9'005'000'000));
        QCOMPARE(named("Semoule fine").unitCostMicro, std::optional<qint64>(10'000'000));
        // The same rows again: nothing new, the names now known.
        const std::optional<ImportPreview> again = outcomeOf(m_stock->importPreview(StockKind::raw, rows()));
        QCOMPARE(again->rows.first().status, QStringLiteral("SAME"));
    }
};

QTEST_MAIN(StandinImportTest)
#include "standin_import_test.moc"
