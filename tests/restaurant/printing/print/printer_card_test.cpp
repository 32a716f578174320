/*
 * Drives the printer card by mouse clicks, with a fake in place of the machine's printing and with
 * settings held in memory. Rig puts the card on a page together with all it depends on, and its
 * helpers read the visible choices and click them. A print in the fake stays suspended until the
 * test opens its gate, so a test can look at the busy card and then decide the outcome. The list
 * of printers arrives through the event loop, so a test waits for a choice to appear before it
 * clicks it.
 */
#include "tests/support/async_test.h"
#include "tests/support/memory_preferences.h"
#include "tests/support/screens.h"
#include "tests/support/text_table_check.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/core/text/toolkit_language.h"
#include "velmora_foundation/ui/notice.h"
#include "velmora_foundation/ui/theme/vm_fonts.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_restaurant/printing/data/receipt_prefs.h"
#include "velmora_restaurant/printing/domain/print_outcome.h"
#include "velmora_restaurant/printing/domain/ticket_doc.h"
#include "velmora_restaurant/printing/l10n/printer_texts.h"
#include "velmora_restaurant/printing/ui/native_printing.h"
#include "velmora_restaurant/printing/ui/receipt_settings_page.h"
#include "velmora_restaurant/printing/ui/windows_printer_card.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

#include <qcoro/qcorosignal.h>

using namespace velmora;
using namespace velmora::test;

// Lets the outcome travel as a column of test data. The macro has to stand at global scope,
// outside the namespaces.
Q_DECLARE_METATYPE(velmora::PrintOutcome)

namespace {

// Lets a test decide when a print ends and how.
class Gate : public QObject
{
    Q_OBJECT
public:
    // Resumes the print that is waiting for `opened`. The signal is not kept, so opening the gate
    // before a print waits has no effect; tests first wait until the print has been recorded or
    // the card is busy.
    void open(velmora::PrintOutcome outcome) { Q_EMIT opened(outcome); }
Q_SIGNALS:
    void opened(velmora::PrintOutcome outcome);
};

// The machine's printing with printers of the test's choosing.
class FakePrinting final : public NativePrinting
{
public:
    // printers() returns a copy of what stands here at the time of the call, so a test can change
    // it between two listings.
    PrinterList list;
    Gate gate;
    QStringList printedHtml;
    // Runs parallel to printedHtml: the entry at an index is the printer given for the document at
    // that index, nullopt when none was named.
    QList<std::optional<QString>> printedOn;
    int listings = 0;
    bool native = true;

    bool available() const override { return native; }

    QCoro::Task<PrinterList> printers() override
    {
        ++listings;
        co_return list;
    }

    QCoro::Task<PrintOutcome> printHtml(QString html, std::optional<QString> printer) override
    {
        // The request is recorded before the coroutine suspends, so a test can inspect it while
        // the print is still running.
        printedHtml << html;
        printedOn << printer;
        // Waits for one emission of the signal; its single argument becomes the result of the
        // print.
        auto opened = qCoro(&gate, &Gate::opened);
        co_return co_await std::move(opened);
    }
};

// The order of the members matters. They are built from the top, so the locale exists before the
// members that take its address, and the store before the settings. They are destroyed from the
// bottom, so the page, which owns the card through its layout, goes before the settings and the
// printing that the card was given.
struct Rig
{
    LocaleController locale;
    ToolkitLanguage toolkit{&locale};
    VmThemeContext theme{&locale, [] { return false; }};
    MemoryPreferences store;
    ReceiptPrefs prefs{&store};
    FakePrinting printing;
    QWidget page;
    WindowsPrinterCard* card;

    explicit Rig(const QString& code, VmBrightness brightness = VmBrightness::light, PrinterList printers = {},
                 std::optional<QString> stored = std::nullopt)
        : locale{code}
    {
        theme.forceBrightness(brightness);
        // The list and the stored name are set before the card is built, so that its first listing
        // already sees them.
        printing.list = std::move(printers);
        if (stored)
            prefs.setPrinter(*stored);
        page.setAutoFillBackground(true);
        auto* layout = new QVBoxLayout(&page);
        card = new WindowsPrinterCard(prefs, printing, &locale);
        layout->addWidget(card);
        layout->addStretch(1);
        page.resize(420, 560);
        // isVisible() is true only for widgets on a shown page, and the helpers below count
        // visible choices only.
        page.show();
    }

