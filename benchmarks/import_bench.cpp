// The materials import's workbook reading: a 500-row, nine-column workbook with shared strings read
// into import rows, beside its goal and beside the same work over 50 rows measured in the same run
// (these machines are shared; the ratio says how the work grows with the sheet); and a 10 MB
// hostile archive, whose sheet inflates far beyond any real one, refused, beside its goal.
//
//   velmora_import_bench [rounds]      (default 15)
#include "benchmarks/support/bench_report.h"
#include "benchmarks/support/bench_timing.h"
#include "velmora_restaurant/stock/domain/inventory_import.h"
#include "velmora_restaurant/stock/domain/xlsx_table.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

#include <cstdio>
#include <functional>
#include <vector>

using namespace velmora;
using velmora::bench::median;

namespace {

constexpr double kReadGoalMs = 150;
constexpr double kRefuseGoalMs = 1000;

QByteArray archive(const QList<std::pair<QString, std::function<void(QIODevice&)>>>& entries)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QuaZip zip(&buffer);
    zip.open(QuaZip::mdCreate);
    for (const auto& [name, write] : entries) {
        QuaZipFile file(&zip);
        file.open(QIODevice::WriteOnly, QuaZipNewInfo(name));
        write(file);
        file.close();
    }
    zip.close();
    return bytes;
}

// As a spreadsheet writes it: every text once in the shared strings, the cells pointing at them.
QByteArray workbook(int rows)
{
    QStringList strings{"name",   "kind",    "unit",  "purchaseUnit", "purchaseFactor",
                        "minQty", "barcode", "price", "openingQty",   "Matières premières",
                        "g",      "carton"};
    QByteArray sheet = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet "
                       "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData><row r=\"1\">";
    for (int c = 0; c < 9; ++c)
        sheet += "<c r=\"" + QByteArray(1, char('A' + c)) + "1\" t=\"s\"><v>" + QByteArray::number(c) + "</v></c>";
    sheet += "</row>";
    for (int r = 0; r < rows; ++r) {
        const int line = r + 2;
        strings << QStringLiteral("Matière %1 de la réserve").arg(r)
                << QStringLiteral("613%1").arg(r, 10, 10, QLatin1Char('0'));
        const int name = int(strings.size()) - 2;
        sheet += QStringLiteral("<row r=\"%1\"><c r=\"A%1\" t=\"s\"><v>%2</v></c><c r=\"B%1\" t=\"s\"><v>9</v></c>"
                                "<c r=\"C%1\" t=\"s\"><v>10</v></c><c r=\"D%1\" t=\"s\"><v>11</v></c>"
                                "<c r=\"E%1\"><v>12</v></c><c r=\"F%1\"><v>%3</v></c>"
                                "<c r=\"G%1\" t=\"s\"><v>%4</v></c><c r=\"H%1\"><v>%5.5</v></c>"
                                "<c r=\"I%1\"><v>%6</v></c></row>")
                     .arg(line)
                     .arg(name)
                     .arg(100 + r)
                     .arg(name + 1)
                     .arg(10 + r % 90)
                     .arg(r * 10)
                     .toUtf8();
    }
    sheet += "</sheetData></worksheet>";
    QByteArray shared = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><sst "
                        "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">";
    for (const QString& text : strings)
        shared += "<si><t>" + text.toUtf8() + "</t></si>";
    shared += "</sst>";
    return archive({{"xl/sharedStrings.xml", [shared](QIODevice& d) { d.write(shared); }},
                    {"xl/worksheets/sheet1.xml", [sheet](QIODevice& d) { d.write(sheet); }}});
}

// About 10 MB of archive whose sheet inflates more than ten times over: blocks of random letters
// (which barely compress) between long runs of one letter.
QByteArray hostile()
{
    return archive({{"xl/worksheets/sheet1.xml", [](QIODevice& device) {
                         QRandomGenerator generator(10);
                         QByteArray block(16 * 1024, 'a');
                         for (qint64 written = 0; written < qint64(140) * 1024 * 1024; written += block.size()) {
                             for (int i = 0; i < 1024; ++i)
                                 block[i] = char('a' + generator.bounded(26));
                             device.write(block);
                         }
                     }}});
}

int readRows(const QByteArray& bytes)
{
    const std::optional<XlsxTable> table = xlsxToTable(bytes, 502);
    const std::optional<QList<QJsonObject>> rows = table ? InventoryImport::tableToRows(table->rows) : std::nullopt;
    return rows ? int(rows->size()) : -1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 15;
    const QByteArray full = workbook(500);
    const QByteArray small = workbook(50);
    const QByteArray bomb = hostile();
    if (readRows(full) != 500 || readRows(small) != 50 || xlsxToTable(bomb, 502)) {
        std::fprintf(stderr, "the workbooks do not read as expected\n");
        return 1;
    }
    const double fullMs = median(bench::timeRounds(rounds, [&] { readRows(full); }));
    const double smallMs = median(bench::timeRounds(rounds, [&] { readRows(small); }));
    const double bombMs = median(bench::timeRounds(std::max(3, rounds / 3), [&] { xlsxToTable(bomb, 502); }));
    const bool readMet =
        bench::printRatio("500-row workbook to rows", fullMs, "50 rows", smallMs, bench::Goal::under(kReadGoalMs));
    const QByteArray hostile =
        QByteArray::number(double(bomb.size()) / (1024 * 1024), 'f', 1) + " MB hostile archive refused";
    const bool refuseMet =
        bench::printRatio(hostile.constData(), bombMs, "the 500-row read", fullMs, bench::Goal::under(kRefuseGoalMs));
    const bool met = readMet && refuseMet;
    std::printf("%s\n", met ? "goals met" : "goals missed");
    return met ? 0 : 2;
}
