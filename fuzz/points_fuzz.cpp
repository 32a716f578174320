// Fuzzes the commission points' records as read from the platform's JSON: the summary, an entry of
// the history and its reference text, and the withdrawal requests with their status.

#include "fuzz/fuzz_json.h"
#include "velmora_restaurant/loyalty/domain/points_entry.h"
#include "velmora_restaurant/loyalty/domain/points_summary.h"
#include "velmora_restaurant/loyalty/domain/withdrawal_status.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace velmora;
    for (const QJsonObject& record : fuzz::recordsOf(fuzz::answerOf(data, size))) {
        fuzz::refusable([&] { (void)PointsSummary::fromJson(record); });
        fuzz::refusable([&] { (void)PointsEntry::fromJson(record); });
        (void)PointsEntry::parseReference(record.value(QLatin1String("reference")).toString());
        fuzz::refusable([&] { (void)WithdrawalRequest::fromJson(record); });
        fuzz::refusable([&] { (void)WithdrawalStatus::fromJson(record); });
    }
    return 0;
}
