/*
 * Maps the display stages to their text codes and back; a new stage has to be added both to the
 * switch and to the list searched by fromCode, or its code is not read back.
 */
#include "velmora_restaurant/counter/domain/display_stage.h"

namespace velmora {

QString toCode(DisplayStage stage)
{
    switch (stage) {
    case DisplayStage::idle:
        return QStringLiteral("idle");
    case DisplayStage::cart:
        return QStringLiteral("cart");
    case DisplayStage::paid:
        return QStringLiteral("paid");
    }
    return QStringLiteral("idle");
}

template <> std::optional<DisplayStage> fromCode<DisplayStage>(QStringView code)
{
    return detail::findByCode(code, {DisplayStage::idle, DisplayStage::cart, DisplayStage::paid});
}

} // namespace velmora
