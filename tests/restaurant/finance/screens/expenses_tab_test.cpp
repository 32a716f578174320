// The Expenses tab on the real client against the fake platform: its list, total and empty and
// failed states, the CSV saved for real and the printable page handed to the browser, and its
// pictures (with the printable page of a long document).
#include "tests/foundation/platform/scoped_env.h"
#include "tests/restaurant/finance/screens/ink_span.h"
#include "tests/restaurant/finance/screens/screens_rig.h"
#include "tests/support/drain_events.h"
#include "tests/support/fake_url_launcher.h"
#include "tests/support/screens.h"
#include "tests/support/test_registry.h"
#include "velmora_foundation/core/platform/file_dialogs.h"
#include "velmora_foundation/core/platform/file_export_io.h"
#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/ui/lazy_rows.h"
#include "velmora_foundation/ui/notice.h"
#include "velmora_restaurant/finance/domain/report_exports.h"
#include "velmora_restaurant/finance/l10n/rp_strings.h"
#include "velmora_restaurant/finance/ui/expense_card.h"
#include "velmora_restaurant/finance/ui/expenses_tab.h"
#include "velmora_restaurant/finance/ui/export_buttons.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QtTest>

#include <memory>

using namespace velmora;
using namespace velmora::test;

namespace {

// The tab sits in the derived part, so it is destroyed before the controller, locale and clock of
// ScreensRig that it was given. Keep it here: moved below them, it could outlive what it points
// to.
struct TabRig : ScreensRig
{
    std::unique_ptr<ExpensesTab> tab;
    int customs{0};

    using ScreensRig::ScreensRig;

    // Builds the tab on the rig's controller and shows it, which starts the first load. The
    // reference holds until the next open() or the end of the rig, since the rig owns the tab.
    // Answers and items are set before this call, so that the first request meets them.
    ExpensesTab& open()
    {
        tab = std::make_unique<ExpensesTab>(
            finance, [this] { ++customs; }, QStringLiteral("Dar El Bahdja"), &themed.locale, clock);
        // The size is set before show(), so the first layout is already made at the width the
        // tests and pictures count on.
        tab->resize(1366, 768);
        tab->show();
        return *tab;
    }
    // Three expenses that differ in how often they fall in the period: once, four times and not at
    // all. Amounts are in minor units, so 420050 is 4,200.50 DA, and the number after the amount
    // is that count.
    void fill()
    {
        items = {listedExpense("e1", "RENT", 150000, 1, true),
                 listedExpense("e2", "UTILITIES", 420050, 4, false, "WEEKLY", std::nullopt,
                               QStringLiteral("Sonelgaz: électricité et gaz du local, relevé de février")),
                 listedExpense("e3", "MARKETING", 9000, 0, false, "MONTHLY", QStringLiteral("2025-06-30"))};
    }
    // Rebuilds the document from the data the controller holds now, to compare with what the tab
    // exported. It dereferences that data, so call it after a load has succeeded; the tests first
    // wait for a card.
    ReportDoc shownDoc() const
    {
        return ExpensesTab::doc(code(), *finance.expenses().data, finance.range(), QStringLiteral("Dar El Bahdja"));
    }
};

// Gives an empty string while the keyed widget is not visible, so a QTRY_COMPARE can go on polling
// through the loading state until the expected text appears.
QString shownText(const QWidget* root, const QString& key)
{
    return visibleIn(root, key) ? textIn(root, key) : QString();
}

} // namespace

