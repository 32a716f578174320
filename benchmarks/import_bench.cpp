// The materials import: a 500-row, nine-column workbook with shared strings read into import rows,
// beside its goal and beside the same work over 50 rows measured in the same run (these machines
// are shared; the ratio says how the work grows with the sheet); a 10 MB hostile archive, whose
// sheet inflates far beyond any real one, refused, beside its goal; files refused as they are read
// (a 50,000-row CSV, a few-kilobyte workbook naming one long string in a thousand cells, and one with
// a cell in the last column of each row), with the longest the UI thread was held and how much the
// process's memory grew at its peak, each beside its goal; and the import dialog's preview of 500
// rows in error, then of 500 clean rows, from the platform's answer to the frame that shows them,
// beside the empty dialog's first frame (made, laid out and painted) in the same run, with the
// longest the UI thread was held on the way, scrolling to the last row included. The preview comes
// from the fake platform over the real API client, as in the program.
//
#include "benchmarks/support/bench_app.h"
#include "benchmarks/support/bench_memory.h"
#include "benchmarks/support/bench_platform.h"
#include "benchmarks/support/bench_report.h"
#include "benchmarks/support/bench_timing.h"
#include "tests/restaurant/stock/workbook_fixture.h"
#include "velmora_foundation/core/platform/program_library.h"
#include "velmora_restaurant/stock/data/stock_api.h"
#include "velmora_restaurant/stock/domain/inventory_import.h"
#include "velmora_restaurant/stock/domain/xlsx_table.h"
#include "velmora_restaurant/stock/state/import_session.h"
#include "velmora_restaurant/stock/state/stock_controller.h"
#include "velmora_restaurant/stock/ui/import_dialog.h"

#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QScrollArea>
#include <QScrollBar>

#include <cstdio>
#include <functional>
#include <vector>

using namespace velmora;
using velmora::bench::median;

namespace {

constexpr double kReadGoalMs = 150;
constexpr double kRefuseGoalMs = 1000;
// The preview of 500 rows shows in at most twice the time of the empty dialog's first frame, and
// the window is never held longer than this.
constexpr double kPreviewRatio = 2;
constexpr double kStallGoalMs = 100;
// A file refused as it is read holds the window no longer than kStallGoalMs, and the process grows
// at most this much on the way.
constexpr double kCsvGrowthGoalMb = 20;
constexpr double kWorkbookGrowthGoalMb = 50;

using test::zipArchive;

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
    return zipArchive({{"xl/sharedStrings.xml", [shared](QIODevice& d) { d.write(shared); }},
                       {"xl/worksheets/sheet1.xml", [sheet](QIODevice& d) { d.write(sheet); }}});
}

// About 10 MB of archive whose sheet inflates more than ten times over: blocks of random letters
// (which barely compress) between long runs of one letter.
QByteArray hostile()
{
    return zipArchive({{"xl/worksheets/sheet1.xml", [](QIODevice& device) {
                            QRandomGenerator generator(10);
                            QByteArray block(16 * 1024, 'a');
                            for (qint64 written = 0; written < qint64(140) * 1024 * 1024; written += block.size()) {
                                for (int i = 0; i < 1024; ++i)
                                    block[i] = char('a' + generator.bounded(26));
                                device.write(block);
                            }
                        }}});
}

// Starts the peak (VmHWM) again from what the process holds now.
bool resetPeakMemory()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

int readRows(const QByteArray& bytes)
{
    const std::optional<XlsxTable> table = xlsxToTable(bytes, 502);
    const std::optional<QList<QJsonObject>> rows = table ? InventoryImport::tableToRows(table->rows) : std::nullopt;
    return rows ? int(rows->size()) : -1;
}

// The platform's verdict: every row new, but those whose unit is not a base unit.
test::FakeResponse judge(const test::RecordedRequest& request)
{
    QJsonArray rows;
    qint64 errors = 0;
    const QJsonArray sent = request.object().value("rows").toArray();
    for (qsizetype i = 0; i < sent.size(); ++i) {
        const QJsonObject row = sent.at(i).toObject();
        const QString unit = row.value("unit").toString();
        const bool bad = unit != u"g" && unit != u"ml" && unit != u"pc";
        rows.append(QJsonObject{{"index", i},
                                {"name", row.value("name")},
                                {"status", bad ? "ERROR" : "NEW"},
                                {"errors", bad ? QJsonArray{"UNIT_INVALID"} : QJsonArray{}},
                                {"warnings", QJsonArray{}}});
        errors += bad ? 1 : 0;
    }
    const qint64 created = sent.size() - errors;
    return test::FakeResponse::json(
        QJsonObject{{"rows", rows},
                    {"summary", QJsonObject{{"created", created}, {"updated", 0}, {"same", 0}, {"errors", errors}}}});
}

QString paste(const QString& unit, int rows)
{
    QString text = QStringLiteral("Désignation;Unité;Prix achat;Quantité\n");
    for (int i = 1; i <= rows; ++i)
        text += QStringLiteral("Matière %1 de la réserve;%2;%1,50;%1\n").arg(i).arg(unit);
    return text;
}

