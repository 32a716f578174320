#pragma once

#include "velmora_foundation/ui/titled_page.h"

#include <QPointer>

class QCheckBox;
class QLabel;

namespace velmora {

class LocaleController;
class NativePrinting;
class PaperWidthRow;
class ReceiptPrefs;

// The receipt settings of this computer: printing the receipt by itself on accept, the paper width
// and, where the machine can print (not in a test run), the printer card. Keeps no state of its
// own: it shows the receipt settings and follows them.
class ReceiptSettingsPage : public TitledPage
{
    Q_OBJECT
    Q_DISABLE_COPY(ReceiptSettingsPage)

public:
    static constexpr const char* autoPrintKey = "receipt-auto-print";
    static constexpr const char* widthKey = "receipt-default-width";

    // `prefs` and `locale` must outlive the page or be destroyed first.
    ReceiptSettingsPage(ReceiptPrefs* prefs, LocaleController* locale, NativePrinting& printing,
                        QWidget* parent = nullptr);

private:
    void rebuild();

    QPointer<ReceiptPrefs> m_prefs;
    QPointer<LocaleController> m_locale;
    QCheckBox* m_autoPrint;
    QLabel* m_explanation;
    PaperWidthRow* m_width;
};

} // namespace velmora
