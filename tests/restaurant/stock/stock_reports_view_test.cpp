// The stock report section against the fake platform: the period asked for from the local date,
// the latest chip winning over late answers, who sees it, what it shows, and the file it saves.
#include "tests/restaurant/stock/stock_screen_rig.h"
#include "tests/support/drain_events.h"
#include "tests/support/manual_clock.h"
#include "tests/support/screens.h"
#include "velmora_foundation/core/platform/file_dialogs.h"
#include "velmora_foundation/ui/lazy_rows.h"
#include "velmora_foundation/ui/notice.h"
#include "velmora_restaurant/stock/domain/stock_csv.h"
#include "velmora_restaurant/stock/l10n/inv_strings.h"
#include "velmora_restaurant/stock/ui/figure_line.h"
#include "velmora_restaurant/stock/ui/key_value_row.h"
#include "velmora_restaurant/stock/ui/stock_hub.h"
#include "velmora_restaurant/stock/ui/stock_reports_view.h"

#include <QAbstractButton>
#include <QFile>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace velmora;
using namespace velmora::test;

namespace {

QJsonObject reportLineJson(const char* name, const char* unit, const char* qtyKey, qint64 qty, qint64 value)
{
    return {{"name", name}, {"unit", unit}, {qtyKey, qty}, {"valueMinor", value}};
}

// A week of a small restaurant: every list filled, a loss at the stocktake.
QJsonObject weekReport(const QString& from = "2025-02-23", const QString& to = "2025-03-01")
{
    QJsonObject waste = reportLineJson("Lait", "ml", "qty", 2000, 1250);
    waste["reason"] = "EXPIRED";
    return {{"from", from},
            {"to", to},
            {"stock", QJsonObject{{"totalValueMinor", 1250000},
                                  {"lines", QJsonArray{reportLineJson("Farine", "g", "onHand", 50000, 900000)}}}},
            {"waste", QJsonObject{{"totalValueMinor", 1250}, {"lines", QJsonArray{waste}}}},
            {"countDiffs", QJsonObject{{"shortageMinor", 300},
                                       {"surplusMinor", 270},
                                       {"lines", QJsonArray{reportLineJson("Sucre", "g", "diff", 1500, 270),
                                                            reportLineJson("Oeufs", "pc", "diff", -200, -300)}}}},
            {"topConsumed", QJsonArray{reportLineJson("Farine", "g", "qty", 12500, 22500)}},
            {"dailyCost", QJsonArray{QJsonObject{{"day", "2025-02-28"}, {"costMinor", 10000}},
                                     QJsonObject{{"day", "2025-03-01"}, {"costMinor", 2550}}}}};
}

QJsonObject costsAnswer()
{
    const QJsonObject pizza{{"itemId", "pizza"},
                            {"name", QJsonObject{{"fr", "Pizza"}, {"ar", "بيتزا"}, {"en", "Pizza"}}},
                            {"sizes", QJsonArray{QJsonObject{{"sizeId", "S"},
                                                             {"costMinor", 30000},
                                                             {"priceMinor", 60000},
                                                             {"marginMinor", 30000},
                                                             {"marginPercent", 50}},
                                                 QJsonObject{{"sizeId", "L"},
                                                             {"costMinor", 89600},
                                                             {"priceMinor", 80000},
                                                             {"marginMinor", -9600},
                                                             {"marginPercent", -12},
                                                             {"incomplete", true}}}}};
    const QJsonObject tea{
        {"itemId", "tea"},
        {"name", "أتاي"},
        {"sizes", QJsonArray{QJsonObject{{"sizeId", "U"}, {"costMinor", 500}, {"priceMinor", 1000}}}}};
    return {{"items", QJsonArray{pizza, tea}}};
}

// The controller, a clock on the first of March at noon local time, and the report and costs.
struct ReportRig : StockScreenRig
{
    ManualClock clock{QDateTime(QDate(2025, 3, 1), QTime(12, 0))};