// Runs the event loop until `done`, each turn timed: the longest is how long the window was held,
// `longestMs` when that is longer; none when `done` did not come.
std::optional<bench::Turns> turnUntil(const std::function<bool()>& done, double& longestMs)
{
    const bench::Turns turns = bench::turnsUntil(done, 30000);
    longestMs = std::max(longestMs, turns.longestMs);
    return turns.done ? std::optional(turns) : std::nullopt;
}

struct PreviewTimes
{
    std::vector<double> emptyMs;
    std::vector<double> shownMs;
    double longestMs{0};
};

// One round: the empty dialog's first frame; then the preview of `text`, from the turn that takes
// the platform's answer to the painted frame, and the scroll to its last row.
bool previewRound(StockController& stock, const QString& language, const QString& text, int rows, PreviewTimes& times)
{
    std::unique_ptr<ImportDialog> dialog;
    times.emptyMs.push_back(bench::timeMs([&] {
        dialog = std::make_unique<ImportDialog>(stock, language, StockKind::raw, ImportDialog::FilePick{});
        bench::paintNow(*dialog);
    }));
    times.longestMs = std::max(times.longestMs, times.emptyMs.back());
    dialog->findChild<QPlainTextEdit*>(QStringLiteral("import-text"))->setPlainText(text);
    QCoreApplication::processEvents();
    dialog->session().toPreview();
    const std::optional<bench::Turns> answered =
        turnUntil([&] { return dialog->session().preview().has_value(); }, times.longestMs);
    if (!answered) {
        std::fprintf(stderr, "no preview came\n");
        return false;
    }
    const double paintMs = bench::timeMs([&] { dialog->grab(); });
    times.longestMs = std::max(times.longestMs, paintMs);
    times.shownMs.push_back(answered->lastMs + paintMs);
    if (dialog->session().preview()->rows.size() != rows)
        return false;

    // Dragged to the end of the bar, as often as the range grows, until the last row shows.
    QScrollBar* bar = dialog->findChild<QScrollArea*>()->verticalScrollBar();
    const QString last = QStringLiteral("import-row-%1").arg(rows - 1);
    const auto atTheEnd = [&] {
        if (dialog->findChild<QWidget*>(last))
            return true;
        times.longestMs = std::max(times.longestMs, bench::timeMs([&] {
                                       bar->setValue(bar->maximum());
                                       dialog->grab();
                                   }));
        return false;
    };
    if (!turnUntil(atTheEnd, times.longestMs)) {
        std::fprintf(stderr, "the last row did not show\n");
        return false;
    }
    dialog.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return true;
}

// A file refused as it is read: the longest turn of the UI thread from the pick to the painted
// refusal, and how far the process's memory rose over what it held before.
struct Refusal
{
    double longestMs{0};
    double peakGrowthMb{0};
    // The yardstick of the hold: the empty dialog's first frame, made, laid out and painted.
    double firstFrameMs{0};
};

std::optional<Refusal> refuse(StockController& stock, const QString& language, const PickedFile& file,
                              ImportProblem expected, int rounds)
{
    Refusal refusal;
    std::vector<double> frames;
    for (int round = 0; round < rounds; ++round) {
        std::unique_ptr<ImportDialog> dialog;
        frames.push_back(bench::timeMs([&] {
            dialog = std::make_unique<ImportDialog>(stock, language, StockKind::raw, ImportDialog::FilePick{});
            bench::paintNow(*dialog);
        }));
        QCoreApplication::processEvents();
        const double before = bench::ownMemoryMb("VmRSS:");
        if (!resetPeakMemory())
            std::fprintf(stderr, "the peak memory cannot be reset: it counts from the start\n");
        double longest = bench::timeMs([&] { dialog->session().openFile(TextFileChoice{file}); });
        if (!turnUntil([&] { return !dialog->session().loading(); }, longest))
            return std::nullopt;
        longest = std::max(longest, bench::timeMs([&] { dialog->grab(); }));
        refusal.peakGrowthMb = std::max(refusal.peakGrowthMb, bench::ownMemoryMb("VmHWM:") - before);
        refusal.longestMs = std::max(refusal.longestMs, longest);
        const bool refused = dialog->session().problem() == expected && dialog->session().text().isEmpty() &&
                             dialog->findChild<QPlainTextEdit*>(QStringLiteral("import-text"))->toPlainText().isEmpty();
        if (!refused)
            return std::nullopt;
        dialog.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    refusal.firstFrameMs = median(frames);
    return refusal;
}

QByteArray csvRows(int rows)
{
    QString text = QStringLiteral("Désignation;Unité;Prix achat;Quantité\n");
    for (int i = 1; i <= rows; ++i)
        text += QStringLiteral("Matière %1 de la réserve;g;%1,50;%1\n").arg(i);
    return text.toUtf8();
}

} // namespace

