#pragma once

namespace velmora {

// A rule of the item draft that is broken. Issues are reported in this order, each at most once.
enum class DraftIssue {
    nameRequired,
    categoryRequired,
    itemTypeRequired,
    sizeNeeded,
    sizePrice,
    sizeName,
    groupName,
    groupOptions,
    optionName,
    optionPrice,
    groupLimits,
    tooLong,
    tooMany,
    componentsNeeded,
    componentName,
    componentQty,
    discountPercent,
    discountDates,
    windowTime,
};

} // namespace velmora
