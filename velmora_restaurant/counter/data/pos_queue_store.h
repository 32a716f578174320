#pragma once

#include "velmora_foundation/core/storage/store_problem.h"
#include "velmora_restaurant/counter/domain/pending_op.h"
#include "velmora_restaurant/counter/domain/pos_queue_damage.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>

#include <optional>

namespace velmora {

// Where the counter keeps its operations between runs: those still waiting for the platform and
// those it refused, each with its body, in order. One store serves one restaurant and one
// signed-in user.
class PosQueueStore
{
public:
    // A stored text as far as it could be read.
    struct Decoded
    {
        QList<PendingOp> ops;
        // Elements that could not be read and were left out.
        int skipped{0};
        // The text as a whole is not valid JSON: what it holds was read element by element.
        bool torn{false};
        // The text is not a JSON array: nothing in it could be read.
        bool unreadable{false};

        bool isComplete() const { return skipped == 0 && !torn && !unreadable; }
    };

    virtual ~PosQueueStore() = default;

    // Every stored operation, in stored order. What cannot be read is left out (and kept aside by
    // the store); the rest is never dropped with it.
    virtual QList<PendingOp> load() = 0;
    // Stores `ops` as this store's operations, on disk before it returns, in place of those it
    // stored or loaded before; what another writer of the same place stored meanwhile stays. False
    // when that failed: then nothing stored has changed.
    virtual bool save(const QList<PendingOp>& ops) = 0;
    // Why saves fail: the cause of the last failed save, what the load met (a folder that cannot be
    // written), or what makes the store refuse every save; none once a save succeeded.
    virtual std::optional<StoreProblem> problem() const = 0;
    // Stored operations that could not be read, found by a load or save since the last call; each
    // finding is given once.
    virtual std::optional<PosQueueDamage> takeDamage() = 0;
    // Operations of the same restaurant that other users made on this computer and that still wait
    // for the platform: only their maker sends them, once signed in again.
    virtual int waitingOfOthers() const { return 0; }

    // The stored text: a JSON array of the operations' stored forms.
    static QByteArray encode(const QList<PendingOp>& ops);
    // Reads a stored text element by element: one that is not an object or does not read as an
    // operation is skipped; `readAt` stands for a time that does not read.
    static Decoded decode(const QByteArray& text, const QDateTime& readAt);
};

} // namespace velmora
