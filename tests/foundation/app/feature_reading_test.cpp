#include "velmora_foundation/core/app/feature_reading.h"

#include <QtTest>

using namespace velmora;

namespace fixture {
struct Till;
struct Board;
struct Hold;
} // namespace fixture

using namespace fixture;

class FeatureReadingTest : public QObject
{
    Q_OBJECT

private slots:
    // While a feature's call runs, finding what it neither makes nor reads is a complaint naming
    // both; what the shell does on its behalf, and what runs outside any call of an entry, is not
    // held against it.
    void aFeatureFindsOnlyWhatItDeclares()
    {
        QStringList heard;
        std::function<void()> shellCall = FeatureReading::asShell(
            std::function<void()>([&heard] { heard << FeatureReading::complaint(ObjectSet::typeOf<Hold>()); }));
        const auto look = [&heard, &shellCall](const TabFit&) {
            for (std::type_index type :
                 {ObjectSet::typeOf<Till>(), ObjectSet::typeOf<Board>(), ObjectSet::typeOf<Hold>()})
                heard << FeatureReading::complaint(type);
            shellCall();
            return true;
        };
        const FeatureEntry kitchen = FeatureReading::marked(FeatureEntry{
            .name = "kitchen",
            .makes = {inControllers<Till>()},
            .reads = {inControllers<Board>().afterStart()},
            .tabs = {FeatureTab{.fits = look}},
        });

        QVERIFY(kitchen.tabs[0].fits(TabFit{}));
        QCOMPARE(heard, (QStringList{QString(), QString(),
                                     "kitchen finds fixture::Hold without declaring it among what it makes or reads",
                                     QString()}));
        QCOMPARE(FeatureReading::complaint(ObjectSet::typeOf<Hold>()), QString());
    }
};

QTEST_GUILESS_MAIN(FeatureReadingTest)
#include "feature_reading_test.moc"
