/*
 * Maps payment methods to their codes and back, and derives the label key from the code: card
 * gives "CARD" and then "method_card", so changing a code also changes the key of its label.
 */
#include "velmora_restaurant/counter/domain/pay_method.h"

namespace velmora {

QString toCode(PayMethod method)
{
    switch (method) {
    case PayMethod::cash:
        return QStringLiteral("CASH");
    case PayMethod::card:
        return QStringLiteral("CARD");
    case PayMethod::transfer:
        return QStringLiteral("TRANSFER");
    }
    return QStringLiteral("CASH");
}

template <> std::optional<PayMethod> fromCode<PayMethod>(QStringView code)
{
    return detail::findByCode(code, {PayMethod::cash, PayMethod::card, PayMethod::transfer});
}

QString payMethodLabelKey(PayMethod method)
{
    return QStringLiteral("method_") + toCode(method).toLower();
}

} // namespace velmora
