#pragma once

#include "velmora_foundation/core/json/enum_codes.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace velmora {

// How a counter payment is made. Travels as "CASH", "CARD" or "TRANSFER".
enum class PayMethod { cash, card, transfer };

QString toCode(PayMethod method);
template <> std::optional<PayMethod> fromCode<PayMethod>(QStringView code);
// The counter text key of the method's label: "method_" and the lower-case code.
QString payMethodLabelKey(PayMethod method);

} // namespace velmora
