#pragma once

#include "velmora_foundation/ui/vm_card.h"
#include "velmora_restaurant/printing/domain/print_outcome.h"
#include "velmora_restaurant/printing/domain/receipt_data.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <optional>

class QButtonGroup;
class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace velmora {

class LocaleController;
class NativePrinting;
class ProgressSpinner;
class ReceiptPrefs;
struct UiText;

// The card of the receipt settings where the user chooses the printer that every ticket, receipt
// and Z report prints on, or to be asked each time with the print window, and prints a test
// receipt. The choice is the receipt settings' printer: read on every rebuild, written when a
// choice is picked; the card rebuilds whenever the settings change. The printer list is read
// when the card is first shown and on the refresh button, never watched.
class WindowsPrinterCard : public VmCard
{
    Q_OBJECT
    Q_DISABLE_COPY(WindowsPrinterCard)

public:
    static constexpr const char* testKey = "windows-printer-card";

    // `printing` must outlive the card; `prefs` and `locale` (null: Arabic) may go first, and then
    // the card shows and stores nothing more.
    WindowsPrinterCard(ReceiptPrefs& prefs, NativePrinting& printing, LocaleController* locale,
                       QWidget* parent = nullptr);

    const QStringList& printers() const { return m_printers; }
    const std::optional<QString>& defaultName() const { return m_defaultName; }
    bool isBusy() const { return m_busy; }

    // Reads the installed printers again (without blocking the window) and redraws.
    void refresh();
    // Prints the test receipt on the stored printer (none: the print window asks) and tells how
    // it went at the bottom of the window. Nothing happens while a test is printing.
    void test();

    // The test receipt in `lang`, naming the stored printer (or the ask-every-time choice).
    static ReceiptData testReceipt(const QString& lang, const std::optional<QString>& printer, const QString& time);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString language() const;
    void rebuild();
    void rebuildChoices(const QString& lang);
    QCoro::Task<> readPrinters(int generation);
    QCoro::Task<> printTest(QString html, std::optional<QString> printer, QString lang);
    // What the card tells after a test print.
    static const UiText& testNotice(PrintOutcome outcome);

    QPointer<ReceiptPrefs> m_prefs;
    NativePrinting& m_printing;
    QPointer<LocaleController> m_locale;

    QStringList m_printers;
    std::optional<QString> m_defaultName;
    // The list of printers was read at least once.
    bool m_listed{false};
    bool m_busy{false};
    bool m_shown{false};
    int m_generation{0};
    // What the choices were last made from.
    QStringList m_shownChoices;

    QLabel* m_icon{nullptr};
    QLabel* m_title{nullptr};
    QToolButton* m_refresh{nullptr};
    QLabel* m_help{nullptr};
    QWidget* m_choices{nullptr};
    QVBoxLayout* m_choicesLayout{nullptr};
    QButtonGroup* m_group{nullptr};
    QLabel* m_none{nullptr};
    QPushButton* m_test{nullptr};
    ProgressSpinner* m_spinner{nullptr};
};

} // namespace velmora
