/*
 * Formats the shares, points, weekdays and hours that the finance tabs share, and fills the head
 * of their exports.
 */
#include "velmora_restaurant/finance/ui/figure_text.h"

#include "velmora_foundation/core/money/money.h"
#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_restaurant/finance/domain/report_reading.h"
#include "velmora_restaurant/finance/l10n/rp_strings.h"

namespace velmora::figure_text {

std::optional<QString> onlineShare(qint64 inStoreMinor, qint64 onlineMinor)
{
    const qint64 total = inStoreMinor + onlineMinor;
    if (total == 0)
        return QStringLiteral("0%");
    if (total < 0)
        return std::nullopt;
    // Adding half the total before the integer division rounds half up. With 1000 in store and
    // 2000 online, (20000000 + 1500) / 3000 gives 6667 basis points, where plain division would
    // give 6666.
    return bpText((onlineMinor * 10000 + total / 2) / total);
}

QString pointsText(const RpStrings& t, qint64 pointsMinor)
{
    return ltrPart(formatDinarAmount(pointsMinor)) + u' ' + t(u"pts");
}

QString weekdayLabel(const RpStrings& t, int weekday)
{
    // Weekday 1 looks up the key "wd_1"; the number is not range-checked here.
    const QString name = t(QStringLiteral("wd_%1").arg(weekday));
    const bool cut = t.languageCode() == u"fr" || t.languageCode() == u"en";
    return cut ? name.left(3) : name;
}

QString hourText(int hour)
{
    return QStringLiteral("%1:00").arg(hour);
}

ReportDoc exportHead(const RpStrings& t, const QString& heading, const QString& tabName, const QString& fromIsoDay,
                     const QString& toIsoDay)
{
    ReportDoc doc;
    doc.heading = heading;
    doc.title = tabName.isEmpty() ? t(u"title") : t(u"title") + QStringLiteral(" · ") + tabName;
    doc.setPeriod(fromIsoDay, toIsoDay);
    doc.note = t(u"x_note");
    return doc;
}

} // namespace velmora::figure_text