// Each test builds its own rig, with its own fake platform and tab. The file dialog and notice
// hooks are static and shared by them all, which is why they are reset around each test.
class ExpensesTabTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Loaded once, before any widget exists: layouts, the ink measured on the button and the
    // pictures all depend on the fonts in use.
    void initTestCase() { VmFonts::load(QStringLiteral(VELMORA_FONTS_DIR)); }
    // A notice text or a queued file answer kept from the test before would be read as this test's
    // own, and a wait on Notice::lastText() could end at once.
    void init()
    {
        FileDialogs::resetTestHooks();
        Notice::resetTestHooks();
    }
    // Qt Test runs this after a failed test too, so a file answer that was queued but not taken
    // does not stay behind.
    void cleanup() { FileDialogs::resetTestHooks(); }

    void listShowsEachExpenseAndTheTotal()
    {
        TabRig t;
        t.fill();
        ExpensesTab& tab = t.open();
        // e3 is the last of the three, so once its card shows the list is complete and the checks
        // below need no waits of their own.
        QTRY_VERIFY(visibleIn(&tab, "fin-expense-e3"));
        QCOMPARE(t.listLoads(), 1);
        QCOMPARE(t.server.requests().first().query.toString(), QString("from=2025-02-23&to=2025-03-01"));
        // 1 × 150000 + 4 × 420050 + 0 × 9000 = 1830200 minor units, shown as 18 302 DA. The
        // thousands are parted by a narrow no-break space, and a no-break space keeps the unit
        // beside the figure.
        QCOMPARE(shownText(&tab, "fin-expenses-total"),
                 ltrIsolate(QString::fromUtf8("18\u202F302")) + QStringLiteral("\u00A0DA"));
        const QWidget* once = find(&tab, "fin-expense-e1");
        const QWidget* weekly = find(&tab, "fin-expense-e2");
        // Falling once, the expense would have a period total equal to its own amount, so its card
        // carries no second figure.
        QVERIFY(!visibleIn(once, "fin-expense-range-total"));
        // Four times 4,200.50 is 16,802.00; the decimals are dropped when they are zero.
        QCOMPARE(shownText(weekly, "fin-expense-range-total"),
                 ltrIsolate(QString::fromUtf8("16\u202F802")) + QStringLiteral("\u00A0DA"));
        // Collects the labels a card would show. isVisibleTo(card) judges them relative to the
        // card, so a label hidden inside it is left out whatever the state of the widgets above.
        const auto texts = [](const QWidget* card) {
            QStringList shown;
            for (const QLabel* label : card->findChildren<QLabel*>()) {
                if (label->isVisibleTo(card))
                    shown.append(label->text());
            }
            return shown;
        };
        QVERIFY(texts(weekly).contains(ltrIsolate(QString("4")) + " time(s) in the period"));
        QVERIFY(texts(weekly).contains(ltrIsolate(QString("25/02/2025")) + " · Weekly"));
        // With a count of 0 the card says so in words instead of "0 time(s)". The expense stays in
        // the list though it adds nothing to the total.
        QVERIFY(texts(find(&tab, "fin-expense-e3")).contains("Outside the period"));
        // An expense with an end date has it after a dash. Each date is isolated by itself, so its
        // digits keep their order inside right-to-left text.
        QVERIFY(texts(find(&tab, "fin-expense-e3"))
                    .contains(ltrIsolate(QString("25/02/2025")) + " · Monthly – " + ltrIsolate(QString("30/06/2025"))));
        // Showing the tab again loads nothing more.
        tab.hide();
        tab.show();
        // A load asked for outright does go to the platform, and takes the count from 1 to 2.
        t.finance.load(ReportSection::expenses);
        QTRY_COMPARE(t.listLoads(), 2);
    }

    // 2,000 expenses, one of them sent twice: the first cards show with the data, only a few
    // batches of cards are made however long the list waits, the repeated expense has one card,
    // and scrolling to the end brings more.
    void longListIsMadeAsScrolled()
    {
        TabRig t;
        for (int i = 0; i < 2000; ++i)
            t.items.append(listedExpense(QString("x%1").arg(i), "RENT", 1000 + i, 1));
        // The copy of x0 goes in right after the first, which makes 2,001 entries with two of the
        // same id next to each other, both within the first batch.
        t.items.insert(1, t.items.at(0));
        ExpensesTab& tab = t.open();
        // -1 means not measured yet. The count is taken at the first change that brings data and
        // then left alone, so batches added later cannot alter it.
        int first = -1;
        // Connected after the tab was built: Qt calls slots in the order of connection, so what
        // the tab connected in its constructor has run by the time the cards are counted.
        QObject::connect(&t.finance, &FinanceController::changed, &tab, [&] {
            if (first < 0 && t.finance.expenses().data)
                first = int(tab.findChildren<ExpenseCard*>().size());
        });
        QTRY_VERIFY(visibleIn(&tab, "fin-expense-x0"));
        // Lets work already posted to the event loop run before the count, so batches made without
        // any scrolling are included in it.
        drainPostedEvents();
        QCOMPARE(first, LazyRows::batch);
        QCOMPARE(madeIn(&tab, "fin-expense-x0"), 1);
        const int made = int(tab.findChildren<ExpenseCard*>().size());
        // The bound is three batches rather than one, because filling the visible height may take
        // more than the first batch. It still catches a list that makes all 2,000 cards.
        QVERIFY2(made <= 3 * LazyRows::batch, qPrintable(QString::number(made)));
        auto* scroll = tab.findChild<QScrollArea*>();
        // The maximum is the end of the cards made so far, not of the 2,000. Reaching it is what
        // asks for the next batch.
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        QTRY_VERIFY(tab.findChildren<ExpenseCard*>().size() > made);
    }

    void emptyAndFailedStates()
    {
        TabRig t;
        // The answers are used in turn: the first load gets the 500, and the one started by Retry
        // gets an empty list. That takes the same tab from its failed state to its empty one.
        t.server.onSequence(
            "GET", kExpensesRoute,
            {FakeResponse::error(500, "BOOM"), FakeResponse::json(QJsonObject{{"items", QJsonArray{}}})});
        ExpensesTab& tab = t.open();
        QTRY_COMPARE(shownText(&tab, "fin-expenses-error"),
                     QString("Could not load the report. Check your connection."));
        click(&tab, "fin-expenses-retry");
        QTRY_COMPARE(shownText(&tab, "fin-expenses-empty"),
                     QString("No expenses yet. Add rent, salaries and utilities to see them in net profit."));

        TabRig refused;
        // A 403 is told as a lack of access rather than a connection problem, and has no Retry,
        // unlike the 500 above.
        refused.server.on("GET", kExpensesRoute, FakeResponse::error(403, "FORBIDDEN"));
        ExpensesTab& closed = refused.open();
        QTRY_COMPARE(shownText(&closed, "fin-expenses-error"), QString("You do not have access to this report."));
        QVERIFY(!visibleIn(&closed, "fin-expenses-retry"));

        // A period the platform refuses is told in the platform's own words, with no Retry that
        // could only be refused again.
        const QString refusal = QStringLiteral("A report covers at most 366 days");
        // The Arabic run expects the same English sentence, which shows that the platform's
        // message is passed on as it came rather than replaced by a translated one.
        for (const QString& language : {QStringLiteral("en"), QStringLiteral("ar")}) {
            TabRig tooLong{language};
            tooLong.server.on("GET", kExpensesRoute, FakeResponse::error(400, "RANGE_TOO_LONG", refusal));
            ExpensesTab& refusedRange = tooLong.open();
            QTRY_COMPARE(shownText(&refusedRange, "fin-expenses-error"), refusal);
            QVERIFY(!visibleIn(&refusedRange, "fin-expenses-retry"));
        }
    }

    // The CSV is written for real where the user chose, under the period's name; a cancelled save
    // says nothing and a failed write says so.
    void csvIsSavedForReal()
    {
        // Declared before the rig, so the folder is removed after the tab that writes into it is
        // gone.
        QTemporaryDir dir;
        TabRig t;
        t.fill();
        ExpensesTab& tab = t.open();
        QTRY_VERIFY(visibleIn(&tab, "fin-expense-e1"));

        // The answer must be queued before the click, since the export asks for a file name as
        // soon as it starts.
        FileDialogs::setNextFileName(dir.filePath("out.csv"));
        click(&tab, "fin-exp-export-csv");
        QTRY_COMPARE(Notice::lastText(), QString("Exported."));
        // Compared as bytes with the CSV of a document rebuilt from the same loaded data, so
        // encoding and line ends count too.
        QCOMPARE(readAll(dir.filePath("out.csv")), reportCsv(t.shownDoc()));
        QCOMPARE(FileDialogs::lastRequest()->suggestedName, QString("velmora-expenses-2025-02-23_2025-03-01.csv"));

        Notice::resetTestHooks();
        FileDialogs::setNextCancel();
        click(&tab, "fin-exp-export-csv");
        // The cancel must be taken before the next answer is set; otherwise the first click could
        // pick up the file name meant for the second.
        QTRY_VERIFY(!FileDialogs::hasNextAnswer());
        // Neither "missing" nor "folder" exists in the temporary folder, so the file cannot be
        // opened for writing.
        FileDialogs::setNextFileName(dir.filePath("missing/folder/out.csv"));
        click(&tab, "fin-exp-export-csv");
        QTRY_COMPARE(Notice::lastText(), QString("The file could not be saved."));
    }

    // The printable page goes to the browser through the print-page service: the page on disk is
    // the document's page with its print script.
    void printablePageReachesTheBrowser()
    {
        QTemporaryDir dir;
        TabRig t(QStringLiteral("fr"));
        t.fill();
        ExpensesTab& tab = t.open();
        QTRY_VERIFY(visibleIn(&tab, "fin-expense-e1"));
        // The variable is unset for this test, and TMPDIR is pointed at the temporary folder so
        // that the page is written where the test can check it. Both are set before the click that
        // reads them.
        ScopedEnv desktop("VELMORA_TEST_RUN", std::nullopt);
        ScopedEnv tmp("TMPDIR", QFile::encodeName(dir.path()));
        TestRegistry registry;
        // The registry takes over the launcher; the raw pointer is kept to read what was launched
        // and must not be used after the registry is gone.
        FakeUrlLauncher* browser = registry.registerService(std::make_unique<FakeUrlLauncher>());
        click(&tab, "fin-exp-export-pdf");
        QTRY_COMPARE(browser->launched.size(), 1);
        const QString page = browser->launched.first().toLocalFile();
        QVERIFY(page.startsWith(dir.path()));
        QCOMPARE(readAll(page), withPrintScript(reportHtml(t.shownDoc(), "fr")).toUtf8());
        // When the browser takes the page there is nothing to tell, so no notice text is expected.
        QCOMPARE(Notice::lastText(), QString());
    }

    // A browser that starts, then refuses to run (as under the administrator's account): the tab
    // says the page could not be opened and offers to save it; the saved page is the document's
    // page, to be opened and printed elsewhere.
    void aPageNoBrowserOpenedCanBeSaved()
    {
        QTemporaryDir dir;
        TabRig t(QStringLiteral("fr"));
        t.fill();
        ExpensesTab& tab = t.open();
        QTRY_VERIFY(visibleIn(&tab, "fin-expense-e1"));
        ScopedEnv desktop("VELMORA_TEST_RUN", std::nullopt);
        ScopedEnv tmp("TMPDIR", QFile::encodeName(dir.path()));
        TestRegistry registry;
        FakeUrlLauncher* browser = registry.registerService(std::make_unique<FakeUrlLauncher>());
        // Set before the click, as the launcher has to give up on this very page.
        browser->givesUp = true;
        click(&tab, "fin-exp-export-pdf");
        QTRY_COMPARE(Notice::lastText(), QString("La page à imprimer n'a pas pu être ouverte."));
        // The notice's button is keyed by the notice's own key with "-action" added, so the test
        // follows a change of noticeKey.
        const QString actionKey = QString::fromLatin1(ExportButtons::noticeKey) + "-action";
        QTRY_VERIFY(visibleIn(tab.window(), actionKey));
        QCOMPARE(textIn(tab.window(), actionKey), QString("Enregistrer la page"));

        const QString saved = dir.filePath("page.html");
        FileDialogs::setNextFileName(saved);
        click(tab.window(), actionKey);
        QTRY_COMPARE(Notice::lastText(), QString("Page enregistrée : ouvrez-la dans un navigateur pour l'imprimer."));
        // The saved page is the plain document, without the print script that the page sent to the
        // browser carries.
        QCOMPARE(readAll(saved), reportHtml(t.shownDoc(), "fr").toUtf8());
        QVERIFY(FileDialogs::lastRequest()->suggestedName.endsWith(".html"));
        QVERIFY(FileDialogs::lastRequest()->suggestedName.startsWith("velmora-expenses-"));
    }

    // The plus and "Add expense" sit together in the middle of the wide button, the plus first in
    // the reading direction: on the right of the label in Arabic, on its left in French.
    void addButtonKeepsItsPlusBesideTheLabel_data()
    {
        QTest::addColumn<QString>("code");
        QTest::newRow("ar") << "ar";
        QTest::newRow("fr") << "fr";
    }
    void addButtonKeepsItsPlusBesideTheLabel()
    {
        QFETCH(QString, code);
        TabRig t{code};
        t.fill();
        ExpensesTab& tab = t.open();
        QTRY_VERIFY(visibleIn(&tab, ExpensesTab::addKey));
        // The check reads positions from the drawn button, so the layout has to reach its final
        // width first.
        settleLayouts(&tab);
        auto* add = find<QPushButton>(&tab, ExpensesTab::addKey);
        // On a narrow button the pair would be near the middle however it was placed; the width
        // gives the centring check below its meaning.
        QVERIFY(add->width() > 600);
        const std::optional<IconAndLabel> drawn = iconAndLabel(add, IconName::add);
        // The result is optional and is dereferenced below, so the test stops here if the plus and
        // the label were not both found.
        QVERIFY(drawn);
        // The plus first in the reading direction: on the right in Arabic.
        QCOMPARE(drawn->icon.first > drawn->label.second, code == u"ar");
        // A positive gap means that the two do not overlap, and the limit of 24 keeps them from
        // drifting apart to the ends of the button.
        QVERIFY2(drawn->gap() > 0 && drawn->gap() <= 24, qPrintable(QString::number(drawn->gap())));
        // The middle of the pair as a whole is compared, not that of the label. On a button 1,000
        // wide it may lie from 494 to 506.
        QVERIFY2(std::abs(drawn->middle() - add->width() / 2) <= 6, qPrintable(QString::number(drawn->middle())));
    }

    void screens_data() { addScreenRows(); }
    // Each block has a rig of its own, so no data or answer passes from one state's picture to the
    // next.
    void screens()
    {
        QFETCH(QString, code);
        QFETCH(VmBrightness, brightness);
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        {
            TabRig t(code, brightness);
            t.fill();
            ExpensesTab& tab = t.open();
            QTRY_VERIFY(visibleIn(&tab, "fin-expense-e3"));
            QVERIFY(saveScreen(&tab, "finance-expenses-list-" + tag));
        }
        {
            TabRig t(code, brightness);
            ExpensesTab& tab = t.open();
            QTRY_VERIFY(visibleIn(&tab, "fin-expenses-empty"));
            QVERIFY(saveScreen(&tab, "finance-expenses-empty-" + tag));
        }
        {
            TabRig t(code, brightness);
            t.server.on("GET", kExpensesRoute, FakeResponse::closeMidway());
            ExpensesTab& tab = t.open();
            // QTRY_VERIFY gives up after five seconds by default; a connection dropped midway is
            // given up to fifteen to end in the failed state.
            QTRY_VERIFY_WITH_TIMEOUT(visibleIn(&tab, "fin-expenses-retry"), 15000);
            QVERIFY(saveScreen(&tab, "finance-expenses-error-" + tag));
        }
    }

    // The printable page of a 40-row document, drawn offscreen as a browser would lay it out.
    void printablePageScreens_data()
    {
        QTest::addColumn<QString>("code");
        QTest::newRow("ar") << "ar";
        QTest::newRow("fr") << "fr";
    }
    void printablePageScreens()
    {
        QFETCH(QString, code);
        ExpensesList list;
        for (int i = 0; i < 40; ++i) {
            Expense expense = Expense::fromJson(
                listedExpense(QString("e%1").arg(i), i % 2 ? "RENT" : "OTHER", 100000 + i * 1250, 1 + i % 4));
            // Every third row, from 0 to 39, has no note, so the page shows rows with and without
            // one. The last note is that of row 38: 1000 + 38 = 1038.
            expense.note = i % 3 ? QString("Facture n° %1").arg(1000 + i) : QString();
            list.items.append(expense);
        }
        const QString html =
            reportHtml(ExpensesTab::doc(code, list, DayRange{"2025-02-01", "2025-02-28"}, "Dar El Bahdja"), code);
        QTextDocument page;
        page.setDefaultTextOption(QTextOption(code == u"ar" ? Qt::AlignRight : Qt::AlignLeft));
        page.setHtml(html);
        // The text gets the image width less a margin of 53 on each side, 794 − 106 = 688. It is
        // set before the height is read, because the height depends on where the lines break.
        page.setTextWidth(794 - 2 * 53);
        // The image is as tall as the laid-out text plus both margins, so all 40 rows are in one
        // picture with no page break.
        QImage image(794, int(page.size().height()) + 2 * 53, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.translate(53, 53);
        page.drawContents(&painter);
        // Painting has to end before the image is used elsewhere.
        painter.end();
        // This is the last note of the document, so finding it shows that the text was not cut
        // short on the way.
        QVERIFY(page.toPlainText().contains("Facture n° 1038"));
        QVERIFY(saveScreen(image, "finance-expenses-print-" + code));
    }
};

QTEST_MAIN(ExpensesTabTest)
#include "expenses_tab_test.moc"
