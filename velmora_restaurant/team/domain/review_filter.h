#pragma once

#include <QString>

namespace velmora {

// Which reviews a page lists: all of them, those without a reply, or those of 2 stars or less.
enum class ReviewFilter { all, unanswered, low };

// The wire value: "all", "unanswered", "low".
QString toCode(ReviewFilter filter);

} // namespace velmora
