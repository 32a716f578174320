/*
 * Drives the receipt preview, the receipt settings page and the failed-print strip as real widgets
 * and checks their sizes, texts and shared state. One fixture supplies the orders controller,
 * language, theme and stored settings; pages built on it share the same settings object, so a
 * choice on one shows on the other. Widgets are found by object name, clicked, then compared with
 * the settings, the store or the print queue. Tests that measure or capture pixels first show the
 * widget and wait until it is exposed. The final test saves pictures of each screen by language
 * and brightness.
 */
#include "tests/restaurant/printing/print_queue/fake_printer.h"
#include "tests/restaurant/printing/receipts/receipt_orders.h"
#include "tests/support/board_read_apis.h"
#include "tests/support/memory_preferences.h"
#include "tests/support/platform_rig.h"
#include "tests/support/screens.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/core/text/toolkit_language.h"
#include "velmora_foundation/ui/notice.h"
#include "velmora_foundation/ui/qr_view.h"
#include "velmora_foundation/ui/theme/vm_fonts.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_restaurant/menu/domain/menu_lookup.h"
#include "velmora_restaurant/orders/data/alert_memory.h"
#include "velmora_restaurant/orders/data/orders_api.h"
#include "velmora_restaurant/orders/l10n/order_receipt.h"
#include "velmora_restaurant/orders/state/new_order_tracker.h"
#include "velmora_restaurant/orders/state/orders_controller.h"
#include "velmora_restaurant/orders/ui/receipt_preview_screen.h"
#include "velmora_restaurant/printing/data/receipt_prefs.h"
#include "velmora_restaurant/printing/domain/receipt.h"
#include "velmora_restaurant/printing/domain/ticket_doc.h"
#include "velmora_restaurant/printing/domain/ticket_render.h"
#include "velmora_restaurant/printing/domain/ticket_too_long.h"
#include "velmora_restaurant/printing/state/print_queue.h"
#include "velmora_restaurant/printing/ui/native_printing.h"
#include "velmora_restaurant/printing/ui/paper_text.h"
#include "velmora_restaurant/printing/ui/print_failed_banner.h"
#include "velmora_restaurant/printing/ui/receipt_paper.h"
#include "velmora_restaurant/printing/ui/receipt_settings_page.h"

#include <QAccessible>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QtMath>
#include <QtTest>

#include <algorithm>
#include <memory>

using namespace velmora;
using namespace velmora::test;
using namespace std::chrono_literals;

namespace {

// Satisfies the tracker's need for an alert memory without keeping anything: writes are dropped
// and both questions answer false.
class NoMemory final : public AlertMemory
{
public:
    bool contains(const QString&) const override { return false; }
    bool isMuted(const QString&) const override { return false; }
    void markNotified(const QString&) override {}
    void mute(const QString&) override {}
};

// What the receipt pages stand on: the orders controller of a home (never started) and its
// receipt settings over an in-memory store, the language and the theme.
struct Home
{
    // The order of these members matters: the controller takes the API, the reads and the tracker,
    // and the toolkit language and theme take the locale's address. Each must be built after what
    // it refers to, and is destroyed before it.
    PlatformRig platform{ApiClient::Timing{}};
    NoMemory memory;
    NewOrderTracker tracker{memory};
    OrdersApi api{platform.client};
    test::BoardReadApis reads{platform.client};
    OrdersController orders{api, reads.reads(), QStringLiteral("r-1"), tracker};
    MemoryPreferences store;
    LocaleController locale;
    ToolkitLanguage toolkit{&locale};
    VmThemeContext theme{&locale, [] { return false; }};

