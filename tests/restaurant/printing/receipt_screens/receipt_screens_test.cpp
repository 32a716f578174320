#include "tests/restaurant/printing/print_queue/fake_printer.h"
#include "tests/restaurant/printing/receipts/receipt_orders.h"
#include "tests/support/board_read_apis.h"
#include "tests/support/memory_preferences.h"
#include "tests/support/platform_rig.h"
#include "tests/support/screens.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/core/text/toolkit_language.h"
#include "velmora_foundation/ui/notice.h"
#include "velmora_foundation/ui/theme/vm_fonts.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_restaurant/orders/data/alert_memory.h"
#include "velmora_restaurant/orders/data/orders_api.h"
#include "velmora_restaurant/orders/state/new_order_tracker.h"
#include "velmora_restaurant/orders/state/orders_controller.h"
#include "velmora_restaurant/orders/ui/receipt_preview_screen.h"
#include "velmora_restaurant/printing/data/receipt_prefs.h"
#include "velmora_restaurant/printing/state/print_queue.h"
#include "velmora_restaurant/printing/ui/native_printing.h"
#include "velmora_restaurant/printing/ui/print_failed_banner.h"
#include "velmora_restaurant/printing/ui/receipt_paper.h"
#include "velmora_restaurant/printing/ui/receipt_settings_page.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using namespace velmora;
using namespace velmora::test;
using namespace std::chrono_literals;

namespace {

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

    explicit Home(const QString& code, VmBrightness brightness = VmBrightness::light) : locale{code}
    {
        theme.forceBrightness(brightness);
        orders.receiptPrefs().load(store);
    }
    ReceiptPrefs& prefs() { return orders.receiptPrefs(); }
};

// A machine that can print, with two receipt printers.
class PrintingMachine final : public NativePrinting
{
public:
    bool available() const override { return true; }
    QCoro::Task<PrinterList> printers() override
    {
        co_return PrinterList{{QStringLiteral("XP-80C"), QStringLiteral("EPSON TM-T20")}, QStringLiteral("XP-80C")};
    }
    QCoro::Task<PrintOutcome> printHtml(QString, std::optional<QString>) override { co_return PrintOutcome::printed; }
};

QPushButton* button(QWidget* root, const char* key)
{
    return root->findChild<QPushButton*>(QString::fromLatin1(key));
}

} // namespace

class ReceiptScreensTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { VmFonts::load(QStringLiteral(VELMORA_FONTS_DIR)); }
    void init() { Notice::resetTestHooks(); }

    // Choosing 58 mm on the preview narrows the paper at once and is the settings page's width too.
    void widthChoiceIsSharedByBothPages()
    {
        Home home{"fr"};
        ReceiptPreviewScreen preview{deliveryOrder(), "Dar El Bahdja", &home.orders, &home.prefs(), &home.locale};
        ReceiptSettingsPage settings{&home.prefs(), &home.locale, NativePrinting::platform()};
        auto* paper = preview.findChild<ReceiptPaper*>("receipt-paper");
        QVERIFY(paper);
        QCOMPARE(paper->paperWidth(), 302.4);
        QVERIFY(button(&preview, "receipt-width-80")->isChecked());
        const int wideTicket = paper->ticket().width();

        button(&preview, "receipt-width-58")->click();
        QCOMPARE(home.prefs().widthMm(), 58);
        QCOMPARE(home.store.values.value(ReceiptPrefs::widthKey).toInt(), 58);
        QVERIFY(qAbs(paper->paperWidth() - 219.24) < 1e-9);
        QVERIFY(paper->ticket().width() < wideTicket);
        QVERIFY(button(&preview, "receipt-width-58")->isChecked());
        QVERIFY(!button(&preview, "receipt-width-80")->isChecked());
        QVERIFY(button(&settings, "receipt-default-width-58")->isChecked());

        // The chosen width again changes nothing.
        QSignalSpy changed{&home.prefs(), &ReceiptPrefs::changed};
        button(&settings, "receipt-default-width-58")->click();
        QCOMPARE(changed.count(), 0);
        QVERIFY(button(&settings, "receipt-default-width-58")->isChecked());
    }

    // A delivery whose hand-over text no QR code can hold still opens its preview, the receipt
    // drawn without the picture.
    void previewWithoutReadableCode_data()
    {
        QTest::addColumn<QString>("payload");
        QTest::newRow("empty") << QString();
        QTest::newRow("too long for a QR code") << QString(8000, u'x');
    }

    void previewWithoutReadableCode()
    {
        QFETCH(QString, payload);
        Home home{"fr"};
        Order order = deliveryOrder();
        order.handoverQr = payload;
        ReceiptPreviewScreen preview{order, "Dar", &home.orders, &home.prefs(), &home.locale};
        auto* paper = preview.findChild<ReceiptPaper*>("receipt-paper");
        QVERIFY(paper && !paper->ticket().isNull());
        ReceiptPreviewScreen readable{deliveryOrder(), "Dar", &home.orders, &home.prefs(), &home.locale};
        QVERIFY(paper->ticket().height() < readable.findChild<ReceiptPaper*>("receipt-paper")->ticket().height());
    }

    // A receipt beyond what paper takes leaves the preview blank instead of ending the program.
    void previewOfATicketTooLong()
    {
        ReceiptData data;
        data.number = QStringLiteral("4100");
        data.note = QString(600000, u'x');
        ReceiptPaper paper;
        paper.setReceipt(data, QStringLiteral("fr"), 80);
        QVERIFY(paper.ticket().isNull());
    }

    void storedWidthIsSelectedOnOpening()
    {
        Home home{"ar"};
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
        QVERIFY(autoPrint && !autoPrint->isChecked());
        autoPrint->click();
        QVERIFY(home.prefs().autoPrint());
        QCOMPARE(home.store.values.value(ReceiptPrefs::autoPrintKey).toBool(), true);
        QVERIFY(!settings.findChild<QWidget*>("windows-printer-card"));
        PrintingMachine machine;
        ReceiptSettingsPage withPrinters{&home.prefs(), &home.locale, machine};
        QVERIFY(withPrinters.findChild<QWidget*>("windows-printer-card"));

        ReceiptPreviewScreen preview{deliveryOrder(), "Dar", &home.orders, &home.prefs(), &home.locale};
        preview.show();
        QCOMPARE(preview.findChild<QLabel*>("receipt-hint")->text(),
                 QString("Hand the receipt with the order to the driver who asks for this number. Do not read out "
                         "or type the code."));
        button(&preview, "receipt-print")->click();
        QTRY_COMPARE(Notice::lastText(),
                     QString("Printing and download are available in the web version only for now."));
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
        printer.results = {false, false};
        PrintQueue queue{printer.printer(), printer.pause()};
        QWidget page;
        auto* column = new QVBoxLayout{&page};
        auto* banner = new PrintFailedBanner{&queue, &home.locale};
        column->addWidget(banner);
        column->addWidget(new QLabel{"counter"}, 1);
        page.resize(640, 300);
        page.show();
        QVERIFY(!banner->isVisible());

        queue.add(PrintJob{"A", 1});
        QTRY_VERIFY(banner->isVisible());
        QCOMPARE(banner->findChild<QLabel*>()->text(),
                 QString("The printer did not print: check that it is on and connected."));
        QCOMPARE(button(banner, "print-retry")->text(), QString("Retry"));
        button(banner, "print-dismiss")->click();
        QVERIFY(!banner->isVisible());
        QVERIFY(queue.failed().isEmpty());

        queue.add(PrintJob{"B", 1});
        QTRY_VERIFY(banner->isVisible());
        button(banner, "print-retry")->click();
        QVERIFY(!banner->isVisible());
        QTRY_VERIFY(!queue.running());
        QCOMPARE(printer.log.filter("print"), (QStringList{"print A", "print B", "print B"}));
        QVERIFY(!banner->isVisible());
    }

    void screens_data() { addScreenRows(); }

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
        QApplication::processEvents();
        QVERIFY(saveScreen(&preview, "receipt-preview-58-" + suffix));

        PrintingMachine machine;
        ReceiptSettingsPage settings{&home.prefs(), &home.locale, machine};
        settings.resize(760, 760);
        settings.show();
        QVERIFY(QTest::qWaitForWindowExposed(&settings));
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
        QTRY_VERIFY(!queue.failed().isEmpty());
        QVERIFY(saveScreen(&page, "print-failed-banner-" + suffix));
    }
};

QTEST_MAIN(ReceiptScreensTest)
#include "receipt_screens_test.moc"
