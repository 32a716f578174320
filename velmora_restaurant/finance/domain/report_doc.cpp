#include "velmora_restaurant/finance/domain/report_doc.h"

#include "velmora_restaurant/finance/domain/report_exports.h"
#include "velmora_restaurant/finance/domain/report_reading.h"

namespace velmora {

namespace {

ReportDoc::Cell numberCell(QString text)
{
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

ReportDoc::Cell ReportDoc::Cell::percent(std::optional<qint64> basisPoints)
{
    return numberCell(bpText(basisPoints).value_or(QString()));
}

} // namespace velmora
