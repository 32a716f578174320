#pragma once

#include "velmora_foundation/core/json/json_record_reader.h"
#include "velmora_foundation/core/money/money.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace velmora {

// The reading rules the finance and sales reports share on top of JsonRecordReader: integers come
// from any JSON number (cut toward zero, kept in range), texts must be texts, a nested object or
// list of the wrong type fails the whole answer (JsonRecordReader::object), while flags never fail
// (JsonRecordReader::isTrue).

// The language entries of a name object whose value is a text, in the order sent; entries of any
// other type are dropped. Absent or null gives none; another type fails.
QList<std::pair<QString, QString>> reportNames(const JsonRecordReader& in, JsonKey key);

// The name in `languageCode`, else the Arabic, French, English one, else (when `firstAsLast`) the
// first one sent; the empty text when there is none.
QString reportNameIn(const QList<std::pair<QString, QString>>& names, const QString& languageCode,
                     bool firstAsLast = true);

// A rate or change in basis points as a percent text with one decimal at most, rounded half up on
// the magnitude, its decimal written as the screens write money's: 1250 gives "12,5%", 1295 "13%",
// -4 "0%", -5 "-0,1%". An export passes the point of its files ("12.5%"). None gives none.
std::optional<QString> bpText(std::optional<qint64> basisPoints, QStringView decimalMark = kDecimalMark);

} // namespace velmora