    // The locale gets its language in the initializer list, before the toolkit language and theme
    // that watch it are built. No page has to handle a language switch during setup.
    explicit Home(const QString& code, VmBrightness brightness = VmBrightness::light) : locale{code}
    {
        theme.forceBrightness(brightness);
        // The store is empty at this point, so the settings start from their defaults. Later
        // changes are written to the same store, where tests read them back through store.values.
        orders.receiptPrefs().load(store);
    }
    // The settings belong to the controller, so this reference is valid only as long as the Home.
    ReceiptPrefs& prefs() { return orders.receiptPrefs(); }
};

// A machine that can print, with two receipt printers.
class PrintingMachine final : public NativePrinting
{
public:
    bool available() const override { return true; }
    // The settings page names its entries after these printers, which is how screens() finds
    // printer-XP-80C.
    QCoro::Task<PrinterList> printers() override
    {
        co_return PrinterList{{QStringLiteral("XP-80C"), QStringLiteral("EPSON TM-T20")}, QStringLiteral("XP-80C")};
    }
    // Reports success whatever it is given, so no test using this class needs a device.
    QCoro::Task<PrintOutcome> printHtml(QString, std::optional<QString>) override { co_return PrintOutcome::printed; }
};

// Searches the whole subtree by object name and type, and returns null when no such button exists.
QPushButton* button(QWidget* root, const char* key)
{
    return root->findChild<QPushButton*>(QString::fromLatin1(key));
}

// Null here means the paper left that part out, which handoverBlock() relies on to check for an
// absent code.
PaperText* paperText(const QWidget* root, const char* key)
{
    return root->findChild<PaperText*>(QString::fromLatin1(key));
}

// Where a part of the paper lies, in the paper's coordinates.
QRect placeOf(const QWidget* part, const QWidget* paper)
{
    // mapTo() requires paper to be an ancestor of part. Widgets compared with each other must be
    // mapped to the same paper.
    return {part->mapTo(paper, QPoint{0, 0}), part->size()};
}

} // namespace

