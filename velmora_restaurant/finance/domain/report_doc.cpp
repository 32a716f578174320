/*
 * Formats values into the cells of an export, marking each as a figure or a text; the CSV and page
 * writers act on that mark.
 */
#include "velmora_restaurant/finance/domain/report_doc.h"

#include "velmora_foundation/core/text/display_text.h"

#include "velmora_restaurant/finance/domain/report_exports.h"
#include "velmora_restaurant/finance/domain/report_reading.h"

namespace velmora {

namespace {

ReportDoc::Cell numberCell(QString text)
{
    // The constructors make text cells, so the mark is set here; without it the CSV guard would
    // put an apostrophe before "-1500.50".
    ReportDoc::Cell cell(std::move(text));
    cell.number = true;
    return cell;
}

} // namespace

ReportDoc::Cell ReportDoc::Cell::amount(qint64 minor)
{
    return numberCell(csvAmount(minor));
}

ReportDoc::Cell ReportDoc::Cell::optionalAmount(std::optional<qint64> minor)
{
    return numberCell(csvMoney(minor));
}

ReportDoc::Cell ReportDoc::Cell::count(qint64 value)
{
    return numberCell(QString::number(value));
}

ReportDoc::Cell ReportDoc::Cell::day(const QString& isoDay)
{
    // Stays a text cell, so the CSV guard still applies to it.
    return Cell(isoDay);
}

void ReportDoc::setPeriod(const QString& fromIsoDay, const QString& toIsoDay)
{
    period = fromIsoDay + QStringLiteral(" \u2013 ") + toIsoDay;
}

ReportDoc::Cell ReportDoc::Cell::percent(std::optional<qint64> basisPoints)
{
    // The CSV's point, as its amounts have ("457250.00"); the printable page shares the cell.
    return numberCell(bpText(basisPoints, u".").value_or(QString()));
}

} // namespace velmora
