// An answer handed from one reader to the next is taken once, for its own path, while fresh, and
// never by a reader of another client.
#include "tests/support/memory_backend.h"
#include "velmora_foundation/core/api/answer_hand_off.h"
#include "velmora_foundation/core/api/api_client.h"
#include "velmora_foundation/core/storage/persistent_token_store.h"

#include <QJsonArray>
#include <QTest>

using namespace velmora;
using namespace velmora::test;

class AnswerHandOffTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void takenOnceForItsPath()
    {
        AnswerHandOff handOff;
        const QJsonValue answer = QJsonArray{QStringLiteral("r-1")};
        handOff.give(QStringLiteral("/organizations/mine"), answer);
        // Asking for another path gives nothing and must leave the held answer in place, or the
        // next take would fail.
        QCOMPARE(handOff.take(QStringLiteral("/organizations/other")), std::nullopt);
        QCOMPARE(handOff.take(QStringLiteral("/organizations/mine")), std::optional(answer));
        // The next reader asks the platform again.
        QCOMPARE(handOff.take(QStringLiteral("/organizations/mine")), std::nullopt);
    }

    void staleAnswerIsNotTaken()
    {
        // With a lifetime of zero the answer is stale as soon as it is given, so the test needs no
        // waiting.
        AnswerHandOff handOff(std::chrono::milliseconds(0));
        handOff.give(QStringLiteral("/organizations/mine"), QJsonArray{});
        QCOMPARE(handOff.take(QStringLiteral("/organizations/mine")), std::nullopt);
    }

    void eachClientHasItsOwn()
    {
        // Both clients use this one store, so only the client itself can keep their answers apart.
        PersistentTokenStore store(std::make_shared<MemoryBackend>());
        ApiClient first(QStringLiteral("http://127.0.0.1:1/v1"), store);
        ApiClient second(QStringLiteral("http://127.0.0.1:2/v1"), store);
        AnswerHandOff::of(first).give(QStringLiteral("/organizations/mine"), QJsonArray{});
        // The same client must get the same object each time, or an answer given through one call
        // would be lost to the next.
        QCOMPARE(&AnswerHandOff::of(first), &AnswerHandOff::of(first));
        QCOMPARE(AnswerHandOff::of(second).take(QStringLiteral("/organizations/mine")), std::nullopt);
        // The answer is still here, so the failed take through the second client used up nothing.
        // An empty array counts as an answer.
        QVERIFY(AnswerHandOff::of(first).take(QStringLiteral("/organizations/mine")));
    }
};

QTEST_GUILESS_MAIN(AnswerHandOffTest)
#include "answer_hand_off_test.moc"