// Each test creates its own Home, so a width or switch chosen in one cannot reach the next. The
// state shared across tests is the loaded fonts and the last notice, handled by the two slots
// below.
class ReceiptScreensTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before all tests, because text heights, wrapping and saved pictures depend on the
    // fonts in use.
    void initTestCase() { VmFonts::load(QStringLiteral(VELMORA_FONTS_DIR)); }
    // Runs before each test, so a notice left by an earlier one cannot satisfy a later wait.
    void init() { Notice::resetTestHooks(); }

    // Choosing 58 mm on the preview narrows the paper at once and is the settings page's width too.
    void widthChoiceIsSharedByBothPages()
    {
        Home home{"fr"};
        ReceiptPreviewScreen preview{deliveryOrder(), "Dar El Bahdja", &home.orders, &home.prefs(), &home.locale};
        ReceiptSettingsPage settings{&home.prefs(), &home.locale, NativePrinting::platform()};
        auto* paper = preview.findChild<ReceiptPaper*>("receipt-paper");
        QVERIFY(paper);
        // 80 mm at 3.78 pixels per millimetre gives 302.4 pixels. The same factor turns 58 mm into
        // the 219.24 expected after the click.
        QCOMPARE(paper->paperWidth(), 302.4);
        QVERIFY(button(&preview, "receipt-width-80")->isChecked());
        // Taken before the click, because the same paper widget is resized in place and its old
        // width is then gone.
        const int wideStrip = paper->width();
        QCOMPARE(paperText(paper, "receipt-number")->style().size, 52);
        QCOMPARE(paper->findChild<QrView*>("receipt-qr")->width(), 150);

        // The checks below run without returning to the event loop, so the click must update the
        // settings, the store and both pages before it returns.
        button(&preview, "receipt-width-58")->click();
        QCOMPARE(home.prefs().widthMm(), 58);
        QCOMPARE(home.store.values.value(ReceiptPrefs::widthKey).toInt(), 58);
        QVERIFY(qAbs(paper->paperWidth() - 219.24) < 1e-9);
        QVERIFY(paper->width() < wideStrip);
        // The number and the QR code are looked up again after the change, so the test does not
        // depend on the paper keeping the same child widgets.
        QCOMPARE(paperText(paper, "receipt-number")->style().size, 42);
        QCOMPARE(paper->findChild<QrView*>("receipt-qr")->width(), 128);
        QVERIFY(button(&preview, "receipt-width-58")->isChecked());
        QVERIFY(!button(&preview, "receipt-width-80")->isChecked());
        // The settings page was built while 80 mm was in force, so this proves that it follows
        // later changes and does not just read the width on opening.
        QVERIFY(button(&settings, "receipt-default-width-58")->isChecked());

        // The chosen width again changes nothing.
        QSignalSpy changed{&home.prefs(), &ReceiptPrefs::changed};
        button(&settings, "receipt-default-width-58")->click();
        QCOMPARE(changed.count(), 0);
        // A second click on a plain checkable button would uncheck it. The chosen width must stay
        // checked, or the row would show no choice at all.
        QVERIFY(button(&settings, "receipt-default-width-58")->isChecked());
    }

    // The paper shows the receipt's parts as controls of their own, in the screen's sizes: lines
    // 1.3 times the text apart (the number 1.05), the quantity in a 26-pixel column on the start
    // side, the code spaced by 3 pixels, and the QR code an image announced with its payload.
    void paperPartsByKey_data()
    {
        QTest::addColumn<QString>("code");
        QTest::newRow("ar") << "ar";
        QTest::newRow("fr") << "fr";
    }

    void paperPartsByKey()
    {
        QFETCH(QString, code);
        Home home{code};
        Order order = deliveryOrder();
        // The name is made long in both languages so that it has to wrap whichever one the row
        // selects.
        order.lines[1].name = LocalizedText({{"ar", "شاي بالنعناع مع حلويات تقليدية من القصبة العتيقة وكعك العيد"},
                                             {"fr", "Thé à la menthe et pâtisseries traditionnelles de la Casbah"}});
        const ReceiptData data = receipt::buildReceipt(code, order, MenuLookup{}, "Dar El Bahdja");
        ReceiptPaper paper;
        paper.setReceipt(data, code, 80);
        paper.show();
        // Positions, wrapped line counts and the grabbed image below need a finished layout, which
        // the exposed window provides.
        QVERIFY(QTest::qWaitForWindowExposed(&paper));

        PaperText* number = paperText(&paper, "receipt-number");
        QVERIFY(number);
        QCOMPARE(number->text(), QString("#2207"));
        // 52 × 1.05 is 54.6, rounded up to 55 pixels.
        QCOMPARE(number->height(), qCeil(52 * 1.05));
        QCOMPARE(paperText(&paper, "receipt-collect")->text(), data.collectValue);
        PaperText* handoverCode = paperText(&paper, "receipt-code");
        QCOMPARE(handoverCode->text(), QString("KIN V86"));
        QCOMPARE(handoverCode->textFont().letterSpacing(), 3.0);
        QCOMPARE(handoverCode->textFont().letterSpacingType(), QFont::AbsoluteSpacing);
        auto* qr = paper.findChild<QrView*>("receipt-qr");
        QVERIFY(qr);
        QAccessibleInterface* image = QAccessible::queryAccessibleInterface(qr);
        QCOMPARE(image->role(), QAccessible::Graphic);
        // The accessible name must be the exact payload that the picture encodes, so the hand-over
        // data is also available without scanning it.
        QCOMPARE(image->text(QAccessible::Name), *data.qrPayload);

        // The long name wraps in its column, its lines 12 × 1.3 pixels apart.
        const QList<PaperText*> texts = paper.findChildren<PaperText*>();
        const auto name = std::find_if(texts.begin(), texts.end(),
                                       [&](PaperText* text) { return text->text() == data.lines[1].name; });
        QVERIFY(name != texts.end());
        QVERIFY((*name)->lineCount() >= 2);
        // For two lines this is 2 × 12 × 1.3 = 31.2, rounded up to 32. Rounding happens once for
        // the block, not per line, so the line count must be multiplied in first.
        QCOMPARE((*name)->height(), qCeil((*name)->lineCount() * 12 * 1.3));
        // The quantity stands at the paper's start edge, in its own column.
        const auto quantity =
            std::find_if(texts.begin(), texts.end(), [](PaperText* text) { return text->text().contains(u'×'); });
        QVERIFY(quantity != texts.end());
        const QRect quantityPlace = placeOf(*quantity, &paper);
        const QRect numberPlace = placeOf(number, &paper);
        QCOMPARE(quantityPlace.width(), 26);
        // Arabic mirrors the paper, so its start edge is on the right. The receipt number serves
        // as the reference because it reaches both edges of the content.
        if (code == u"ar")
            QCOMPARE(quantityPlace.right(), numberPlace.right());
        else
            QCOMPARE(quantityPlace.left(), numberPlace.left());
        QVERIFY(!placeOf(*name, &paper).intersects(quantityPlace));
        // And so does its ink.
        const QImage ink = paper.grab(quantityPlace).toImage();
        // The range starts out empty, with first past the right end and last at -1. Any dark pixel
        // pulls both inside, so last staying negative means that nothing was drawn.
        int first = ink.width();
        int last = -1;
        for (int y = 0; y < ink.height(); ++y) {
            for (int x = 0; x < ink.width(); ++x) {
                // Grey values run from 0 for black to 255 for white, so the faint edges of
                // smoothed letters do not count as ink.
                if (qGray(ink.pixel(x, y)) < 128) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
            }
        }
        QVERIFY(last >= 0);
        // The widget's place alone would not reveal text aligned to the wrong side inside it. In
        // an image 26 pixels wide, Arabic ink must reach column 23 or beyond, and French ink must
        // begin by column 2.
        if (code == u"ar")
            QVERIFY2(last >= ink.width() - 3, qPrintable(QString::number(last)));
        else
            QVERIFY2(first <= 2, qPrintable(QString::number(first)));
    }

    // A pickup order, or a delivery without the hand-over data, has no QR block; a hand-over text no
    // QR code can hold keeps the code and leaves the picture out.
    void handoverBlock_data()
    {
        QTest::addColumn<Order>("order");
        QTest::addColumn<bool>("picture");
        QTest::addColumn<bool>("handoverCode");
        Order pickup = deliveryOrder();
        // The order keeps its hand-over code and payload, so the row shows that the order type
        // alone removes the block.
        pickup.type = OrderType::pickup;
        pickup.typeCode = QStringLiteral("PICKUP");
        Order noCode = deliveryOrder();
        noCode.handoverCode.reset();
        Order unreadable = deliveryOrder();
        // The largest QR code holds 2,953 bytes, and lower-case letters take one byte each, so
        // 8,000 of them cannot fit.
        unreadable.handoverQr = QString(8000, u'x');
        QTest::newRow("delivery") << deliveryOrder() << true << true;
        QTest::newRow("pickup") << pickup << false << false;
        QTest::newRow("delivery without a code") << noCode << false << false;
        QTest::newRow("too long for a QR code") << unreadable << false << true;
    }

    void handoverBlock()
    {
        QFETCH(Order, order);
        QFETCH(bool, picture);
        QFETCH(bool, handoverCode);
        Home home{"fr"};
        ReceiptPreviewScreen preview{order, "Dar", &home.orders, &home.prefs(), &home.locale};
        // Finding the number first proves that a receipt was built, so a null result below means
        // the part was left out and not that the paper is empty.
        QVERIFY(paperText(&preview, "receipt-number"));
        QCOMPARE(preview.findChild<QrView*>("receipt-qr") != nullptr, picture);
        QCOMPARE(paperText(&preview, "receipt-code") != nullptr, handoverCode);
    }

    // A receipt longer than the printer takes still shows whole on screen, and the page scrolls to
    // its end.
    void aReceiptLongerThanPaperStillShows()
    {
        Home home{"fr"};
        Order order = deliveryOrder();
        // This is a copy, not a reference, because the list it comes from is cleared on the next
        // line.
        const OrderLine tea = order.lines[1];
        order.lines.clear();
        for (int i = 0; i < 600; ++i)
            order.lines.append(tea);
        const ReceiptData data = receipt::buildReceipt(u"fr", order, MenuLookup{}, "Dar");
        const std::optional<TicketDoc> doc = parseTicketHtml(receipt::receiptHtml(data, u"fr", 80));
        QVERIFY(doc);
        // The document parses, so its length is what the renderer refuses. That makes the preview
        // below a case where the printer's path fails and the screen's must not.
        QVERIFY_THROWS_EXCEPTION(TicketTooLong, TicketRender::renderTicketImage(*doc, std::nullopt));

        ReceiptPreviewScreen preview{order, "Dar", &home.orders, &home.prefs(), &home.locale};
        preview.resize(760, 900);
        preview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        auto* paper = preview.findChild<ReceiptPaper*>("receipt-paper");
        // Converts the renderer's limit from millimetres to screen pixels, proving that the strip
        // on screen really exceeds it.
        QVERIFY(paper->height() > TicketRender::maxLengthMm * ReceiptPaper::pxPerMm);
        const QList<PaperText*> texts = paper->findChildren<PaperText*>();
        QCOMPARE(std::count_if(texts.begin(), texts.end(), [](PaperText* text) { return text->text() == "Zlabia"; }),
                 600);
        // The brand line ends the strip.
        const auto brand =
            std::find_if(texts.begin(), texts.end(), [](PaperText* text) { return text->text() == "Velmora"; });
        // The last line must end inside the strip, which rules out a paper whose height was cut
        // short while its children ran on.
        QVERIFY(placeOf(*brand, paper).bottom() < paper->height());
        QScrollBar* scroll = preview.findChild<QScrollArea*>()->verticalScrollBar();
        // The viewport is no taller than the 900-pixel window, so reaching the end takes a scroll
        // range greater than the paper's height less 900.
        QVERIFY(scroll->maximum() > paper->height() - 900);
        QVERIFY(!paper->grab().isNull());
    }

    void storedWidthIsSelectedOnOpening()
    {
        Home home{"ar"};
        // The width is set before the page exists, so the page must read the current value while
        // it is being built; no change signal will tell it.
        home.prefs().setWidth(58);
        ReceiptSettingsPage settings{&home.prefs(), &home.locale, NativePrinting::platform()};
        QVERIFY(button(&settings, "receipt-default-width-58")->isChecked());
        QCOMPARE(settings.windowTitle(), QString("إعدادات الوصل"));
    }

    // In a test run the settings page holds the switch and the width row only, and the preview's
    // print button only tells that printing is not available here.
    void testRunPrintsNothing()
    {
        Home home{"en"};
        ReceiptSettingsPage settings{&home.prefs(), &home.locale, NativePrinting::platform()};
        auto* autoPrint = settings.findChild<QCheckBox*>("receipt-auto-print");
        // The switch starts off because the store was empty when the settings were loaded.
        QVERIFY(autoPrint && !autoPrint->isChecked());
        autoPrint->click();
        QVERIFY(home.prefs().autoPrint());
        QCOMPARE(home.store.values.value(ReceiptPrefs::autoPrintKey).toBool(), true);
        QVERIFY(!settings.findChild<QWidget*>("windows-printer-card"));
        PrintingMachine machine;
        // The same settings with a machine that can print bring the printer card up, so its
        // absence above comes from the platform's answer and not from the settings.
        ReceiptSettingsPage withPrinters{&home.prefs(), &home.locale, machine};
        QVERIFY(withPrinters.findChild<QWidget*>("windows-printer-card"));

        ReceiptPreviewScreen preview{deliveryOrder(), "Dar", &home.orders, &home.prefs(), &home.locale};
        preview.show();
        QCOMPARE(preview.findChild<QLabel*>("receipt-hint")->text(),
                 QString("Hand the receipt with the order to the driver who asks for this number. Do not read out "
                         "or type the code."));
        button(&preview, "receipt-print")->click();
        // Polled because the notice may appear only after control returns to the event loop.
        QTRY_COMPARE(Notice::lastText(),
                     QString("Printing and download are available in the web version only for now."));
        // Clearing the last text makes the second wait meaningful: without it, the first notice
        // would satisfy the check even if the second click did nothing.
        Notice::resetTestHooks();
        button(&preview, "receipt-print")->click();
        QTRY_VERIFY(!Notice::lastText().isEmpty());
    }

    // The failed-print strip: nothing while nothing failed, shown with the first failed job,
    // gone again after dismiss or retry.
    void bannerFollowsFailedJobs()
    {
        Home home{"en"};
        FakePrinter printer;
        // Results are used up in order: A fails, B fails, and the retry of B finds none left and
        // succeeds.
        printer.results = {false, false};
        // The queue is declared before the page, so the page and the banner inside it are
        // destroyed first and the banner never outlives the queue it points to.
        PrintQueue queue{printer.printer(), printer.pause()};
        QWidget page;
        auto* column = new QVBoxLayout{&page};
        auto* banner = new PrintFailedBanner{&queue, &home.locale};
        column->addWidget(banner);
        column->addWidget(new QLabel{"counter"}, 1);
        page.resize(640, 300);
        page.show();
        // The page is already shown, so the banner is hidden by its own choice and not by a hidden
        // parent.
        QVERIFY(!banner->isVisible());

        queue.add(PrintJob{"A", 1});
        QTRY_VERIFY(banner->isVisible());
        QCOMPARE(banner->findChild<QLabel*>()->text(),
                 QString("The printer did not print: check that it is on and connected."));
        QCOMPARE(button(banner, "print-retry")->text(), QString("Retry"));
        button(banner, "print-dismiss")->click();
        QVERIFY(!banner->isVisible());
        // Dismissing empties the queue's list of failed jobs as well as hiding the strip, so the
        // next failure starts afresh.
        QVERIFY(queue.failed().isEmpty());

        queue.add(PrintJob{"B", 1});
        QTRY_VERIFY(banner->isVisible());
        button(banner, "print-retry")->click();
        // The strip goes as soon as retry is pressed, before the new attempt has finished. Waiting
        // for the queue to stop shows later that it does not come back.
        QVERIFY(!banner->isVisible());
        QTRY_VERIFY(!queue.running());
        // The dismissed job A is not printed again; only B appears twice. The filter drops log
        // entries that do not contain "print".
        QCOMPARE(printer.log.filter("print"), (QStringList{"print A", "print B", "print B"}));
        QVERIFY(!banner->isVisible());
    }

    void screens_data() { addScreenRows(); }

    // The assertions cover that each picture is saved and that its state was reached; how it looks
    // is left to whoever views the files. The suffix carries language and brightness, so rows do
    // not overwrite one another.
    void screens()
    {
        QFETCH(QString, code);
        QFETCH(VmBrightness, brightness);
        Home home{code, brightness};
        const QString suffix = code + (brightness == VmBrightness::dark ? "-dark" : "-light");

        ReceiptPreviewScreen preview{deliveryOrder(), "Dar El Bahdja", &home.orders, &home.prefs(), &home.locale};
        preview.resize(760, 1400);
        preview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        QVERIFY(saveScreen(&preview, "receipt-preview-80-" + suffix));
        home.prefs().setWidth(58);
        // The preview is already on screen, so pending layout and paint events must run before the
        // narrow version is saved.
        QApplication::processEvents();
        QVERIFY(saveScreen(&preview, "receipt-preview-58-" + suffix));

        PrintingMachine machine;
        ReceiptSettingsPage settings{&home.prefs(), &home.locale, machine};
        settings.resize(760, 760);
        settings.show();
        QVERIFY(QTest::qWaitForWindowExposed(&settings));
        // The printer list comes from a coroutine, so the page may be exposed before its entries
        // exist. Without this wait the picture could lack them.
        QTRY_VERIFY(settings.findChild<QWidget*>("printer-XP-80C"));
        QVERIFY(saveScreen(&settings, "receipt-settings-" + suffix));

        FakePrinter printer;
        printer.results = {false};
        PrintQueue queue{printer.printer(), printer.pause()};
        QWidget page;
        auto* column = new QVBoxLayout{&page};
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(new PrintFailedBanner{&queue, &home.locale});
        column->addStretch(1);
        page.resize(640, 120);
        page.show();
        queue.add(PrintJob{"A", 1});
        // Printing fails asynchronously, so the picture must wait until the failed job is listed,
        // or it would show an empty page.
        QTRY_VERIFY(!queue.failed().isEmpty());
        QVERIFY(saveScreen(&page, "print-failed-banner-" + suffix));
    }
};

// Widgets, fonts and grabbed images need a full QApplication, which this macro creates.
QTEST_MAIN(ReceiptScreensTest)
#include "receipt_screens_test.moc"