int main(int argc, char** argv)
{
    bench::offscreenTestRun();
    QApplication app(argc, argv);
    const int rounds = bench::roundsArgument(argc, argv, 15);
    bench::loadBundledFonts();
    bench::ScreenSetting setting;
    ProgramLibrary::setFolder(QStringLiteral(VELMORA_WORKBOOK_LIBRARY_DIR));
    bench::SignedInPlatform platform;
    platform.server.on("POST", QStringLiteral("/organizations/{id}/stock/import/preview"), &judge);
    StockApi api{platform.client};
    StockController stock{api, QStringLiteral("r-1"), std::chrono::hours(1)};
    const QString language = setting.locale.locale();

    // First, while the process holds little: what a refusal adds shows plainly.
    const int refusals = std::max(3, rounds / 3);
    const PickedFile csv{QStringLiteral("stock.csv"), csvRows(50'000)};
    const PickedFile longString{QStringLiteral("stock.xlsx"), test::longStringWorkbook()};
    const PickedFile lastColumn{QStringLiteral("stock.xlsx"), test::lastColumnWorkbook()};
    const std::optional<Refusal> csvRefused = refuse(stock, language, csv, ImportProblem::tooMany, refusals);
    const std::optional<Refusal> longRefused =
        refuse(stock, language, longString, ImportProblem::workbookTooLarge, refusals);
    const std::optional<Refusal> columnRefused =
        refuse(stock, language, lastColumn, ImportProblem::workbookTooLarge, refusals);
    if (!csvRefused || !longRefused || !columnRefused) {
        std::fprintf(stderr, "the files were not refused as expected\n");
        return 1;
    }
    // The hold beside the empty dialog's first frame, the growth beside the file's own size.
    const auto refusal = [&](const char* what, const PickedFile& file, const Refusal& refused, double growthGoal) {
        const QByteArray stall = QByteArray(what) + ": longest hold of the window";
        const QByteArray growth = QByteArray(what) + ": memory growth at its peak";
        const bool held = bench::printRatio(stall.constData(), refused.longestMs, "the empty dialog's first frame",
                                            refused.firstFrameMs, bench::Goal::under(kStallGoalMs));
        const bool grew =
            bench::printRatio(growth.constData(), refused.peakGrowthMb, "the file",
                              double(file.bytes.size()) / (1 << 20), bench::Goal::under(growthGoal), "MB");
        return held && grew;
    };
    bool refusalsMet = refusal("50,000-row CSV refused", csv, *csvRefused, kCsvGrowthGoalMb);
    refusalsMet &=
        refusal("workbook of a long string in many cells refused", longString, *longRefused, kWorkbookGrowthGoalMb);
    refusalsMet &=
        refusal("workbook with cells in the last column refused", lastColumn, *columnRefused, kWorkbookGrowthGoalMb);

    const QByteArray full = workbook(500);
    const QByteArray small = workbook(50);
    const QByteArray bomb = hostile();
    // The hostile archive is refused as one that unpacks too large, with no row read.
    const std::optional<XlsxTable> bombTable = xlsxToTable(bomb, 502);
    const bool bombRefused = bombTable && bombTable->unpacksTooLarge && bombTable->rows.isEmpty();
    if (readRows(full) != 500 || readRows(small) != 50 || !bombRefused) {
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

    PreviewTimes errors;
    PreviewTimes clean;
    // A first round of each warms the fonts, the style and the client up; it is not counted.
    PreviewTimes warming;
    bool previewed = previewRound(stock, language, paste("kg", 500), 500, warming) &&
                     previewRound(stock, language, paste("g", 500), 500, warming);
    for (int round = 0; previewed && round < rounds; ++round) {
        previewed = previewRound(stock, language, paste("kg", 500), 500, errors) &&
                    previewRound(stock, language, paste("g", 500), 500, clean);
    }
    if (!previewed || !bench::allRouted(platform.server)) {
        std::fprintf(stderr, "the previews did not show as expected\n");
        return 1;
    }
    std::vector<double> empties = errors.emptyMs;
    empties.insert(empties.end(), clean.emptyMs.begin(), clean.emptyMs.end());
    const double emptyMs = median(empties);
    const bool errorsMet =
        bench::printRatio("preview of 500 rows in error shown", median(errors.shownMs),
                          "the empty dialog's first frame", emptyMs, bench::Goal::ratioAtMost(kPreviewRatio));
    const bool cleanMet =
        bench::printRatio("preview of 500 clean rows shown", median(clean.shownMs), "the empty dialog's first frame",
                          emptyMs, bench::Goal::ratioAtMost(kPreviewRatio));
    const bool stallMet = bench::printRatio(
        "longest hold of the window (opening, preview, scroll to the end)", std::max(errors.longestMs, clean.longestMs),
        "the empty dialog's first frame", emptyMs, bench::Goal::under(kStallGoalMs));
    const bool met = readMet && refuseMet && refusalsMet && errorsMet && cleanMet && stallMet;
    std::printf("%s\n", met ? "goals met" : "goals missed");
    return met ? 0 : 2;
}
