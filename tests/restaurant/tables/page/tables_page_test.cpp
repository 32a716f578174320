// The tables and QR codes page as its user meets it: the grid and its states, the notify switch
// that keeps what changed elsewhere, the add-table dialog's inputs, the PNG of a table's code and
// its file name, the printed stickers, and the screens in Arabic and French, light and dark.
#include "tests/foundation/platform/scoped_env.h"
#include "tests/foundation/qr/qr_reading.h"
#include "tests/restaurant/tables/tables_rig.h"
#include "tests/support/fake_url_launcher.h"
#include "tests/support/screen_kit.h"
#include "tests/support/screens.h"
#include "tests/support/settle.h"
#include "tests/support/test_registry.h"
#include "velmora_foundation/core/platform/file_dialogs.h"
#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/ui/notice.h"
#include "velmora_foundation/ui/theme/vm_fonts.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_restaurant/kitchen/data/kitchen_settings_api.h"
#include "velmora_restaurant/tables/l10n/table_board_strings.h"
#include "velmora_restaurant/tables/state/tables_controller.h"
#include "velmora_restaurant/tables/ui/qr_panel.h"
#include "velmora_restaurant/tables/ui/table_card.h"
#include "velmora_restaurant/tables/ui/tables_grid.h"
#include "velmora_restaurant/tables/ui/tables_page.h"
#include "velmora_restaurant/tables/ui/tables_sheet.h"

#include <QAbstractButton>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace velmora;
using namespace velmora::test;

namespace {

// The settings path keeps {org} as a pattern for the fake server's handlers, while the board path
// is written out because recorded requests are counted and fetched by it.
const QString kSettings = QStringLiteral("/organizations/{org}/kitchen/settings");
const QString kBoardPath = QStringLiteral("/organizations/org_1/dine-in/tables");

// A file that cannot be opened reads as a null string, so a sticker count taken from it is 0 and
// the comparison fails instead of the test crashing.
QString fileText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The platform's tables and counter settings, the controller, and the page over them.
struct PageRig
{
    // The order of these members matters. The settings API and the controller are built from the
    // rig, and the page, declared last, is destroyed first, while the controllers it works with
    // still exist.
    ThemedScreen themed;
    TablesRig rig;
    KitchenSettingsApi pos{rig.client};
    TablesController controller{rig.api, TablesRig::restaurant};
    // What the settings request answers. A test edits this object to stand for a change made on
    // another screen.
    QJsonObject settings{{"settings", QJsonObject{{"warnMinutes", 8}, {"lateMinutes", 15}, {"footer", "Merci"}}},
                         {"kitchenMode", "KDS"},
                         {"notifyWaiterReady", true}};
    // The bodies of the accepted saves, oldest first. A save is only recorded and never written
    // back into settings, so a later read still gets what the test put there.
    QList<QJsonObject> saved;
    std::unique_ptr<TablesPage> page;

    explicit PageRig(const QString& code = QStringLiteral("en"), VmBrightness brightness = VmBrightness::light)
        : themed{code, brightness}
    {
        // Both handlers capture this and look at the members when a request arrives, not when they
        // are set up. Edits to settings therefore show in the next answer, and the rig has to stay
        // where it was built.
        rig.server.on("GET", kSettings, [this](const RecordedRequest&) { return FakeResponse::json(settings); });
        rig.server.on("PUT", kSettings, [this](const RecordedRequest& r) {
            saved.append(r.object());
            return FakeResponse::json(QJsonObject{});
        });
    }