    explicit ReportRig(const QString& code = "en", VmBrightness brightness = VmBrightness::light,
                       StockRights rights = {})
        : StockScreenRig(code, brightness)
    {
        answer(stockListAnswer(restaurantMaterials(), rights));
        platform.server.on("GET", kStockBase + "reports", FakeResponse::json(weekReport()));
        platform.server.on("GET", kStockBase + "costs", FakeResponse::json(costsAnswer()));
        load();
    }

    std::unique_ptr<StockReportsView> open(QSize size = {820, 1600})
    {
        auto view = std::make_unique<StockReportsView>(stock, themed.locale, clock);
        view->resize(size);
        view->show();
        return view;
    }

    QList<RecordedRequest> reports() const { return platform.server.requests("GET", "/" + kStockBase + "reports"); }
    int costs() const { return platform.server.count("GET", "/" + kStockBase + "costs"); }
};

QString period(const RecordedRequest& request)
{
    return request.query.queryItemValue("from") + " " + request.query.queryItemValue("to");
}

// The period whose chip is marked: "7", "30", or empty when none is.
QString markedPeriod(QWidget* root)
{
    for (const char* days : {"7", "30"}) {
        auto* chip = find<QAbstractButton>(root, QStringLiteral("report-days-") + days);
        if (chip && chip->isChecked())
            return days;
    }
    return {};
}

// The costs asked for and held back, still unanswered.
QList<std::shared_ptr<PendingReply>> heldCosts(const ReportRig& t)
{
    QList<std::shared_ptr<PendingReply>> held;
    for (const auto& reply : t.platform.server.pending()) {
        if (reply->isOpen() && reply->request().path.endsWith("costs"))
            held.append(reply);
    }
    return held;
}

KeyValueRow* rowIn(QWidget* root, const QString& cardKey, int index)
{
    auto* card = find<QWidget>(root, cardKey);
    if (!card)
        return nullptr;
    return card->findChildren<KeyValueRow*>().value(index);
}

// The first and last columns of `row` where something stands out from its background.
std::pair<int, int> inkSpan(QWidget* row)
{
    const QImage image = row->grab().toImage();
    const QColor ground = screen_checks::groundAndInk(image, image.rect()).first;
    int from = image.width();
    int to = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (VmColors::contrastRatio(ground, QColor(image.pixel(x, y))) > 2) {
                from = std::min(from, x);
                to = std::max(to, x);
            }
        }
    }
    const qreal ratio = image.devicePixelRatio();
    return {int(from / ratio), int(to / ratio)};
}

} // namespace

class StockReportsViewTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        FileDialogs::resetTestHooks();
        Notice::resetTestHooks();
    }

    // Today and the six days before it; thirty days reach back to the last day of January.
    void thePeriodEndsOnTheLocalDateOfTheClock()
    {
        ReportRig t;
        auto view = t.open();
        // The period of the latest report asked for (a connection the client opens again may carry a
        // request twice).
        const auto latest = [&t] { return t.reports().isEmpty() ? QString() : period(t.reports().last()); };
        QTRY_COMPARE(latest(), "2025-02-23 2025-03-01");
        QTRY_VERIFY(t.costs() >= 1);
        QTRY_VERIFY(visibleIn(view.get(), "report-days-30"));
        const int costs = t.costs();
        clickOn(view.get(), "report-days-30");
        QTRY_COMPARE(latest(), "2025-01-31 2025-03-01");
        QTRY_VERIFY(t.costs() > costs);
        QCOMPARE(view->period().days(), 30);
        // A chip already chosen loads again; an hour before midnight is still the same day.
        t.clock.set(QDateTime(QDate(2025, 3, 1), QTime(23, 30)));
        const qsizetype asked = t.reports().size();
        clickOn(view.get(), "report-days-30");
        QTRY_VERIFY(t.reports().size() > asked);
        QCOMPARE(latest(), "2025-01-31 2025-03-01");
        t.clock.set(QDateTime(QDate(2025, 3, 2), QTime(0, 5)));
        clickOn(view.get(), "report-days-7");
        QTRY_COMPARE(latest(), "2025-02-24 2025-03-02");
    }

    // 7, 30, 7 tapped quickly: the answers come last-first, and the 30 days' never shows.
    void theLatestPeriodWinsOverLateAnswers()
    {
        ReportRig t;
        t.platform.server.holdAll("GET", kStockBase + "reports");
        auto view = t.open();
        QTRY_COMPARE(t.platform.server.pending().size(), 1);
        const std::shared_ptr<PendingReply> first = t.platform.server.pending().first();
        first->respond(FakeResponse::json(weekReport()));
        QTRY_VERIFY(visibleIn(view.get(), "report-days-30"));
        clickOn(view.get(), "report-days-30");
        clickOn(view.get(), "report-days-7");
        QTRY_VERIFY(t.reports().size() >= 3);
        std::shared_ptr<PendingReply> month;
        std::shared_ptr<PendingReply> week;
        QTRY_VERIFY([&] {
            for (const auto& reply : t.platform.server.pending()) {
                if (reply == first)
                    continue;
                (period(reply->request()).startsWith("2025-01-31") ? month : week) = reply;
            }
            return month && week;
        }());
        QSignalSpy changed(&t.stock, &StockController::changed);
        week->respond(FakeResponse::json(weekReport("2025-02-23", "2025-03-01")));
        QTRY_VERIFY_WITH_TIMEOUT(!changed.isEmpty(), 20000);
        changed.clear();
        month->respond(FakeResponse::json(weekReport("2025-01-31", "2025-03-01")));
        // The late answer still ends its load, and changes nothing shown.
        QTRY_VERIFY_WITH_TIMEOUT(!changed.isEmpty(), 20000);
        QCOMPARE(t.stock.report()->from, "2025-02-23");
        QCOMPARE(view->period().days(), 7);
        QCOMPARE(markedPeriod(view.get()), "7");
        QVERIFY(!visibleIn(view.get(), StockReportsView::periodLoadingKey));
        QVERIFY(!visibleIn(view.get(), StockReportsView::periodErrorKey));
    }

    // Those who may not see costs see one message; the report and costs are still asked for.
    void costsAreForTheOwnerAndManagerOnly()
    {
        ReportRig t{"en", VmBrightness::light, {true, true, false}};
        auto view = t.open();
        QVERIFY(visibleIn(view.get(), StockReportsView::hiddenKey));
        QCOMPARE(textIn(view.get(), StockReportsView::hiddenKey),
                 "Costs and reports are for the owner and manager only.");
        QVERIFY(!visibleIn(view.get(), QString::fromLatin1(StockReportsView::hiddenKey) + "-retry"));
        QTRY_COMPARE(t.reports().size(), 1);
        QTRY_COMPARE(t.costs(), 1);
        QTRY_VERIFY(t.stock.report());
        QVERIFY(!visibleIn(view.get(), "report-summary"));
    }

    // Progress, the failure with Retry, then the report; a reload of the period shown that fails
    // keeps the report without a word.
    void aFirstFailureOffersRetry()
    {
        ReportRig t;
        t.platform.server.on("GET", kStockBase + "reports", FakeResponse::closeMidway());
        auto view = t.open();
        QVERIFY(visibleIn(view.get(), "reports-loading"));
        QTRY_VERIFY(visibleIn(view.get(), StockReportsView::errorKey));
        QCOMPARE(textIn(view.get(), StockReportsView::errorKey), "No connection");
        t.platform.server.on("GET", kStockBase + "reports", FakeResponse::json(weekReport()));
        clickOn(view.get(), QString::fromLatin1(StockReportsView::errorKey) + "-retry");
        QTRY_VERIFY(visibleIn(view.get(), "report-summary"));
        t.platform.server.on("GET", kStockBase + "reports", FakeResponse::error(500, "BOOM"));
        const qsizetype asked = t.reports().size();
        QSignalSpy changed(&t.stock, &StockController::changed);
        clickOn(view.get(), "report-days-7");
        QTRY_COMPARE(t.reports().size(), asked + 1);
        // Both loads have ended: the report's failure and the costs.
        QTRY_VERIFY(changed.size() >= 2);
        QCOMPARE(t.stock.reportStatus().error, StockError::generic);
        QVERIFY(visibleIn(view.get(), "report-summary"));
        QVERIFY(!visibleIn(view.get(), StockReportsView::errorKey));
        QVERIFY(!visibleIn(view.get(), StockReportsView::periodErrorKey));
        QCOMPARE(markedPeriod(view.get()), "7");
    }

    // The costs asked for beside the report come after its failure: the failure is still said.
    void theFirstFailureOutlivesTheCosts()
    {
        ReportRig t;
        t.platform.server.on("GET", kStockBase + "reports", FakeResponse::closeMidway());
        t.platform.server.holdAll("GET", kStockBase + "costs");
        auto view = t.open();
        QTRY_COMPARE(t.stock.reportStatus().error, StockError::network);
        QTRY_COMPARE(heldCosts(t).size(), 1);
        QSignalSpy changed(&t.stock, &StockController::changed);
        heldCosts(t).first()->respond(FakeResponse::json(costsAnswer()));
        QTRY_VERIFY(!changed.isEmpty());
        QCOMPARE(t.stock.costs().size(), 2);
        QCOMPARE(t.stock.error(), StockError::none);
        QTRY_VERIFY(visibleIn(view.get(), StockReportsView::errorKey));
        QCOMPARE(textIn(view.get(), StockReportsView::errorKey), "No connection");
        QVERIFY(!visibleIn(view.get(), "reports-loading"));
    }

    // Offline, "30 days" keeps the week on screen under its own chip and says why the month did not
    // come, also once the costs beside it came; Retry asks for the month again and shows it.
    void aFailedChangeOfPeriodKeepsTheWeekAndSaysSo()
    {
        ReportRig t;
        auto view = t.open();
        QTRY_VERIFY(visibleIn(view.get(), "report-summary"));
        QTRY_VERIFY(visibleIn(view.get(), "cost-pizza"));
        QCOMPARE(markedPeriod(view.get()), "7");
        t.platform.server.on("GET", kStockBase + "reports", FakeResponse::closeMidway());
        t.platform.server.holdAll("GET", kStockBase + "costs");
        clickOn(view.get(), "report-days-30");
        // On its way: the week's chip still marked, a spinner beside the chips.
        QVERIFY(visibleIn(view.get(), StockReportsView::periodLoadingKey));
        QCOMPARE(markedPeriod(view.get()), "7");
        QTRY_VERIFY(visibleIn(view.get(), StockReportsView::periodErrorKey));
        QTRY_COMPARE(heldCosts(t).size(), 1);
        QSignalSpy changed(&t.stock, &StockController::changed);
        heldCosts(t).first()->respond(FakeResponse::json(costsAnswer()));
        QTRY_VERIFY(!changed.isEmpty());
        QCOMPARE(t.stock.error(), StockError::none);
        QCOMPARE(textIn(view.get(), StockReportsView::periodErrorKey), "No connection");
        QCOMPARE(markedPeriod(view.get()), "7");
        QCOMPARE(view->period().days(), 30);
        QVERIFY(!visibleIn(view.get(), StockReportsView::periodLoadingKey));
        QVERIFY(visibleIn(view.get(), "report-summary"));
        QVERIFY(visibleIn(view.get(), "cost-pizza"));
        QVERIFY(!visibleIn(view.get(), StockReportsView::errorKey));

        t.platform.server.on("GET", kStockBase + "reports", FakeResponse::json(weekReport("2025-01-31", "2025-03-01")));
        t.platform.server.on("GET", kStockBase + "costs", FakeResponse::json(costsAnswer()));
        clickOn(view.get(), QString::fromLatin1(StockReportsView::periodErrorKey) + "-retry");
        QVERIFY(visibleIn(view.get(), StockReportsView::periodLoadingKey));
        QTRY_COMPARE(markedPeriod(view.get()), "30");
        QCOMPARE(period(t.reports().last()), "2025-01-31 2025-03-01");
        QCOMPARE(t.stock.report()->from, "2025-01-31");
        QVERIFY(!visibleIn(view.get(), StockReportsView::periodErrorKey));
        QVERIFY(!visibleIn(view.get(), StockReportsView::periodLoadingKey));
    }

    // A report of 2,000 lines in each list and 2,000 priced items: the figures and the first list
    // show at once and only a few batches of lines are made; scrolling brings the next.
    void aLongReportIsMadeAsScrolled()
    {
        ReportRig t;
        QJsonArray lines;
        QJsonArray days;
        QJsonArray items;
        for (int i = 0; i < 2000; ++i) {
            lines.append(reportLineJson("Farine", "g", "qty", 100 + i, 1000 + i));
            days.append(QJsonObject{{"day", QDate(2020, 1, 1).addDays(i).toString(Qt::ISODate)}, {"costMinor", i}});
            items.append(QJsonObject{{"itemId", QStringLiteral("i%1").arg(i)},
                                     {"name", "Plat"},
                                     {"sizes", QJsonArray{QJsonObject{{"sizeId", "U"}, {"costMinor", 500}}}}});
        }
        QJsonObject report = weekReport();
        report["topConsumed"] = lines;
        report["dailyCost"] = days;
        t.platform.server.on("GET", kStockBase + "reports", FakeResponse::json(report));
        t.platform.server.on("GET", kStockBase + "costs", FakeResponse::json(QJsonObject{{"items", items}}));
        auto view = t.open({820, 900});
        QTRY_VERIFY(visibleIn(view.get(), "report-top"));
        QTRY_VERIFY(view->findChild<QWidget*>("report-top")->findChildren<KeyValueRow*>().size() > 0);
        drainPostedEvents();
        QVERIFY(visibleIn(view.get(), "report-summary"));
        const auto made = [&view] {
            return int(view->findChildren<KeyValueRow*>().size()) + madeIn(view.get(), "cost-i\\d+");
        };
        QVERIFY2(made() <= 3 * LazyRows::batch + 4, qPrintable(QString::number(made())));
        auto* scroll = view->findChild<QScrollArea*>();
        const int before = made();
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        QTRY_VERIFY(made() > before);
    }

    void theReportShowsItsFiguresAndMargins()
    {
        ReportRig t;
        auto view = t.open();
        QTRY_VERIFY(visibleIn(view.get(), "report-summary"));
        QTRY_VERIFY(visibleIn(view.get(), "cost-pizza"));
        const VmColors& colors = vm(view.get());
        QCOMPARE(rowIn(view.get(), "report-summary", 0)->valueText(), "⁦12\u202F500⁩\u00A0DA");
        QCOMPARE(rowIn(view.get(), "report-summary", 1)->valueColor(), colors.error);
        QCOMPARE(rowIn(view.get(), "report-summary", 3)->valueColor(), colors.text);
        QCOMPARE(rowIn(view.get(), "report-top", 0)->labelText(), "Farine · ⁦12,5⁩ kg");
        QCOMPARE(rowIn(view.get(), "report-waste", 0)->labelText(), "Lait · ⁦2⁩ L · Expired");
        QCOMPARE(rowIn(view.get(), "report-diffs", 0)->labelText(), "Sucre · ⁦‎+1,5⁩");
        QCOMPARE(rowIn(view.get(), "report-diffs", 0)->valueColor(), colors.text);
        QCOMPARE(rowIn(view.get(), "report-diffs", 1)->labelText(), "Oeufs · ⁦‎-200⁩");
        QCOMPARE(rowIn(view.get(), "report-diffs", 1)->valueColor(), colors.error);
        // Each day as every screen writes one.
        QCOMPARE(rowIn(view.get(), "report-daily", 0)->labelText(), "⁦2025-02-28⁩");
        // The total is the sum of the days shown.
        auto* total = find<KeyValueRow>(view.get(), "report-daily-total");
        QCOMPARE(total->valueText(), "⁦125,50⁩\u00A0DA");
        QVERIFY(!visibleIn(view.get(), StockReportsView::emptyKey));

        auto* large = find<FigureLine>(view.get(), "cost-size-L");
        const std::optional<FigureLine::Figure> margin = large->figure(u"cost-margin");
        QCOMPARE(margin->text, "Margin ⁦‎-96⁩\u00A0DA (⁦‎-12%⁩)");
        QCOMPARE(margin->color, colors.error);
        QCOMPARE(large->figure(u"cost-incomplete")->color, colors.warning);
        auto* small = find<FigureLine>(view.get(), "cost-size-S");
        QCOMPARE(small->figures().first().text, "S");
        QCOMPARE(small->figure(u"cost-margin")->color, colors.success);
        QVERIFY(!small->figure(u"cost-incomplete"));
        // Price without margin: cost and price only.
        auto* tea = find<FigureLine>(view.get(), "cost-size-U");
        QVERIFY(!tea->figure(u"cost-margin"));
        QCOMPARE(tea->figures().size(), 3);
        QCOMPARE(tea->figure(u"cost-price")->text, "Price ⁦10⁩\u00A0DA");
    }

    // Only stock lines: the figures and "No data in this period."; a waste of 0 is not red.
    void aQuietPeriodSaysSo()
    {
        ReportRig t;
        t.platform.server.on(
            "GET", kStockBase + "reports",
            FakeResponse::json(QJsonObject{
                {"from", "2025-02-23"},
                {"to", "2025-03-01"},
                {"stock", QJsonObject{{"totalValueMinor", 500},
                                      {"lines", QJsonArray{reportLineJson("Sel", "g", "onHand", 10, 500)}}}}}));
        t.platform.server.on("GET", kStockBase + "costs", FakeResponse::json(QJsonObject{}));
        auto view = t.open();
        QTRY_VERIFY(visibleIn(view.get(), StockReportsView::emptyKey));
        QCOMPARE(textIn(view.get(), StockReportsView::emptyKey), "No data in this period.");
        QCOMPARE(rowIn(view.get(), "report-summary", 1)->valueColor(), vm(view.get()).text);
        QVERIFY(!visibleIn(view.get(), "report-top"));
        QVERIFY(!visibleIn(view.get(), "cost-pizza"));
    }

    // The file saved through the save dialog is the report shown, under its period's name.
    void theExportSavesTheReportShown()
    {
        ReportRig t{"fr"};
        t.platform.server.on("GET", kStockBase + "reports", FakeResponse::json(weekReport("../../x", "a/b")));
        auto view = t.open();
        QTRY_VERIFY(visibleIn(view.get(), StockReportsView::exportKey));
        QTemporaryDir folder;
        const QString path = folder.filePath("stock.csv");
        FileDialogs::setNextFileName(path);
        clickOn(view.get(), StockReportsView::exportKey);
        const InvStrings strings(u"fr");
        const QByteArray expected =
            stockCsv(stockReportRows(*t.stock.report(), [&strings](const QString& key) { return strings(key); }));
        const auto written = [&path] {
            QFile file(path);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        QTRY_COMPARE(written(), expected);
        QCOMPARE(FileDialogs::lastRequest()->suggestedName, "velmora-stock-_.csv");
        QCOMPARE(FileDialogs::lastRequest()->filters.value(0).label, "CSV");
        QVERIFY(expected.contains("Lait,Périmé,2000,12.50\n"));
        QCOMPARE(Notice::lastText(), QString());

        // A file that cannot be written is said.
        FileDialogs::setNextFileName(folder.filePath("stock.csv/under-a-file.csv"));
        clickOn(view.get(), StockReportsView::exportKey);
        QTRY_COMPARE(Notice::lastKey(), QString::fromLatin1(StockReportsView::exportFailedKey));
        QCOMPARE(Notice::lastText(), "Le fichier n’a pas pu être enregistré.");
    }

    void theReportInEachLanguageAndTheme_data() { addScreenRows(); }

    // The painted rows in Arabic and French, light and dark: the texts each shows, drawn from the
    // language's reading side, whole at 1366×768 and at 900 pixels wide.
    void theReportInEachLanguageAndTheme()
    {
        QFETCH(QString, code);
        QFETCH(VmBrightness, brightness);
        const bool arabic = code == "ar";
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        ReportRig t{code, brightness};
        auto view = t.open({1366, 768});
        QTRY_VERIFY(visibleIn(view.get(), "cost-pizza"));
        QVERIFY(saveScreen(view.get(), "stock-report-" + tag));
        const VmColors& colors = vm(view.get());

        KeyValueRow* top = rowIn(view.get(), "report-top", 0);
        QCOMPARE(top->labelText(), arabic ? "Farine · ⁦12,5⁩ كغ" : "Farine · ⁦12,5⁩ kg");
        QCOMPARE(top->valueText(), arabic ? "⁦225⁩\u00A0دج" : "⁦225⁩\u00A0DA");
        QCOMPARE(top->accessibleName(), top->labelText());
        QCOMPARE(top->accessibleDescription(), top->valueText());
        QCOMPARE(rowIn(view.get(), "report-waste", 0)->labelText(),
                 arabic ? "Lait · ⁦2⁩ ل · منتهي الصلاحية" : "Lait · ⁦2⁩ L · Périmé");
        QCOMPARE(rowIn(view.get(), "report-diffs", 1)->valueColor(), colors.error);
        QCOMPARE(find<KeyValueRow>(view.get(), "report-daily-total")->labelText(), arabic ? "المجموع" : "Total");
        auto* large = find<FigureLine>(view.get(), "cost-size-L");
        QCOMPARE(large->figure(u"cost-margin")->text, arabic ? "الهامش ⁦‎-96⁩\u00A0دج (⁦‎-12%⁩)"
                                                             : "Marge ⁦‎-96⁩\u00A0DA (⁦‎-12%⁩)");
        QCOMPARE(large->figure(u"cost-margin")->color, colors.error);

        // The label starts on the reading side, the value keeps to the other; the sizes' figures
        // run from the reading side too.
        const QRect label = top->labelRect();
        const QRect value = top->valueRect();
        QCOMPARE(arabic ? label.right() : label.left(), arabic ? top->width() - 1 : 0);
        QCOMPARE(arabic ? value.left() : value.right(), arabic ? 0 : top->width() - 1);
        const QList<QRect> figures = large->figureRects();
        QCOMPARE(arabic ? figures.first().right() : figures.first().left(), arabic ? large->width() - 1 : 0);
        QVERIFY(arabic ? figures[1].right() < figures[0].left() : figures[1].left() > figures[0].right());
        // What is drawn lies where the row says: ink at both ends of the line.
        const auto [from, to] = inkSpan(top);
        QVERIFY2(from < 8 && to > top->width() - 8, qPrintable(QStringLiteral("%1 %2").arg(from).arg(to)));

        view->resize(900, 700);
        settleLayouts(view.get());
        QVERIFY2(cutTexts(view.get()).isEmpty(), qPrintable(cutTexts(view.get()).join('\n')));
        QVERIFY(!top->isElided());
        QCOMPARE(top->labelLines(), QStringList{top->labelText()});
        QVERIFY(saveScreen(view.get(), "stock-report-900-" + tag));
        view->findChild<QScrollArea*>()->ensureWidgetVisible(find<QWidget>(view.get(), "cost-tea"));
        QVERIFY(saveScreen(view.get(), "stock-report-costs-900-" + tag));

        // A month that could not be had: said between the chips and the week still shown.
        t.platform.server.on("GET", kStockBase + "reports", FakeResponse::closeMidway());
        clickOn(view.get(), "report-days-30");
        QTRY_VERIFY(visibleIn(view.get(), StockReportsView::periodErrorKey));
        QCOMPARE(textIn(view.get(), StockReportsView::periodErrorKey), arabic ? "لا اتصال" : "Pas de connexion");
        QCOMPARE(markedPeriod(view.get()), "7");
        view->findChild<QScrollArea*>()->ensureWidgetVisible(find<QWidget>(view.get(), "report-days-7"));
        settleLayouts(view.get());
        QVERIFY2(cutTexts(view.get()).isEmpty(), qPrintable(cutTexts(view.get()).join('\n')));
        QVERIFY(saveScreen(view.get(), "stock-report-period-error-900-" + tag));
        // On a window taller than the report, the message keeps its own height and the week's
        // summary comes right under it: the room left over is not the message's.
        view->resize(900, 2400);
        settleLayouts(view.get());
        QWidget* message = find<QWidget>(view.get(), StockReportsView::periodErrorKey)->parentWidget();
        QCOMPARE(message->height(), message->sizeHint().height());
        QCOMPARE(find<QWidget>(view.get(), "report-summary")->y(), message->geometry().bottom() + 1 + 12);
    }

    // In the stock tab at 1366×768, as the program shows it: the message for a month that could
    // not be had keeps its own height under the chips, and the week's summary comes right under
    // it, in sight without scrolling.
    void aFailedPeriodInTheStockTabLeavesTheReportInSight_data() { addScreenRows(); }
    void aFailedPeriodInTheStockTabLeavesTheReportInSight()
    {
        QFETCH(QString, code);
        QFETCH(VmBrightness, brightness);
        ReportRig t{code, brightness};
        StockHub hub(t.stock, t.themed.locale, nullptr, {}, nullptr, &t.clock);
        hub.resize(1366, 768);
        hub.show();
        clickOn(&hub, "section-reports");
        QTRY_VERIFY(visibleIn(&hub, "cost-pizza"));
        t.platform.server.on("GET", kStockBase + "reports", FakeResponse::closeMidway());
        clickOn(&hub, "report-days-30");
        QTRY_VERIFY(visibleIn(&hub, StockReportsView::periodErrorKey));
        settleLayouts(&hub);
        QWidget* message = find<QWidget>(&hub, StockReportsView::periodErrorKey)->parentWidget();
        QCOMPARE(message->height(), message->heightForWidth(message->width()));
        QWidget* summary = find<QWidget>(&hub, "report-summary");
        QCOMPARE(summary->y(), message->geometry().bottom() + 1 + 12);
        auto* scroll = hub.findChild<StockReportsView*>()->findChild<QScrollArea*>();
        // The page is as high as its width needs, not as the sum of its rows at their narrowest:
        // the room between the two was a band that something on the page grew into.
        QWidget* page = scroll->widget();
        QCOMPARE(page->height(), std::max(page->heightForWidth(page->width()), scroll->viewport()->height()));
        QCOMPARE(scroll->verticalScrollBar()->value(), 0);
        QVERIFY(summary->mapTo(scroll->viewport(), QPoint()).y() + summary->height() <= scroll->viewport()->height());
        QVERIFY(saveScreen(&hub, "stock-hub-report-period-error-" + QString::fromLatin1(QTest::currentDataTag())));
    }

    // A label longer than its room wraps to a second line that ends with an ellipsis, and says so;
    // the value stays whole.
    void aLongLabelTakesTwoLinesAtMost()
    {
        ReportRig t;
        KeyValueRow row(QString("Farine de blé tendre ").repeated(12), "⁦12\u202F500⁩\u00A0DA", "fr");
        row.resize(320, row.heightForWidth(320));
        QCOMPARE(row.labelLines().size(), 2);
        QVERIFY(row.labelLines().last().endsWith(QChar(0x2026)));
        QVERIFY(row.isElided());
        QVERIFY(row.rect().contains(row.valueRect()));
        QVERIFY(!row.labelRect().intersects(row.valueRect()));
        row.resize(4000, row.heightForWidth(4000));
        QCOMPARE(row.labelLines().size(), 1);
        QVERIFY(!row.isElided());
    }
};

QTEST_MAIN(StockReportsViewTest)
#include "stock_reports_view_test.moc"
