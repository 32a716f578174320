#include "velmora_restaurant/shop/domain/pause_reason.h"

#include "velmora_foundation/core/text/text_table.h"

namespace velmora {

QString toCode(PauseReason reason)
{
    switch (reason) {
    case PauseReason::breakTime:
        return QStringLiteral("BREAK");
    case PauseReason::noStock:
        return QStringLiteral("NO_STOCK");
    case PauseReason::technical:
        return QStringLiteral("TECHNICAL");
    case PauseReason::other:
        return QStringLiteral("OTHER");
    }
    return {};
}

template <> std::optional<PauseReason> fromCode<PauseReason>(QStringView code)
{
    return detail::findByCode(
        code, {PauseReason::breakTime, PauseReason::noStock, PauseReason::technical, PauseReason::other});
}

QString pauseReasonLabel(QStringView languageCode, PauseReason reason)
{
    static constexpr UiText kBreak{u"استراحة", u"Pause", u"Break"};
    static constexpr UiText kNoStock{u"نفاد مواد", u"Rupture de stock", u"Out of ingredients"};
    static constexpr UiText kTechnical{u"عطل تقني", u"Problème technique", u"Technical issue"};
    static constexpr UiText kOther{u"سبب آخر", u"Autre", u"Other"};
    switch (reason) {
    case PauseReason::breakTime:
        return kBreak.pick(languageCode);
    case PauseReason::noStock:
        return kNoStock.pick(languageCode);
    case PauseReason::technical:
        return kTechnical.pick(languageCode);
    case PauseReason::other:
        return kOther.pick(languageCode);
    }
    return {};
}

} // namespace velmora
