/*
 * Flattens a StockReport into rows of cells and turns such rows into the bytes of a CSV file.
 * stockReportRows lays out the sections, and stockCsv then escapes the cells, joins them and wraps
 * the text through CsvText. The number flag set on a cell while the rows are built decides how
 * CsvText::cell treats it later, so text and figures must be told apart at that first step. The
 * file name is made separately from the period's two ends.
 */
#include "velmora_restaurant/stock/domain/stock_csv.h"

#include "velmora_foundation/core/money/money.h"
#include "velmora_foundation/core/text/csv_text.h"

namespace velmora {

namespace {

// Digits and "-" only, and something of them: a day as the platform writes it.
bool isDayText(const QString& text)
{
    // The loop below would accept an empty text, as it has no character to refuse.
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (!((c >= u'0' && c <= u'9') || c == u'-'))
            return false;
    }
    return true;
}

} // namespace

StockCsvCell StockCsvCell::amount(qint64 minor)
{
    StockCsvCell cell{csvDinars(minor)};
    // Without the flag a negative amount such as "-0.05" would be taken for a possible formula and
    // get an apostrophe in front.
    cell.number = true;
    return cell;
}

StockCsvCell StockCsvCell::quantity(std::optional<qint64> qty)
{
    StockCsvCell cell{qty ? QString::number(*qty) : QString()};
    cell.number = true;
    return cell;
}

QString csvDinars(qint64 minor)
{
    // U+202F is the narrow no-break space between digit groups; left in, a spreadsheet could read
    // the amount as text.
    return formatDinarAmount(minor, u".").remove(QChar(0x202F));
}

QByteArray stockCsv(const QList<StockCsvRow>& rows)
{
    QString text;
    for (const StockCsvRow& row : rows) {
        QStringList cells;
        cells.reserve(row.size());
        for (const StockCsvCell& cell : row)
            cells.append(CsvText::cell(cell.text, cell.number));
        text += CsvText::line(cells);
    }
    return CsvText::file(text);
}

QList<StockCsvRow> stockReportRows(const StockReport& report, const std::function<QString(const QString& key)>& text)
{
    const auto title = [&text](const char* key) { return StockCsvCell{text(QString::fromLatin1(key))}; };
    // Shared by the most used materials and the stock section, so their columns stay the same;
    // waste has its own row because it adds a reason.
    const StockCsvRow materialColumns{title("rp_material"), title("rp_qty"), title("rp_value")};
    QList<StockCsvRow> rows{
        {title("rp_stock_value"), StockCsvCell::amount(report.stockValueMinor)},
        {title("rp_waste"), StockCsvCell::amount(report.wasteValueMinor)},
        {title("rp_shortage"), StockCsvCell::amount(report.shortageMinor)},
        {title("rp_surplus"), StockCsvCell::amount(report.surplusMinor)},
        {},
        {title("rp_top")},
        materialColumns,
    };
    for (const ReportLine& line : report.topConsumed)
        rows.append(StockCsvRow{line.name, StockCsvCell::quantity(line.qty), StockCsvCell::amount(line.valueMinor)});
    // Naming StockCsvRow appends one empty row, which becomes the blank line between sections;
    // QList's append also takes a whole list.
    rows.append(StockCsvRow{});
    rows.append(StockCsvRow{title("rp_waste")});
    rows.append(StockCsvRow{title("rp_material"), title("rp_reason"), title("rp_qty"), title("rp_value")});
    for (const ReportLine& line : report.wasteLines) {
        // The code completes the text key, so "EXPIRED" looks up "w_EXPIRED"; a line without a
        // reason keeps an empty cell so that its figures stay in their columns.
        const QString reason = line.reason ? text(QStringLiteral("w_") + *line.reason) : QString();
        rows.append(
            StockCsvRow{line.name, reason, StockCsvCell::quantity(line.qty), StockCsvCell::amount(line.valueMinor)});
    }
    rows.append(StockCsvRow{});
    rows.append(StockCsvRow{title("rp_daily")});
    for (const DailyCost& day : report.dailyCost)
        rows.append(StockCsvRow{day.day, StockCsvCell::amount(day.costMinor)});
    rows.append(StockCsvRow{});
    rows.append(StockCsvRow{title("rp_stock_value")});
    rows.append(materialColumns);
    for (const ReportLine& line : report.stockLines)
        rows.append(StockCsvRow{line.name, StockCsvCell::quantity(line.qty), StockCsvCell::amount(line.valueMinor)});
    return rows;
}

QString stockReportFileName(const QString& from, const QString& to)
{
    // An end that fails the check is dropped whole, not trimmed: "2024-05-01" and "../x" give
    // "velmora-stock-2024-05-01_.csv".
    const auto kept = [](const QString& day) { return isDayText(day) ? day : QString(); };
    return QStringLiteral("velmora-stock-") + kept(from) + u'_' + kept(to) + QStringLiteral(".csv");
}

} // namespace velmora
