#include "velmora_restaurant/finance/domain/report_exports.h"

#include "velmora_foundation/core/text/csv_text.h"
#include "velmora_restaurant/printing/domain/print_docs.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace velmora {

namespace {

const QString kStyle =
    QStringLiteral(
        "@page{size:A4;margin:14mm}*{box-sizing:border-box}html,body{margin:0;background:#fff;color:#000;"
        "font-family:Cairo,Tahoma,Arial,sans-serif;-webkit-print-color-adjust:exact;print-color-adjust:exact}"
        "body{font-size:12px;line-height:1.5}.ltr{direction:ltr;unicode-bidi:isolate}h1{font-size:20px;margin:0}"
        "h2{font-size:14px;margin:16px 0 6px}.sub{color:#444;margin:2px 0 10px}table{width:100%;"
        "border-collapse:collapse}th,td{border-bottom:1px solid #999;padding:4px 6px;text-align:start}"
        "th{border-bottom:2px solid #000;font-weight:800}tr{page-break-inside:avoid}"
        ".brand{margin-top:16px;font-size:10px;color:#555}") +
    printedTableStyle();

// The rows of a table that fill an A4 page with its heading and header row (27 px a row in
// 269 mm): a month of days.
constexpr qsizetype kRowsOnAPage = 31;

QList<ReportDoc::Cell> textCells(const QStringList& texts)
{
    return QList<ReportDoc::Cell>(texts.cbegin(), texts.cend());
}

// Whether the text holds a letter, of a script with a direction of its own. Amounts, counts, dates,
// hours and phone numbers hold none.
bool hasLetters(const QString& text)
{
    const QList<uint> points = text.toUcs4();
    return std::any_of(points.cbegin(), points.cend(), [](uint point) {
        const QChar::Direction direction = QChar::direction(char32_t(point));
        return direction == QChar::DirL || direction == QChar::DirR || direction == QChar::DirAL;
    });
}

// A text of the page escaped, each run of days in it kept left to right as the period is: a day
// ("2026-12-04", "04/12/2026") or two joined by a dash. An Arabic header "الفترة السابقة: 2026-12-04 –
// 2026-12-10" would otherwise draw its days from their ends.
QString withLtrDays(const QString& text)
{
    static const QRegularExpression days(
        QStringLiteral("(?:[0-9]{4}-[0-9]{2}-[0-9]{2}|[0-9]{1,2}/[0-9]{1,2}/[0-9]{4})"
                       "(?: ?[–-] ?(?:[0-9]{4}-[0-9]{2}-[0-9]{2}|[0-9]{1,2}/[0-9]{1,2}/[0-9]{4}))?"));
    QString written;
    qsizetype from = 0;
    for (QRegularExpressionMatchIterator it = days.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch run = it.next();
        written += PrintDocs::esc(text.mid(from, run.capturedStart() - from)) + ltrSpan(run.captured());
        from = run.capturedEnd();
    }
    return written + PrintDocs::esc(text.mid(from));
}

// A body cell: figures and dates read left to right on an Arabic page too; a text (a label, a name,
// a note) keeps its own reading, isolated from the cells around it, so that an Arabic label ending
// with a Latin word ends on its left, its days left to right.
QString bodyCell(const ReportDoc::Cell& cell)
{
    const QString& text = cell.text;
    if (cell.number || !hasLetters(text))
        return ltrSpan(text);
    return QStringLiteral("<bdi>") + withLtrDays(text) + QStringLiteral("</bdi>");
}

} // namespace

QString printedTableStyle()
{
    return QStringLiteral("h2{break-after:avoid;page-break-after:avoid}"
                          ".keep{break-inside:avoid;page-break-inside:avoid}td .ltr{white-space:nowrap}");
}

QString printedTable(const QString& heading, const QString& table, qsizetype rows)
{
    const QString both = QStringLiteral("<h2>") + heading + QStringLiteral("</h2>") + table;
    return rows <= kRowsOnAPage ? QStringLiteral("<div class=\"keep\">") + both + QStringLiteral("</div>") : both;
}

QString csvLine(const QList<ReportDoc::Cell>& cells)
{
    QStringList written;
    written.reserve(cells.size());
    for (const ReportDoc::Cell& cell : cells)
        written.append(csvCell(cell));
    return CsvText::line(written);
}

QString ltrSpan(const QString& text)
{
    return QStringLiteral("<span class=\"ltr\">") + PrintDocs::esc(text) + QStringLiteral("</span>");
}

QString csvAmount(qint64 minor)
{
    // Unsigned, so that the lowest 64-bit amount has a magnitude too.
    const quint64 magnitude = minor < 0 ? quint64(0) - quint64(minor) : quint64(minor);
    const QString cents = QString::number(magnitude % 100).rightJustified(2, u'0');
    return (minor < 0 ? QStringLiteral("-") : QString()) + QString::number(magnitude / 100) + u'.' + cents;
}

QString csvMoney(std::optional<qint64> minor)
{
    return minor ? csvAmount(*minor) : QString();
}

QString csvCell(const ReportDoc::Cell& cell)
{
    return CsvText::cell(cell.text, cell.number);
}

QByteArray reportCsv(const ReportDoc& doc)
{
    QString text = csvLine({doc.heading, doc.title, doc.period});
    for (const ReportDoc::Table& table : doc.tables) {
        text += u'\n';
        text += csvLine({table.title});
        text += csvLine(textCells(table.headers));
        for (const QList<ReportDoc::Cell>& row : table.rows)
            text += csvLine(row);
    }
    return CsvText::file(text);
}

QString reportHtml(const ReportDoc& doc, const QString& languageCode)
{
    using P = PrintDocs;
    QString html = QStringLiteral("<!doctype html><html lang=\"") + P::esc(languageCode) + QStringLiteral("\" dir=\"") +
                   P::dir(languageCode) + QStringLiteral("\"><head><meta charset=\"utf-8\"><title>") +
                   P::esc(doc.title) + QStringLiteral("</title><style>") + kStyle +
                   QStringLiteral("</style></head><body><h1>") + P::esc(doc.heading) +
                   QStringLiteral("</h1><div class=\"sub\">") + P::esc(doc.title) + QStringLiteral(" · ") +
                   ltrSpan(doc.period) + QStringLiteral("</div>");
    for (const ReportDoc::Table& table : doc.tables) {
        QString written = QStringLiteral("<table><thead><tr>");
        for (const QString& header : table.headers)
            written += QStringLiteral("<th>") + withLtrDays(header) + QStringLiteral("</th>");
        written += QStringLiteral("</tr></thead><tbody>");
        for (const QList<ReportDoc::Cell>& row : table.rows) {
            written += QStringLiteral("<tr>");
            for (const ReportDoc::Cell& cell : row)
                written += QStringLiteral("<td>") + bodyCell(cell) + QStringLiteral("</td>");
            written += QStringLiteral("</tr>");
        }
        written += QStringLiteral("</tbody></table>");
        html += printedTable(P::esc(table.title), written, table.rows.size());
    }
    return html + QStringLiteral("<div class=\"brand\">") + P::esc(doc.note) + QStringLiteral("</div></body></html>");
}

} // namespace velmora