    // The choices in order: key, text, checked.
    QStringList choices() const
    {
        QStringList result;
        for (QRadioButton* choice : card->findChildren<QRadioButton*>()) {
            if (choice->isVisible())
                result << QStringLiteral("%1|%2|%3").arg(choice->objectName(), choice->text()).arg(choice->isChecked());
        }
        return result;
    }

    // Finds a visible choice by its key, "printer-" and the printer's name or one of the words ask
    // and missing. Gives nullptr when there is none, which the tests also use to show that a
    // choice has gone.
    QRadioButton* choice(const QString& key) const
    {
        for (QRadioButton* button : card->findChildren<QRadioButton*>(key)) {
            if (button->isVisible())
                return button;
        }
        return nullptr;
    }
    // A choice once laid out, so that a click lands on it.
    QRadioButton* shownChoice(const QString& key) const
    {
        QRadioButton* button = choice(key);
        return button && button->width() > 0 && button->height() > 0 ? button : nullptr;
    }
    // A radio button answers clicks on its circle and text only: click the circle, on the start side.
    void pick(const QString& key)
    {
        // QVERIFY leaves only this helper when it fails: the failure is recorded, but the calling
        // test goes on. The tests therefore wait for shownChoice() before they call pick().
        QRadioButton* button = shownChoice(key);
        QVERIFY(button);
        // The circle is at the left edge, or at the right one in a right-to-left language: with a
        // button 200 wide the click goes to x 8 or to x 192.
        const int x = button->isRightToLeft() ? button->width() - 8 : 8;
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(x, button->height() / 2));
    }

    QPushButton* testButton() const { return card->findChild<QPushButton*>("printer-test"); }
};

// The second value names the default printer, B, which the card marks in its label.
const PrinterList kTwoPrinters{{QStringLiteral("A"), QStringLiteral("B")}, QStringLiteral("B")};

// Wraps the name in the Unicode marks for a left-to-right isolate, as the card does, so that a
// Latin name keeps its order inside Arabic text. Comparisons without these two invisible
// characters would fail.
QString isolated(const QString& text)
{
    return QChar(0x2066) + text + QChar(0x2069);
}

} // namespace

class PrinterCardTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { VmFonts::load(QStringLiteral(VELMORA_FONTS_DIR)); }

    void textTableIsComplete() { test::verifyTextTable(PrinterTexts::table()); }
    // Runs before each test and each data row, so that a notice left by an earlier one cannot
    // satisfy a check of lastText().
    void init() { Notice::resetTestHooks(); }

    void choices_data()
    {
        QTest::addColumn<PrinterList>("printers");
        QTest::addColumn<std::optional<QString>>("stored");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<bool>("noneShown");

        // The place left open takes the checked state, 1 or 0.
        const QString ask = QStringLiteral("printer-ask|Ask me every time (Windows print window)|%1");
        // The default printer is only labelled as such: with nothing stored, asking each time is
        // the checked choice.
        QTest::newRow("two printers, none stored") << kTwoPrinters << std::optional<QString>()
                                                   << QStringList{ask.arg(1), "printer-A|" + isolated("A") + "|0",
                                                                  "printer-B|" + isolated("B") + " (default)|0"}
                                                   << false;
        QTest::newRow("stored printer installed") << kTwoPrinters << std::optional<QString>("A")
                                                  << QStringList{ask.arg(0), "printer-A|" + isolated("A") + "|1",
                                                                 "printer-B|" + isolated("B") + " (default)|0"}
                                                  << false;
        // A stored name that is not in the list is kept: it appears as an additional, checked
        // choice at the end, so the user sees what is stored.
        QTest::newRow("stored printer removed")
            << kTwoPrinters << std::optional<QString>("X")
            << QStringList{ask.arg(0), "printer-A|" + isolated("A") + "|0",
                           "printer-B|" + isolated("B") + " (default)|0",
                           "printer-missing|The chosen printer is not found now: " + isolated("X") + "|1"}
            << false;
        QTest::newRow("no printer installed")
            << PrinterList{} << std::optional<QString>() << QStringList{ask.arg(1)} << true;
    }

    void choices()
    {
        QFETCH(PrinterList, printers);
        QFETCH(std::optional<QString>, stored);
        QFETCH(QStringList, expected);
        QFETCH(bool, noneShown);

        Rig rig{QStringLiteral("en"), VmBrightness::light, printers, stored};
        QTRY_COMPARE(rig.choices(), expected);
        QCOMPARE(rig.card->findChild<QLabel*>("printer-none")->isVisible(), noneShown);
        // Building and showing the card asks for the list exactly once.
        QCOMPARE(rig.printing.listings, 1);
    }

    void pickingAChoiceStoresIt()
    {
        Rig rig{QStringLiteral("fr"), VmBrightness::light, kTwoPrinters, QStringLiteral("X")};
        QTRY_VERIFY(rig.shownChoice("printer-A"));
        rig.pick("printer-A");
        // Checked without waiting: the click stores the choice at once, while the card's own
        // redrawing is awaited below.
        QCOMPARE(rig.store.values.value("receipt_printer"), QVariant("A"));
        // The card follows the settings: the missing printer is gone.
        QTRY_VERIFY(!rig.choice("printer-missing"));
        // The button is looked up anew at each poll and tested for null first, so the check holds
        // even if the card replaces its buttons meanwhile.
        QTRY_VERIFY(rig.choice("printer-A") && rig.choice("printer-A")->isChecked());

        QTRY_VERIFY(rig.shownChoice("printer-ask"));
        rig.pick("printer-ask");
        QVERIFY(!rig.prefs.printer());
        QVERIFY(!rig.store.values.contains("receipt_printer"));
        QTRY_VERIFY(rig.choice("printer-ask") && rig.choice("printer-ask")->isChecked());
    }

    void refreshReadsTheListAgain()
    {
        Rig rig{QStringLiteral("ar")};
        // The first, empty listing has to be over before the list is changed; otherwise it could
        // already deliver the two printers and the refresh button would prove nothing.
        QTRY_COMPARE(rig.printing.listings, 1);
        QVERIFY(rig.card->findChild<QLabel*>("printer-none")->isVisible());
        rig.printing.list = kTwoPrinters;
        QTest::mouseClick(rig.card->findChild<QToolButton*>("printer-refresh"), Qt::LeftButton);
        QTRY_VERIFY(rig.choice("printer-B"));
        QCOMPARE(rig.choice("printer-B")->text(), isolated("B") + " (الافتراضية)");
        QVERIFY(!rig.card->findChild<QLabel*>("printer-none")->isVisible());
    }

    // The test receipt goes to the stored printer at the stored width; the button waits for the
    // print, and the outcome shows at the bottom of the window.
    void testPrint_data()
    {
        QTest::addColumn<PrintOutcome>("outcome");
        QTest::addColumn<QString>("notice");
        QTest::newRow("printed") << PrintOutcome::printed << "La page de test a été envoyée à l’imprimante.";
        QTest::newRow("window closed") << PrintOutcome::cancelled
                                       << "Impression annulée : rien n’a été envoyé à l’imprimante.";
        QTest::newRow("failed")
            << PrintOutcome::failed
            << "Impression impossible. Vérifiez que l’imprimante est branchée, allumée et contient du papier.";
        QTest::newRow("too long") << PrintOutcome::tooLong << "Le ticket est trop long pour être imprimé.";
    }

    void testPrint()
    {
        QFETCH(PrintOutcome, outcome);
        QFETCH(QString, notice);
        Rig rig{QStringLiteral("fr"), VmBrightness::light, kTwoPrinters, QStringLiteral("B")};
        // 58 differs from the default of 80, so the width checked below can only come from the
        // settings.
        rig.prefs.setWidth(58);
        QTRY_VERIFY(rig.choice("printer-B"));

        QTest::mouseClick(rig.testButton(), Qt::LeftButton);
        QTRY_COMPARE(rig.printing.printedHtml.size(), 1);
        QVERIFY(rig.card->isBusy());
        QVERIFY(!rig.testButton()->isEnabled());
        // A second click during the print must not start another one: the number of recorded
        // documents stays at 1.
        QTest::mouseClick(rig.testButton(), Qt::LeftButton);
        QCOMPARE(rig.printing.printedHtml.size(), 1);

        const QString html = rig.printing.printedHtml.first();
        QCOMPARE(rig.printing.printedOn.first(), std::optional<QString>("B"));
        // Reading the document back shows that it is a ticket the print path can parse, and gives
        // its width and direction.
        const std::optional<TicketDoc> doc = parseTicketHtml(html);
        QVERIFY(doc);
        QCOMPARE(doc->widthMm, 58);
        QVERIFY(!doc->rtl);
        for (const char* text : {"Test de l’imprimante", "Article de test", "Ééè àç — ABC 123", "100 DA", "KIN V86",
                                 "Paiement en espèces", "Code de retrait"})
            QVERIFY2(html.contains(QString::fromUtf8(text)), text);

        // Only now does the print end; until then the card had to stay busy.
        rig.printing.gate.open(outcome);
        QTRY_VERIFY(!rig.card->isBusy());
        QVERIFY(rig.testButton()->isEnabled());
        QCOMPARE(Notice::lastText(), notice);
    }

    // Asked each time with no printer installed: the test says no printer is installed, and
    // prints nothing.
    void testPrintWithoutAnyPrinter()
    {
        Rig rig{QStringLiteral("fr")};
        QTRY_VERIFY(rig.card->findChild<QLabel*>("printer-none")->isVisible());
        QTest::mouseClick(rig.testButton(), Qt::LeftButton);
        // Checked directly after the click: the refusal comes at once, without a listing or a
        // print to wait for.
        QCOMPARE(Notice::lastText(), PrinterTexts::none.pick(u"fr"));
        QVERIFY(rig.printing.printedHtml.isEmpty());
        QVERIFY(!rig.card->isBusy());
    }

    void testReceiptFollowsTheLanguage_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<std::optional<QString>>("printer");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("typeDetail");
        QTest::newRow("ar, ask") << "ar" << std::optional<QString>() << "100 دج"
                                 << "اسألني كل مرة (تظهر نافذة الطباعة)";
        // With a stored printer the detail line carries its name; in the other rows it carries the
        // ask-each-time text in the receipt's language.
        QTest::newRow("fr, printer") << "fr" << std::optional<QString>("EPSON TM-T20") << "100 DA"
                                     << "EPSON TM-T20";
        QTest::newRow("en, ask") << "en" << std::optional<QString>() << "100 DA"
                                 << "Ask me every time (Windows print window)";
    }

    void testReceiptFollowsTheLanguage()
    {
        QFETCH(QString, lang);
        QFETCH(std::optional<QString>, printer);
        QFETCH(QString, amount);
        QFETCH(QString, typeDetail);
        // The time is passed in rather than read from the clock, which keeps the result the same
        // at each run. No card is needed, as the function is static.
        const ReceiptData data = WindowsPrinterCard::testReceipt(lang, printer, "09:05");
        QCOMPARE(data.typeDetail, typeDetail);
        QCOMPARE(data.lines.first().price, amount);
        QCOMPARE(data.totals.first().value, amount);
        QCOMPARE(data.collectValue, amount);
        QCOMPARE(data.number, QStringLiteral("0"));
        QCOMPARE(data.time, QStringLiteral("09:05"));
        QCOMPARE(data.qrPayload, std::optional<QString>("VELMORA-TEST"));
    }

    // The receipt settings hold the card only where the machine prints natively.
    void settingsPageHoldsTheCard()
    {
        // `native` is set before the page is built, because the page is checked for the card
        // directly after its construction.
        for (bool native : {true, false}) {
            LocaleController locale{QStringLiteral("fr")};
            ReceiptPrefs prefs;
            FakePrinting printing;
            printing.native = native;
            ReceiptSettingsPage page{&prefs, &locale, printing};
            QCOMPARE(page.findChild<WindowsPrinterCard*>(WindowsPrinterCard::testKey) != nullptr, native);
        }
    }

    void screens_data() { addScreenRows(); }

    void screens()
    {
        QFETCH(QString, code);
        QFETCH(VmBrightness, brightness);
        // A stored name outside the list puts the choice for a missing printer into the saved
        // pictures as well.
        Rig rig{code, brightness, kTwoPrinters, QStringLiteral("Caisse-Ancienne")};
        QTRY_VERIFY(rig.choice("printer-missing"));
        QVERIFY(saveScreen(
            &rig.page,
            QStringLiteral("printer-card-%1-%2").arg(code, brightness == VmBrightness::dark ? "dark" : "light")));
        QTest::mouseClick(rig.testButton(), Qt::LeftButton);
        QTRY_VERIFY(rig.card->isBusy());
        // Let the layout settle after the button changed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QVERIFY(saveScreen(
            &rig.page,
            QStringLiteral("printer-card-busy-%1-%2").arg(code, brightness == VmBrightness::dark ? "dark" : "light")));
        // Ends the suspended print, so that no print is left waiting when the rig is destroyed at
        // the end of the row.
        rig.printing.gate.open(PrintOutcome::printed);
        QTRY_VERIFY(!rig.card->isBusy());
    }
};

QTEST_MAIN(PrinterCardTest)
#include "printer_card_test.moc"
