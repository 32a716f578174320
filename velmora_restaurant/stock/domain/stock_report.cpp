/*
 * Reads the stock report from JSON into one flat StockReport. The figures come from nested stock,
 * waste and stocktake objects, each with its own reader, and from the report's top level. A single
 * ReportLine reader serves all four lists of lines, which name their quantity differently. Totals
 * are taken as sent and not added up from the lines.
 */
#include "velmora_restaurant/stock/domain/stock_report.h"

#include "velmora_restaurant/stock/domain/stock_json.h"

namespace velmora {

ReportLine ReportLine::fromJson(const QJsonObject& json)
{
    const JsonRecordReader reader{json, QStringLiteral("report line")};
    ReportLine line;
    line.name = reader.text("name", QString());
    line.unit = reader.text("unit", QStringLiteral("pc"));
    line.valueMinor = reader.integer("valueMinor");
    // The order is the precedence: a line with both "qty" and "onHand" keeps "qty", and the later
    // keys are not read. A given 0 also ends the search, because the test is for presence, not
    // value; with none of the three, qty stays empty.
    for (const char* key : {"qty", "onHand", "diff"}) {
        line.qty = reader.optionalInteger(QString::fromLatin1(key));
        if (line.qty)
            break;
    }
    line.reason = reader.optionalText("reason");
    return line;
}

DailyCost DailyCost::fromJson(const QJsonObject& json)
{
    const JsonRecordReader reader{json, QStringLiteral("daily cost")};
    return {reader.text("day", QString()), reader.integer("costMinor")};
}

StockReport StockReport::fromJson(const QJsonObject& json)
{
    const JsonRecordReader reader{json, QStringLiteral("stock report")};
    // A missing or null section becomes an empty object, so the reads below find no members in it
    // and its lists stay empty instead of the whole report failing.
    const JsonRecordReader stock{nestedObject(reader, "stock"), QStringLiteral("report stock")};
    const JsonRecordReader waste{nestedObject(reader, "waste"), QStringLiteral("report waste")};
    const JsonRecordReader diffs{nestedObject(reader, "countDiffs"), QStringLiteral("report stocktakes")};
    StockReport report;
    report.from = reader.text("from", QString());
    report.to = reader.text("to", QString());
    report.stockValueMinor = stock.integer("totalValueMinor");
    report.stockLines = readEach(stock, "lines", &ReportLine::fromJson);
    report.wasteLines = readEach(waste, "lines", &ReportLine::fromJson);
    report.wasteValueMinor = waste.integer("totalValueMinor");
    report.shortageMinor = diffs.integer("shortageMinor");
    report.surplusMinor = diffs.integer("surplusMinor");
    report.diffLines = readEach(diffs, "lines", &ReportLine::fromJson);
    report.topConsumed = readEach(reader, "topConsumed", &ReportLine::fromJson);
    report.dailyCost = readEach(reader, "dailyCost", &DailyCost::fromJson);
    return report;
}

} // namespace velmora
