// Fuzzes the team's records as read from the platform's JSON: a staff member, a review, a page of
// reviews and the reviews' summary with its distribution of stars.

#include "fuzz/fuzz_json.h"
#include "velmora_restaurant/team/domain/review.h"
#include "velmora_restaurant/team/domain/review_list.h"
#include "velmora_restaurant/team/domain/review_summary.h"
#include "velmora_restaurant/team/domain/staff_member.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace velmora;
    for (const QJsonObject& record : fuzz::recordsOf(fuzz::answerOf(data, size))) {
        fuzz::refusable([&] { (void)StaffMember::fromJson(record); });
        fuzz::refusable([&] { (void)Review::fromJson(record); });
        fuzz::refusable([&] { (void)ReviewList::fromJson(record); });
        fuzz::refusable([&] {
            const ReviewSummary summary = ReviewSummary::fromJson(record);
            for (int stars = 1; stars <= 5; ++stars)
                (void)summary.withStars(stars);
        });
    }
    return 0;
}
