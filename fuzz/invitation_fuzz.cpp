// Fuzzes the invitations' records as read from the platform's JSON: the restaurant's invitation
// (code, link, reward, welcome message) and its figures.

#include "fuzz/fuzz_json.h"
#include "velmora_restaurant/loyalty/domain/invite_info.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace velmora;
    for (const QJsonObject& record : fuzz::recordsOf(fuzz::answerOf(data, size))) {
        fuzz::refusable([&] { (void)InviteInfo::fromJson(record); });
        fuzz::refusable([&] { (void)InviteStats::fromJson(record); });
    }
    return 0;
}
