// Fuzzes the reading of the counter's queue file: whatever the file holds (torn by a kill, garbled,
// written by another version), what reads is kept and the rest skipped, and the operations read are
// stored again as they were read: written back and read once more, they come back the same.

#include "fuzz/fuzz_json.h"
#include "velmora_restaurant/counter/data/pos_queue_store.h"

#include <QDateTime>

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace velmora;
    const QDateTime readAt(QDate(2026, 3, 14), QTime(9, 30), Qt::UTC);
    const PosQueueStore::Decoded decoded = PosQueueStore::decode(fuzz::bytesOf(data, size), readAt);
    const PosQueueStore::Decoded again = PosQueueStore::decode(PosQueueStore::encode(decoded.ops), readAt);
    if (again.ops != decoded.ops || !again.isComplete()) {
        std::fprintf(stderr, "queue file: %lld operations read, %lld read back after a save (%d skipped)\n",
                     static_cast<long long>(decoded.ops.size()), static_cast<long long>(again.ops.size()),
                     again.skipped);
        std::abort();
    }
    return 0;
}
