/*
 * Turns the JSON answer of the finance analytics into an Analytics value. Each nested object gets
 * its own reader, whose record name tells where a fault lies. Item and category lists keep the
 * order sent, while the peak figures go into fixed arrays by position. A fault thrown while
 * reading leaves fromJson at once, so no half-filled value is returned.
 */
#include "velmora_restaurant/finance/domain/analytics.h"

#include "velmora_restaurant/finance/domain/report_reading.h"

namespace velmora {

namespace {

// Place i takes the "ordersCount" of the i-th element; the elements' own labels are not read.
template <std::size_t N> std::array<int, N> countsByPlace(const JsonRecordReader& peak, JsonKey key)
{
    // All places start at 0, so a short list leaves its tail at 0 and elements past N are ignored.
    // Because the place alone decides, a list sent in another order would put counts under the
    // wrong hour or weekday.
    std::array<int, N> counts{};
    const QList<QJsonObject> elements = peak.objects(key);
    for (std::size_t i = 0; i < N && i < std::size_t(elements.size()); ++i)
        counts[i] = JsonRecordReader(elements.at(qsizetype(i)), QStringLiteral("peak count")).count("ordersCount");
    return counts;
}

std::array<std::array<int, 24>, 7> heatMatrix(const JsonRecordReader& peak)
{
    std::array<std::array<int, 24>, 7> matrix{};
    const QJsonArray rows = peak.list("matrix");
    for (qsizetype r = 0; r < 7 && r < rows.size(); ++r) {
        const QJsonValue row = rows.at(r);
        // A skipped row still uses up its place: [null, [0, 5]] sets row 1, column 1 to 5 and
        // leaves row 0 at zeros.
        if (JsonRecordReader::isAbsent(row))
            continue;
        // Checked first because toArray() gives an empty array for other types, which would make a
        // malformed row look like a weekday without orders.
        if (!row.isArray())
            peak.fail("matrix", "a list of lists");
        const QJsonArray cells = row.toArray();
        for (qsizetype c = 0; c < 24 && c < cells.size(); ++c) {
            const QJsonValue cell = cells.at(c);
            if (JsonRecordReader::isAbsent(cell))
                continue;
            if (!cell.isDouble())
                peak.fail("matrix", "a list of lists of numbers");
            matrix[std::size_t(r)][std::size_t(c)] = JsonRecordReader::countOf(cell);
        }
    }
    return matrix;
}

} // namespace

QString Analytics::ItemStat::nameIn(const QString& languageCode) const
{
    return reportNameIn(names, languageCode);
}

Analytics::ItemStat Analytics::ItemStat::fromJson(const QJsonObject& json)
{
    const JsonRecordReader in(json, QStringLiteral("item stat"));
    // Both are checked but not kept, so two items with equal names and figures compare equal.
    in.checkText("itemId");
    in.checkText("category");
    // The values fill the fields in their declared order. Sales and discount have the same type,
    // so swapping them would still compile.
    return {reportNames(in, "name"), in.count("quantity"), in.integer("salesMinor"), in.integer("discountMinor"),
            in.optionalInteger("profitMinor")};
}

Analytics::CategoryStat Analytics::CategoryStat::fromJson(const QJsonObject& json)
{
    const JsonRecordReader in(json, QStringLiteral("category stat"));
    // The fallback is the same dash as the field's default.
    return {in.text("category", QStringLiteral("\u2014")), in.count("quantity"), in.integer("salesMinor"),
            in.optionalInteger("profitMinor")};
}

Analytics::Rates Analytics::Rates::fromJson(const QJsonObject& json)
{
    const JsonRecordReader in(json, QStringLiteral("rates"));
    // The two rates stay none when absent, which keeps an unknown rate apart from a rate of 0.
    return {in.count("placedCount"),     in.count("rejectedCount"),         in.count("cancelledCount"),
            in.count("noResponseCount"), in.optionalInteger("rejectionBp"), in.optionalInteger("cancellationBp")};
}

Analytics Analytics::fromJson(const QJsonObject& json)
{
    const JsonRecordReader in(json, QStringLiteral("analytics"));
    Analytics analytics;
    analytics.from = in.text("from", {});
    analytics.to = in.text("to", {});
    analytics.canSeeProfit = in.isTrue("canSeeProfit");
    analytics.channels = Channels::fromJson(in.object("channels"));
    for (const QJsonObject& item : in.objects("topItems"))
        analytics.topItems.append(ItemStat::fromJson(item));
    for (const QJsonObject& item : in.objects("leastSold"))
        analytics.leastSold.append(ItemStat::fromJson(item));
    for (const QJsonObject& category : in.objects("categories"))
        analytics.categories.append(CategoryStat::fromJson(category));
    const JsonRecordReader peak(in.object("peak"), QStringLiteral("peak"));
    // The sizes given here must match the arrays in Analytics, or the assignment does not compile.
    analytics.hours = countsByPlace<24>(peak, "hours");
    analytics.weekdays = countsByPlace<7>(peak, "weekdays");
    analytics.matrix = heatMatrix(peak);
    analytics.rates = Rates::fromJson(in.object("rates"));
    const JsonRecordReader prep(in.object("prep"), QStringLiteral("prep"));
    // No average is kept apart from an average of 0 minutes, while missing samples count as 0.
    analytics.prepAvgMinutes = prep.optionalCount("avgMinutes");
    analytics.prepSamples = prep.count("samples");
    return analytics;
}

} // namespace velmora
