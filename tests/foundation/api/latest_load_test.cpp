// Loads that overlap: only the answer to the latest reaches its owner, whatever order the answers
// come in, and none reaches an owner that is gone.
#include "velmora_foundation/core/tasks/latest_load.h"

#include <QList>
#include <QObject>
#include <QTest>

#include <qcoro/qcorosignal.h>
#include <qcoro/qcorotask.h>

#include <memory>

using namespace velmora;

namespace {

// Holds a load's answer until the test lets it go.
class Gate : public QObject
{
    Q_OBJECT
signals:
    void opened();
};

// The task runs at once up to its first wait, so it is already listening when load returns and a
// later opened() is not missed. The gate is a plain pointer and must outlive that wait.
QCoro::Task<int> answerWhenOpened(Gate* gate, int answer, std::shared_ptr<QList<int>> answered)
{
    co_await qCoro(gate, &Gate::opened);
    // Recorded apart from what the shelf shows, so a test can tell an answer that was dropped from
    // one that has not come yet.
    answered->append(answer);
    co_return answer;
}

class Shelf : public QObject
{
public:
    explicit Shelf(std::shared_ptr<QList<int>> shown) : m_shown{std::move(shown)} {}
    void load(Gate* gate, int answer, std::shared_ptr<QList<int>> answered)
    {
        m_loads.start(this, answerWhenOpened(gate, answer, std::move(answered)), &Shelf::show,
                      QStringLiteral("[test]"));
    }

private:
    void show(int answer) { m_shown->append(answer); }

    // Shared with the test, which still reads the list after the shelf is destroyed.
    std::shared_ptr<QList<int>> m_shown;
    LatestLoad m_loads;
};

} // namespace

class LatestLoadTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void onlyTheLatestAnswerIsShown_data()
    {
        QTest::addColumn<bool>("olderAnswersFirst");
        QTest::addRow("in order") << true;
        QTest::addRow("the older one last") << false;
    }

    void onlyTheLatestAnswerIsShown()
    {
        QFETCH(bool, olderAnswersFirst);
        auto shown = std::make_shared<QList<int>>();
        auto answered = std::make_shared<QList<int>>();
        Shelf shelf(shown);
        Gate older;
        Gate newer;
        shelf.load(&older, 1, answered);
        shelf.load(&newer, 2, answered);

        if (olderAnswersFirst) {
            emit older.opened();
            QTRY_COMPARE(answered->size(), 1);
            // The older load has answered, yet nothing is shown, because a newer load had started
            // before that answer came.
            QVERIFY(shown->isEmpty());
            emit newer.opened();
        } else {
            emit newer.opened();
            QTRY_COMPARE(*shown, QList<int>{2});
            emit older.opened();
        }
        // Both loads must have answered before the final check; otherwise a late answer 1 could
        // still be on its way and the check would prove nothing.
        QTRY_COMPARE(answered->size(), 2);
        QCOMPARE(*shown, QList<int>{2});

        // A load after those: shown in turn.
        Gate later;
        shelf.load(&later, 3, answered);
        emit later.opened();
        QTRY_COMPARE(*shown, (QList<int>{2, 3}));
    }

    void anOwnerGoneTakesNothing()
    {
        auto shown = std::make_shared<QList<int>>();
        auto answered = std::make_shared<QList<int>>();
        Gate gate;
        auto shelf = std::make_unique<Shelf>(shown);
        shelf->load(&gate, 1, answered);
        // Destroys the owner while its load is still waiting; the gate lives on and can open.
        shelf.reset();
        emit gate.opened();
        // The load itself still runs to its end, so the empty list below means that its answer was
        // dropped.
        QTRY_COMPARE(answered->size(), 1);
        QVERIFY(shown->isEmpty());
    }
};

QTEST_MAIN(LatestLoadTest)
#include "latest_load_test.moc"
