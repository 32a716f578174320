#include "velmora_restaurant/shop/domain/pause_reason.h"

#include "velmora_foundation/core/text/text_table.h"
#include "velmora_restaurant/shop/l10n/shop_texts.h"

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
    switch (reason) {
    case PauseReason::breakTime:
        return shop_texts::pauseBreak.pick(languageCode);
    case PauseReason::noStock:
        return shop_texts::pauseNoStock.pick(languageCode);
    case PauseReason::technical:
        return shop_texts::pauseTechnical.pick(languageCode);
    case PauseReason::other:
        return shop_texts::pauseOther.pick(languageCode);
    }
    return {};
}

} // namespace velmora