    // Starts the first load, then builds and shows the page without waiting for the answer, so
    // callers wait with QTRY for what they need. The default width puts the panel beside the grid;
    // the tests shrink the page to 900 to get the sheet instead.
    TablesPage& open(QSize size = {1366, 768})
    {
        launchTask(controller.refresh(), QStringLiteral("[test]"));
        page = std::make_unique<TablesPage>(controller,
                                            std::make_unique<NotifyReadyController>(pos, TablesRig::restaurant),
                                            QStringLiteral("Dar El Bahdja"), themed.locale);
        page->resize(size);
        page->show();
        return *page;
    }
    // Searches below the page only, so open() has to come first. The add-table dialog is found
    // through openDialog and the sheet through page.sheet().
    template <class W = QWidget> W* get(const QString& key) const { return find<W>(page.get(), key); }
    void click(const QString& key) const { QTest::mouseClick(get<QAbstractButton>(key), Qt::LeftButton); }
    int posts() const { return rig.server.count("POST", kBoardPath); }
};

} // namespace

class TablesPageTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_dir;

private slots:
    // Fonts are loaded once, before any test builds a widget, because text widths, and with them
    // the check for cut texts, depend on the font in use.
    void initTestCase() { VmFonts::load(QStringLiteral(VELMORA_FONTS_DIR)); }

    // A big room shows its first cards at once, with the whole room's height to scroll, and the
    // other cards on the next turns of the event loop.
    void aBigRoomShowsItsFirstCardsAtOnce()
    {
        // Has to be larger than cardsPerTurn: with fewer tables the first count below could not
        // equal a whole turn's cards.
        constexpr int kTables = 40;
        QList<DineTable> tables;
        for (int i = 1; i <= kTables; ++i) {
            DineTable table;
            table.id = QStringLiteral("t%1").arg(i);
            table.label = QString::number(i);
            table.seats = 4;
            table.qrUrl = QStringLiteral("https://menu.test/t/%1").arg(i);
            tables.append(table);
        }
        TablesGrid grid;
        grid.resize(800, 600);
        // The grid's own show() takes the tables to display, so the widget itself is made visible
        // through setVisible().
        grid.setVisible(true);
        grid.show(tables, std::nullopt, true, QStringLiteral("fr"));
        // A plain QCOMPARE, because waiting would run the event loop and let further cards in
        // before the count.
        QCOMPARE(grid.findChildren<TableCard*>().size(), qsizetype(TablesGrid::cardsPerTurn));
        // Taken while only the first cards exist. The same height with all 40 cards means the
        // scroll range does not jump as the rest arrive.
        const int fullHeight = grid.widget()->height();
        QTRY_COMPARE(grid.findChildren<TableCard*>().size(), qsizetype(kTables));
        QCOMPARE(grid.widget()->height(), fullHeight);
    }
    void init()
    {
        // The dialog answers and the last notice are static state shared by all tests, so they are
        // cleared before each one, which also gets an empty directory of its own.
        m_dir = std::make_unique<QTemporaryDir>();
        FileDialogs::resetTestHooks();
        Notice::resetTestHooks();
    }
    void cleanup()
    {
        // Clears the dialog state again, so an answer left queued by a test that stopped early is
        // gone, then removes the directory with the files written into it.
        FileDialogs::resetTestHooks();
        m_dir.reset();
    }

    // A free table's seats and a reservation's party take the form of their count.
    void seatsAgreeWithTheirCount_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("seats");
        QTest::addColumn<QString>("words");
        // Arabic has a form of its own for one, for two, for 3 to 10 and for 11 to 99, hence the
        // rows 1, 2, 4 and 12. French and English need only one and many.
        QTest::newRow("ar 1") << "ar" << 1 << QStringLiteral("شخص");
        QTest::newRow("ar 2") << "ar" << 2 << QStringLiteral("شخصان");
        QTest::newRow("ar 4") << "ar" << 4 << QStringLiteral("أشخاص");
        QTest::newRow("ar 12") << "ar" << 12 << QStringLiteral("شخصاً");
        QTest::newRow("fr 1") << "fr" << 1 << QStringLiteral("place");
        QTest::newRow("fr 4") << "fr" << 4 << QStringLiteral("places");
        QTest::newRow("en 1") << "en" << 1 << QStringLiteral("seat");
        QTest::newRow("en 4") << "en" << 4 << QStringLiteral("seats");
    }
    void seatsAgreeWithTheirCount()
    {
        QFETCH(QString, language);
        QFETCH(int, seats);
        QFETCH(QString, words);
        DineTable table;
        table.label = QStringLiteral("1");
        table.seats = seats;
        // The number sits inside a left-to-right isolate so that it keeps its place in Arabic
        // text. For 4 in English the expected text is the isolated 4, a space and "seats".
        const QString expected = ltrIsolate(QString::number(seats)) + u' ' + words;
        QCOMPARE(TableCard::detailText(table, language), expected);
        // The same table is now reserved with a party of the same size, so its detail comes from
        // reservedParty instead of seats and must still read the same.
        table.status = TableStatus::reserved;
        table.reservedParty = seats;
        QCOMPARE(TableCard::detailText(table, language), expected);
    }

    void gridFollowsTheBoardAndFirstLoadFailures()
    {
        PageRig t;
        // The first load is refused, so the page has no earlier cards to fall back on and must
        // show the error in place of the grid.
        t.rig.server.onSequence("GET", "/organizations/{org}/dine-in/tables", {FakeResponse::error(403, "FORBIDDEN")});
        TablesPage& page = t.open();
        QTRY_VERIFY(visibleIn(&page, "tables-error"));
        QCOMPARE(textIn(&page, "tables-error"), QString("You do not have access to this screen."));

        QJsonObject busy = tableJson("t2", "2", "Salle", "OCCUPIED");
        // Amounts are in hundredths: 184000 is shown as 1840 DA. The expected text below also
        // fixes the isolates around both numbers and the no-break space before DA.
        busy.insert("sessionTotalMinor", 184000);
        busy.insert("sessionMinutes", 25);
        busy.insert("waiterRequested", true);
        QJsonObject reserved = tableJson("t3", "T1", "Terrasse", "RESERVED");
        reserved.insert("reservedParty", 5);
        t.rig.tables = QJsonArray{tableJson("t1", "1"), busy, reserved};
        // Replaces the refusal with an answer built from the rig's arrays at each request, so
        // assigning t.rig.tables later is enough to change what the next refresh brings.
        t.rig.server.on("GET", "/organizations/{org}/dine-in/tables", [&t](const RecordedRequest&) {
            return FakeResponse::json(QJsonObject{{"tables", t.rig.tables}, {"sections", t.rig.sections}});
        });
        t.click("tables-refresh");
        QTRY_VERIFY(visibleIn(&page, "table-2"));
        QVERIFY(!visibleIn(&page, "tables-error"));

        auto* occupied = t.get<TableCard>("table-2");
        // The accessible name joins the table, its state and the waiter's call, so a screen reader
        // gets what the card otherwise shows by colour and badge.
        QCOMPARE(occupied->accessibleName(), QString("Table 2 — Occupied — Calling waiter"));
        QCOMPARE(TableCard::detailText(occupied->table(), "en"),
                 QString::fromUtf8("\u20661840\u2069\u00A0DA · \u206625\u2069 min"));
        QVERIFY(visibleIn(&page, "waiter-2"));
        QCOMPARE(TableCard::detailText(t.get<TableCard>("table-T1")->table(), "en"),
                 QString::fromUtf8("\u20665\u2069 seats"));
        // The first table is selected, marked, and its panel shows beside the grid.
        QCOMPARE(t.get<TableCard>("table-1")->borderWidth(), 3.0);
        QCOMPARE(occupied->borderWidth(), 2.0);
        QTRY_COMPARE(textIn(page.panel(), "qr-title"), QString("Table 1 · QR code"));
        // The order count comes with a request of its own after the panel has its title, so it is
        // waited for separately.
        QTRY_COMPARE(textIn(page.panel(), "stat-orders"), QString::fromUtf8("\u20663\u2069"));

        QTest::mouseClick(occupied, Qt::LeftButton);
        QCOMPARE(textIn(page.panel(), "qr-title"), QString("Table 2 · QR code"));
        // Checked without waiting: on a change of table the count goes back to the dash at once,
        // so table 1's 3 never stands under table 2's title while its 5 is on the way.
        QCOMPARE(textIn(page.panel(), "stat-orders"), QString::fromUtf8("—"));
        QTRY_COMPARE(textIn(page.panel(), "stat-orders"), QString::fromUtf8("\u20665\u2069"));

        // A section without tables: the no-tables text, and printing stays possible.
        t.controller.setSection(QStringLiteral("Bar"));
        QVERIFY(visibleIn(&page, "tables-empty"));
        QVERIFY(t.get("tables-print-all")->isEnabled());
        t.controller.setSection(std::nullopt);
        QVERIFY(visibleIn(&page, "table-T1"));

        // Narrow: a tap opens the sheet, and no card is marked.
        page.resize(900, 700);
        // The layout follows the new width: the panel goes away and a card's border stays at 2,
        // since the mark would point to a panel that is not there.
        QTRY_COMPARE(t.get<TableCard>("table-2")->borderWidth(), 2.0);
        QVERIFY(!page.panel()->isVisibleTo(&page));
        QTest::mouseClick(t.get<TableCard>("table-T1"), Qt::LeftButton);
        // The pointer is tested first because there may be no sheet until a tap opens one.
        QTRY_VERIFY(page.sheet() && page.sheet()->isVisible());
        QCOMPARE(textIn(page.sheet(), "qr-title"), QString("Table T1 · QR code"));
        QCOMPARE(t.get<TableCard>("table-T1")->borderWidth(), 2.0);

        // An empty board, unlike an empty section, leaves nothing to print, so the button is
        // disabled. The same label is used for both cases.
        t.rig.tables = QJsonArray{};
        launchTask(t.controller.refresh(), QStringLiteral("[test]"));
        QTRY_VERIFY(visibleIn(&page, "tables-empty"));
        QCOMPARE(textIn(&page, "tables-empty"), QString("No tables yet. Add your first table to get its code."));
        QVERIFY(!t.get("tables-print-all")->isEnabled());
    }

    // A table whose only order waits for the restaurant's acceptance reads as the live table board
    // reads it at the same moment ("Awaiting acceptance", in the warning colour), not as a table
    // occupied for nothing; once accepted it is occupied.
    void aTableAwaitingAcceptanceReadsAsOnTheBoard()
    {
        PageRig t;
        QJsonObject waiting = tableJson("t5", "5", "Salle", "OCCUPIED");
        // One order in the session and one pending: every order is still waiting, which is what
        // sets this table apart from one that is simply occupied.
        waiting.insert("sessionOrders", 1);
        waiting.insert("pendingOrders", 1);
        t.rig.tables = QJsonArray{tableJson("t1", "1"), waiting};
        TablesPage& page = t.open();
        QTRY_VERIFY(visibleIn(&page, "table-5"));
        auto* card = t.get<TableCard>("table-5");
        // The expected words are taken from the board's own strings and then compared with the
        // English text, so the test fails both when the two screens drift apart and when the
        // wording itself changes.
        const QString onTheBoard = TableBoardStrings("en")(u"tb_new");
        QCOMPARE(onTheBoard, QString("Awaiting acceptance"));
        QCOMPARE(card->accessibleName(), "Table 5 — " + onTheBoard);
        QCOMPARE(TableCard::stateText(card->table(), "en"), onTheBoard);
        auto* state = find<QLabel>(card, "table-state-5");
        QVERIFY(state && state->isVisible());
        // The colour is read from the label's palette and compared with the theme's, not with a
        // fixed value, so a new shade in the theme does not break the test.
        QCOMPARE(state->palette().color(QPalette::WindowText), vm(card).warning);

        // The array holds a copy of the object, so the changed table has to be put into a new
        // array before the refresh can bring it.
        waiting.insert("pendingOrders", 0);
        t.rig.tables = QJsonArray{tableJson("t1", "1"), waiting};
        launchTask(t.controller.refresh(), QStringLiteral("[test]"));
        QTRY_COMPARE(t.get<TableCard>("table-5")->accessibleName(), QString("Table 5 — Occupied"));
    }

    void notifySwitchSavesOnlyItsFieldOverWhatChangedElsewhere()
    {
        PageRig t;
        TablesPage& page = t.open();
        auto* toggle = t.get<QAbstractButton>("tables-notify-ready");
        QTRY_VERIFY(toggle->isVisibleTo(&page));
        QVERIFY(toggle->isChecked());

        // The kitchen settings page changes the mode and the warning time after the switch loaded.
        t.settings.insert("kitchenMode", "PRINT_ONLY");
        t.settings.insert("settings", QJsonObject{{"warnMinutes", 12}, {"lateMinutes", 20}, {"footer", "Shukran"}});
        // The switch turns off and locks at once, before the server has answered. The two checks
        // after it do not wait, so they see it in that state, and the lock keeps a second click
        // from starting another save.
        toggle->click();
        QVERIFY(!toggle->isChecked());
        QVERIFY(!toggle->isEnabled());
        QTRY_COMPARE(t.saved.size(), 1);
        // The body must carry what the server holds now. One built from the values loaded with the
        // page would send KDS, 8, 15 and Merci and undo the other screen's change.
        const QJsonObject body = t.saved.first();
        QCOMPARE(body.value("notifyWaiterReady"), QJsonValue(false));
        QCOMPARE(body.value("kitchenMode"), QJsonValue("PRINT_ONLY"));
        // The settings are read from a nested settings object but saved flat, beside the mode and
        // the switch.
        QCOMPARE(body.value("warnMinutes"), QJsonValue(12));
        QCOMPARE(body.value("lateMinutes"), QJsonValue(20));
        QCOMPARE(body.value("footer"), QJsonValue("Shukran"));
        QTRY_VERIFY(toggle->isEnabled());
        QVERIFY(!visibleIn(&page, "tables-notify-error"));

        // A refused save puts the switch back and says so until the next switch.
        t.rig.server.on("PUT", kSettings, FakeResponse::error(503, "UNAVAILABLE"));
        // The first save left the switch off, so this click shows it on straight away, and the 503
        // then brings it back to off, the last saved value.
        toggle->click();
        QVERIFY(toggle->isChecked());
        QTRY_VERIFY(visibleIn(&page, "tables-notify-error"));
        QVERIFY(!toggle->isChecked());
        QCOMPARE(textIn(&page, "tables-notify-error"), QString("No connection to the server"));
    }

    // An empty sent object means that nothing may reach the server. A filled one is the exact body
    // expected, and a notice beside it means that the server refuses that body.
    void addTableTakesOnlyWhatReadsAsATable_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("seats");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QJsonObject>("sent");
        QTest::addColumn<QString>("notice");
        const QJsonObject none;
        QTest::newRow("trimmed") << "  Bar 1 "
                                 << " 6 "
                                 << " Bar " << QJsonObject{{"label", "Bar 1"}, {"seats", 6}, {"section", "Bar"}} << "";
        // A section of blanks is left out of the body altogether, not sent as an empty text.
        QTest::newRow("no section") << "Patio"
                                    << "4"
                                    << "  " << QJsonObject{{"label", "Patio"}, {"seats", 4}} << "";
        QTest::newRow("label of blanks") << "   "
                                         << "4"
                                         << "" << none << "";
        QTest::newRow("no seats") << "X"
                                  << "0"
                                  << "" << none << "";
        // One above the limit. The last row sends 100 seats and is posted, so 0 and 101 are the
        // nearest refused values on either side.
        QTest::newRow("too many seats") << "X"
                                        << "101"
                                        << "" << none << "";
        QTest::newRow("decimal seats") << "X"
                                       << "2.5"
                                       << "" << none << "";
        QTest::newRow("letters") << "X"
                                 << "four"
                                 << "" << none << "";
        // The rig's board already has a table 2. The label is still posted and the refusal comes
        // from the server, so this row expects both a request and a notice.
        QTest::newRow("label taken") << "2"
                                     << "100"
                                     << "" << QJsonObject{{"label", "2"}, {"seats", 100}}
                                     << "A table with this name exists.";
    }
    void addTableTakesOnlyWhatReadsAsATable()
    {
        QFETCH(QString, label);
        QFETCH(QString, seats);
        QFETCH(QString, section);
        QFETCH(QJsonObject, sent);
        QFETCH(QString, notice);
        PageRig t;
        TablesPage& page = t.open();
        QTRY_VERIFY(visibleIn(&page, "table-1"));
        t.click("tables-add");
        QTRY_VERIFY(openDialog("add-table"));
        QDialog* dialog = openDialog("add-table");
        QCOMPARE(dialog->findChild<QLineEdit*>("add-table-seats")->text(), QString("4"));
        for (const auto& [key, text] : {std::pair{"add-table-label", label}, std::pair{"add-table-seats", seats},
                                        std::pair{"add-table-section", section}}) {
            auto* field = dialog->findChild<QLineEdit*>(key);
            // The seats field opens with 4 and typed keys are added to what is there, so without
            // clearing it " 6 " would become "4 6 ".
            field->clear();
            QTest::keyClicks(field, text);
        }
        QTest::mouseClick(dialog->findChild<QPushButton*>("add-table-save"), Qt::LeftButton);
        // The dialog closes in every row, also when the input is not accepted, so the rows differ
        // only in what is sent and said afterwards.
        QTRY_VERIFY(!openDialog("add-table"));
        if (sent.isEmpty()) {
            QVERIFY(!t.controller.busy());
            // The board's polls go on; a post would be under way until answered.
            QVERIFY(waitUntilIdle(t.rig.client));
            QCOMPARE(t.posts(), 0);
            QCOMPARE(Notice::lastText(), QString());
            return;
        }
        QTRY_COMPARE(t.posts(), 1);
        // The whole object is compared, so an extra key fails as well: " 6 " has to arrive as the
        // number 6, and the section key is absent when none was given.
        QCOMPARE(t.rig.server.requests("POST", kBoardPath).first().object(), sent);
        if (notice.isEmpty()) {
            QTRY_VERIFY(visibleIn(&page, "table-" + sent.value("label").toString()));
            // The selection stays where it was.
            QCOMPARE(t.controller.selectedId(), std::optional<QString>("t1"));
        } else {
            QTRY_COMPARE(Notice::lastText(), notice);
            // A refused label is told in the notice only. The controller's error stays clear, so
            // the grid is not replaced by the error text.
            QCOMPARE(t.controller.error(), TablesError::none);
        }
    }

    void savedPngIsTheCodeUnderASafeName_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("name");
        // A character that cannot stand in a file name becomes one underscore, so the two
        // characters of a line break give two. From a label of dots nothing is left, and the name
        // drops that part with its hyphen.
        QTest::newRow("slash") << "A/1"
                               << "table-A_1-qr.png";
        QTest::newRow("dots") << ".."
                              << "table-qr.png";
        QTest::newRow("colon") << "T:5"
                               << "table-T_5-qr.png";
        QTest::newRow("line break") << "a\r\nb"
                                    << "table-a__b-qr.png";
    }
    void savedPngIsTheCodeUnderASafeName()
    {
        QFETCH(QString, label);
        QFETCH(QString, name);
        // In a test run too: the file dialog's answer queued here is what lets the download run.
        PageRig t;
        t.rig.tables = QJsonArray{tableJson("tx", label)};
        TablesPage& page = t.open();
        QTRY_VERIFY(page.panel()->isVisible());
        const QString path = m_dir->filePath("saved.png");
        // The answer is queued before the click, because the dialog is asked as soon as the
        // download runs.
        FileDialogs::setNextFileName(path);
        QTest::mouseClick(find<QPushButton>(page.panel(), "qr-download"), Qt::LeftButton);
        QTRY_VERIFY(QFile::exists(path));
        // The suggested name is only a proposal: the file itself is written to the path the dialog
        // returned, here saved.png.
        QCOMPARE(FileDialogs::lastRequest()->suggestedName, name);
        const QImage png(path);
        QCOMPARE(png.size(), QSize(720, 720));
        // Reads the code back from the written file, which shows that the image holds the table's
        // link and not its odd label.
        QCOMPARE(readQr(png, false).text, QString("https://menu.test/t/tx"));
        QCOMPARE(Notice::lastText(), QString());

        // A cancelled save dialog is a failed download.
        FileDialogs::setNextCancel();
        QTest::mouseClick(find<QPushButton>(page.panel(), "qr-download"), Qt::LeftButton);
        QTRY_COMPARE(Notice::lastText(), QString("The action failed, please try again."));
    }

    void stickersPrintOneSectionPerShownTable()
    {
        // Takes the variable out of the environment for this test only, so the page prints as it
        // does outside a test run. With it set, the page would just show the notice checked in the
        // next test.
        ScopedEnv desktop("VELMORA_TEST_RUN", std::nullopt);
        // The sticker pages are written to the temporary directory, so they land in this test's
        // own and are removed with it.
        ScopedEnv temp("TMPDIR", QFile::encodeName(m_dir->path()));
        TestRegistry registry;
        // The registry owns the launcher and is declared before the page rig, so the launcher
        // outlives the page that uses it.
        auto* launcher = registry.registerService(std::make_unique<FakeUrlLauncher>());
        PageRig t;
        TablesPage& page = t.open();
        QTRY_VERIFY(visibleIn(&page, "table-T1"));
        // Counts the stickers in the page opened last, so it may be called only once the launcher
        // has recorded a page.
        const auto printed = [&] {
            return fileText(launcher->launched.last().toLocalFile())
                .count(QStringLiteral("<section class=\"sticker\">"));
        };

        t.controller.setSection(QStringLiteral("Terrasse"));
        t.click("tables-print-all");
        QTRY_COMPARE(launcher->launched.size(), 1);
        QCOMPARE(printed(), 1);
        QVERIFY(fileText(launcher->launched.last().toLocalFile()).contains("Table T1"));
        t.controller.setSection(std::nullopt);
        t.click("tables-print-all");
        QTRY_COMPARE(launcher->launched.size(), 2);
        QCOMPARE(printed(), 3);
        // The panel's button prints the selected table alone, even with the whole board shown: one
        // sticker, where print-all has just made three.
        QTest::mouseClick(find<QPushButton>(page.panel(), "qr-print"), Qt::LeftButton);
        QTRY_COMPARE(launcher->launched.size(), 3);
        QCOMPARE(printed(), 1);
        QCOMPARE(Notice::lastText(), QString());

        // The page the browser could not open.
        launcher->accepts = false;
        t.click("tables-print-all");
        QTRY_COMPARE(Notice::lastText(), QString("The browser blocked the print window; allow pop-ups."));

        // A link no QR code can hold: the failure, and nothing printed.
        Notice::resetTestHooks();
        QJsonObject huge = tableJson("t1", "1");
        // The largest QR code holds 2953 bytes, and this link has 8020 characters, so no version
        // or correction level can take it.
        huge.insert("qrUrl", "https://menu.test/t/" + QString(8000, 'x'));
        t.rig.tables.replace(0, huge);
        launchTask(t.controller.refresh(), QStringLiteral("[test]"));
        // Waits until the selected table carries the long link. A click before that would print
        // the old, short one.
        QTRY_VERIFY(t.controller.selected()->qrUrl.size() > 8000);
        // Counted just before the click, so the check does not depend on whether the refused page
        // above was recorded.
        const qsizetype launched = launcher->launched.size();
        QTest::mouseClick(find<QPushButton>(page.panel(), "qr-print"), Qt::LeftButton);
        QTRY_COMPARE(Notice::lastText(), QString("The action failed, please try again."));
        QCOMPARE(launcher->launched.size(), launched);
    }

    void testRunOnlySaysPrintingAndDownloadAreElsewhere()
    {
        // No dialog answer is queued and the environment is left as it is, so both actions stop at
        // the notice.
        PageRig t{QStringLiteral("fr")};
        TablesPage& page = t.open();
        QTRY_VERIFY(page.panel()->isVisible());
        const QString elsewhere = QString::fromUtf8(
            "L’impression et le téléchargement sont disponibles sur la version web uniquement pour l’instant.");
        QTest::mouseClick(find<QPushButton>(page.panel(), "qr-download"), Qt::LeftButton);
        QTRY_COMPARE(Notice::lastText(), elsewhere);
        // Both actions say the same words, so without this reset the second check would pass on
        // the first one's notice.
        Notice::resetTestHooks();
        t.click("tables-print-all");
        QTRY_COMPARE(Notice::lastText(), elsewhere);
        QVERIFY(!FileDialogs::lastRequest());
    }

    // The shared rows give each language and brightness, and the row's tag goes into the picture
    // names so that no run overwrites another's.
    void screens_data() { addScreenRows(); }
    void screens()
    {
        QFETCH(QString, code);
        QFETCH(VmBrightness, brightness);
        PageRig t{code, brightness};
        // The tables cover the card's states side by side: free, occupied with a total, bill
        // requested with a waiter called, and reserved with a time and a party.
        QJsonObject busy = tableJson("t2", "2", "Salle", "OCCUPIED");
        busy.insert("sessionTotalMinor", 184000);
        busy.insert("sessionMinutes", 25);
        QJsonObject bill = tableJson("t4", "4", "Salle", "BILL_REQUESTED");
        bill.insert("sessionTotalMinor", 356000);
        bill.insert("waiterRequested", true);
        QJsonObject reserved = tableJson("t5", "5", "Salle", "RESERVED");
        reserved.insert("reservedAt", "2026-12-15T19:30:00Z");
        reserved.insert("reservedParty", 5);
        t.rig.tables = QJsonArray{tableJson("t1", "1"),
                                  busy,
                                  tableJson("t3", "3"),
                                  bill,
                                  reserved,
                                  tableJson("t6", "T1", "Terrasse"),
                                  tableJson("t7", "T2", "Terrasse")};
        TablesPage& page = t.open();
        QTRY_VERIFY(visibleIn(&page, "tables-notify-ready"));
        // The dash stands while the count loads. Waiting for it to go keeps a half-loaded panel
        // out of the picture.
        QTRY_VERIFY(textIn(page.panel(), "stat-orders") != QString::fromUtf8("—"));
        QCOMPARE(page.layoutDirection(), code == u"ar" ? Qt::RightToLeft : Qt::LeftToRight);
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        // The sticker button has three fifths of the 340-px panel and ends a long text with an
        // ellipsis (French) by design.
        QVERIFY(saveScreen(&page, QStringLiteral("tables_") + tag, {QStringLiteral("qr-print")}));

        page.resize(900, 700);
        QTest::mouseClick(t.get<TableCard>("table-2"), Qt::LeftButton);
        QTRY_VERIFY(page.sheet() && page.sheet()->isVisible());
        QTRY_VERIFY(textIn(page.sheet(), "stat-orders") != QString::fromUtf8("—"));
        QVERIFY(saveScreen(&page, QStringLiteral("tables_narrow_") + tag));
        // The sheet is also saved alone, since in the picture before it shares the frame with the
        // board.
        QVERIFY(saveScreen(page.sheet(), QStringLiteral("tables_sheet_") + tag));
        // Narrow, with the sheet over the board, every text still fits its room.
        QVERIFY2(cutTexts(&page).isEmpty(), qPrintable(cutTexts(&page).join('\n')));
    }
};

// Widgets need a full QApplication, which this macro creates. The moc file is included because the
// class with Q_OBJECT is declared in this source file.
QTEST_MAIN(TablesPageTest)
#include "tables_page_test.moc"
