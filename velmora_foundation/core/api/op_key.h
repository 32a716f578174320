#pragma once

#include <QDateTime>
#include <QString>

namespace velmora {

// A fresh idempotency key: "op-", the time in microseconds since the epoch in base 36, "-", and a
// number below 2^30 from the system's secure random source in base 36 (digits 0-9, then a-z).
QString newOpKey(const QDateTime& now);
// `value` (not negative) in base 36 with lower-case digits.
QString base36(quint64 value);

} // namespace velmora
