#include "velmora_foundation/core/app/feature_list_check.h"
#include "velmora_restaurant/orders/ui/orders_entry.h"
#include "velmora_restaurant/shell/ui/home_features.h"

#include <QtTest>

using namespace velmora;

namespace {

qsizetype at(const QList<FeatureEntry>& features, const char* name)
{
    for (qsizetype i = 0; i < features.size(); ++i) {
        if (qstrcmp(features[i].name, name) == 0)
            return i;
    }
    return -1;
}

// The home's list with `name` moved before `before`, or dropped when `before` is null.
QList<FeatureEntry> changed(const char* name, const char* before)
{
    QList<FeatureEntry> features = homeFeatures();
    const FeatureEntry moved = features.takeAt(at(features, name));
    if (before)
        features.insert(at(features, before), moved);
    return features;
}

} // namespace

class FeatureListTest : public QObject
{
    Q_OBJECT

private slots:
    void theHomeListFitsItsDeclarations_data()
    {
        QTest::addColumn<QList<FeatureEntry>>("features");
        QTest::addColumn<QString>("problem");
        QTest::newRow("as listed") << homeFeatures() << QString();
        // The kitchen needs nothing of the counter, whose till finds the kitchen's link as it starts.
        QTest::newRow("counter before the kitchen")
            << changed("counter", "kitchen")
            << "counter reads velmora::KitchenLink while it starts, but kitchen makes it later";
        QTest::newRow("tables before the counter") << changed("tables", "counter") << QString();
        QTest::newRow("counter before the menu")
            << changed("counter", "menu")
            << "counter reads velmora::MenuListController while it starts, but menu makes it later";
        QTest::newRow("no menu") << changed("menu", nullptr)
                                 << "counter reads velmora::MenuListController in the controllers, which nothing makes";
        QTest::newRow("no counter") << changed("counter", nullptr)
                                    << "tables reads velmora::OrderPadLink in the controllers, which nothing makes";
        // The printing starts first: whatever prints finds its service as it starts.
        QTest::newRow("printing after the kitchen")
            << changed("printing", "counter")
            << "kitchen reads velmora::PrintService while it starts, but printing makes it later";
        // The board is made as the session begins, wherever its feature is listed.
        QTest::newRow("orders last") << changed("orders", nullptr) + QList{ordersFeature()} << QString();
        QTest::newRow("no orders") << changed("orders", nullptr)
                                   << "shell reads velmora::OrdersController in the controllers, which nothing makes";
        QTest::newRow("no plans") << changed("plans", nullptr)
                                  << "shell reads velmora::OnboardingApi in the services, which nothing makes";
    }

    // The shell's list passes its start check; a feature listed before the one whose controller it
    // finds as it starts, or whose maker is gone, is named (a table order reads the counter's only
    // once every feature started, so the tables may come first).
    void theHomeListFitsItsDeclarations()
    {
        QFETCH(QList<FeatureEntry>, features);
        QFETCH(QString, problem);
        const QStringList problems = featureListProblems(homeShell(), features);
        if (problem.isEmpty())
            QCOMPARE(problems, QStringList());
        else
            QVERIFY2(problems.contains(problem), qPrintable(problems.join(u'\n')));
    }
};

QTEST_MAIN(FeatureListTest)
#include "feature_list_test.moc"
