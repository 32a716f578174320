#pragma once

#include "velmora_restaurant/finance/domain/report_doc.h"

#include <QString>

#include <optional>

namespace velmora {

class RpStrings;

// Texts the figure tabs share.
namespace figure_text {

// The online share of in-store plus online sales, in basis points rounded half up, as a percent:
// "0%" when both are 0; none when their total is negative.
std::optional<QString> onlineShare(qint64 inStoreMinor, qint64 onlineMinor);

// Points (counted in minor units, 1 point = 1 DA) as the amount kept left to right and the unit:
// "1500 pts", "1500,50 pts", "15 000 pts".
QString pointsText(const RpStrings& t, qint64 pointsMinor);

// The label of weekday 1 (Monday) to 7 on a chart: the first three characters in French and
// English ("Mon", "Lun"), the whole name in Arabic, where three characters are the article and one
// letter ("الأ" would be both Sunday and Wednesday).
QString weekdayLabel(const RpStrings& t, int weekday);

// The head of a finance export: `heading` (the restaurant's name), the screen's title followed by
// `tabName` when one is given, the period of the two ISO days and the note on the figures.
ReportDoc exportHead(const RpStrings& t, const QString& heading, const QString& tabName, const QString& fromIsoDay,
                     const QString& toIsoDay);
// The hour as the exports write it: "0:00", "9:00", "23:00".
QString hourText(int hour);

} // namespace figure_text

} // namespace velmora
