#pragma once

#include <QString>

#include <optional>

namespace velmora {

// Whether `text` may be sent as a new phone number: after removing every whitespace character,
// "." and "-", an Algerian mobile number in national form ("0" then 5, 6 or 7 and eight more
// digits) or in international form ("+213" then 5, 6 or 7 and eight more digits); refused as well
// when its international form equals `current`. Only decides: the request carries the text as
// typed, trimmed.
bool canSubmitNewPhone(const QString& text, const std::optional<QString>& current);

} // namespace velmora
