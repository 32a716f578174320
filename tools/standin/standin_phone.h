#pragma once

#include <QString>

namespace velmora::standin {

// An Algerian mobile number in international form ("+213" and 5, 6 or 7 and eight digits), from
// that form or the national one ("05...", "06...", "07..."), blanks allowed; else empty.
QString normalizedPhone(const QString& typed);

} // namespace velmora::standin
