// Building and rasterising tickets: a typical kitchen ticket and a 30-line sale receipt, each made
// from server data, parsed back, laid out, painted at 203 dpi and reduced to the printer's
// black-and-white bitmap, as the print worker does for every copy. Prints the medians of many runs
// beside the figure measured before the raster path was reworked and the goal (under 8 ms).
//
//   velmora_receipt_bench [runs]        (default 101; QT_QPA_PLATFORM defaults to offscreen)
#include "benchmarks/support/bench_app.h"
#include "benchmarks/support/bench_report.h"
#include "benchmarks/support/bench_timing.h"
#include "tests/restaurant/printing/tickets/ticket_data.h"
#include "velmora_restaurant/printing/domain/server_ticket_docs.h"
#include "velmora_restaurant/printing/domain/ticket_doc.h"
#include "velmora_restaurant/printing/domain/ticket_render.h"
#include "velmora_restaurant/printing/l10n/ticket_strings.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <vector>

using velmora::bench::median;

namespace {

QJsonObject receiptData()
{
    const char* dishes[] = {"Couscous agneau",  "Chorba frik",  "Bourek",
                            "Rechta au poulet", "Chakhchoukha", "Thé à la menthe"};
    QJsonArray lines;
    qint64 total = 0;
    for (int i = 0; i < 30; ++i) {
        const qint64 amount = 35000 + 5000 * (i % 7);
        total += amount;
        QJsonObject line{{"quantity", 1 + i % 3},
                         {"name", QJsonObject{{"fr", QString::fromUtf8(dishes[i % 6])}, {"ar", "كسكسي"}}},
                         {"totalMinor", amount}};
        if (i % 3 == 0)
            line.insert("sizeName", "Grande");
        if (i % 4 == 0)
            line.insert("optionNames", QJsonArray{"Fromage", "Harissa"});
        if (i % 5 == 0)
            line.insert("note", "Bien cuit");
        lines.append(line);
    }
    return QJsonObject{
        {"kind", "SALE"},
        {"order",
         QJsonObject{
             {"number", 1043}, {"type", "PICKUP"}, {"placedAt", "2026-12-14T12:30:00Z"}, {"cashierName", "Yacine"}}},
        {"restaurant", QJsonObject{{"name", "Dar El Bahdja"}, {"address", "12 rue Didouche Mourad, Alger"}}},
        {"totals",
         QJsonObject{{"linesTotalMinor", total}, {"discountMinor", 0}, {"totalMinor", total}, {"dueMinor", 0}}},
        {"print", QJsonObject{{"showLogo", false}, {"copies", 1}}},
        {"payments", QJsonArray{QJsonObject{{"method", "CASH"}, {"amountMinor", total + 5000}, {"changeMinor", 5000}}}},
        {"lines", lines},
    };
}

constexpr double kGoalMs = 8;

// Times `build` and what follows it for one ticket; gives the median parse+layout+raster, or none
// when the ticket did not render. `beforeMs` is that of the same ticket before the rework, when known.
std::optional<double> measure(const char* name, double beforeMs, int runs, const std::function<QString()>& build)
{
    std::vector<double> built;
    std::vector<double> raster;
    std::vector<double> whole;
    for (int i = 0; i < runs + 1; ++i) {
        QElapsedTimer clock;
        clock.start();
        const QString html = build();
        const double madeMs = clock.nsecsElapsed() / 1e6;
        const std::optional<velmora::TicketDoc> doc = velmora::parseTicketHtml(html);
        if (!doc)
            return std::nullopt;
        const velmora::TicketBitmap bitmap = velmora::TicketRender::renderTicketBitmap(*doc, std::nullopt);
        const double doneMs = clock.nsecsElapsed() / 1e6;
        if (bitmap.height <= 0)
            return std::nullopt;
        if (i == 0)
            continue; // the first run fills the glyph caches (the print worker warms up ahead)
        built.push_back(madeMs);
        raster.push_back(doneMs - madeMs);
        whole.push_back(doneMs);
    }
    const QByteArray before =
        beforeMs > 0 ? QByteArray("; before ") + QByteArray::number(beforeMs, 'f', 1) + " ms" : QByteArray();
    std::printf("%s: %.1f ms median parse+layout+raster%s, %d runs; build %.2f ms, total %.2f ms\n", name,
                median(raster), before.constData(), runs, median(built), median(whole));
    return median(raster);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app{argc, argv};
    velmora::bench::loadBundledFonts();
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 101;
    const QJsonObject receipt = receiptData();
    const QJsonObject kitchen = velmora::test::kitchenTicketData();
    const std::optional<double> kitchenMs = measure("kitchen ticket", 0, runs, [&] {
        return velmora::print_docs::kitchenTicketHtml(kitchen, velmora::TicketStrings(u"ar"), 80);
    });
    const std::optional<double> receiptMs = measure("30-line receipt", 18.7, runs, [&] {
        return velmora::print_docs::saleReceiptHtml(receipt, velmora::TicketStrings(u"fr"), std::nullopt, 80);
    });
    if (!kitchenMs || !receiptMs)
        return 1;
    // The yardstick: the kitchen ticket, a few lines, through the same steps.
    return velmora::bench::printRatio("30-line receipt, parse+layout+raster", *receiptMs, "the kitchen ticket's",
                                      *kitchenMs, velmora::bench::Goal::under(kGoalMs))
               ? 0
               : 1;
}
