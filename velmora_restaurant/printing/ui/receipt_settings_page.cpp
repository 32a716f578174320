/*
 * Shows the receipt settings and writes the user's changes back to them. A click goes to
 * ReceiptPrefs, whose changed signal calls rebuild, and rebuild sets every control again from the
 * stored values; a change of language or theme takes the same road. Without prefs the page still
 * shows, with default values and no printer card, and clicks change nothing.
 */
#include "velmora_restaurant/printing/ui/receipt_settings_page.h"

#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/core/text/text_table.h"
#include "velmora_foundation/ui/follow_language_and_theme.h"
#include "velmora_foundation/ui/theme/vm_colors.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/printing/data/receipt_prefs.h"
#include "velmora_restaurant/printing/l10n/printer_texts.h"
#include "velmora_restaurant/printing/ui/native_printing.h"
#include "velmora_restaurant/printing/ui/paper_width_row.h"
#include "velmora_restaurant/printing/ui/windows_printer_card.h"

#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>

namespace velmora {

ReceiptSettingsPage::ReceiptSettingsPage(ReceiptPrefs* prefs, LocaleController* locale, NativePrinting& printing,
                                         QWidget* parent)
    : TitledPage{nullptr, parent}, m_prefs{prefs}, m_locale{locale}, m_autoPrint{new QCheckBox},
      m_explanation{new QLabel}, m_width{new PaperWidthRow{QString::fromLatin1(widthKey)}}
{
    QVBoxLayout* column = setScrollingColumn();
    setObjectName(QStringLiteral("receipt-settings"));
    m_autoPrint->setObjectName(QString::fromLatin1(autoPrintKey));
    QFont bold = m_autoPrint->font();
    bold.setBold(true);
    m_autoPrint->setFont(bold);
    m_explanation->setWordWrap(true);
    // The check box and its explanation have no parent yet; they get one when this block joins the
    // page's column.
    auto* autoBlock = new QVBoxLayout;
    autoBlock->setSpacing(4);
    autoBlock->addWidget(m_autoPrint);
    autoBlock->addWidget(m_explanation);
    column->addLayout(autoBlock);
    column->addWidget(m_width);
    // The printer card only where the machine can print (never in a test run).
    if (prefs && printing.available())
        column->addWidget(new WindowsPrinterCard{*prefs, printing, locale});
    column->addStretch(1);

    // Listens to clicked and not toggled: setChecked() in rebuild emits toggled but not clicked,
    // so showing a stored value does not write it back.
    connect(m_autoPrint, &QCheckBox::clicked, this, [this](bool on) {
        if (m_prefs)
            m_prefs->setAutoPrint(on);
    });
    connect(m_width, &PaperWidthRow::chosen, this, [this](int mm) {
        if (m_prefs)
            m_prefs->setWidth(mm);
    });
    if (prefs)
        connect(prefs, &ReceiptPrefs::changed, this, &ReceiptSettingsPage::rebuild);
    followLanguageAndTheme(this, locale, &ReceiptSettingsPage::rebuild);
    // The constructor sets no title, texts or values itself; this first call fills them in.
    rebuild();
}

void ReceiptSettingsPage::rebuild()
{
    // Arabic when there is no locale controller, or when it has been destroyed and the QPointer
    // has become null.
    const QString lang = m_locale ? m_locale->locale() : QStringLiteral("ar");
    setTitle(PrinterTexts::receiptSettingsTitle.pick(lang));
    WidgetStyle::setText(m_autoPrint, PrinterTexts::autoPrint.pick(lang));
    m_autoPrint->setChecked(m_prefs && m_prefs->autoPrint());
    m_explanation->setText(PrinterTexts::autoPrintHelp.pick(lang));
    // The muted colour comes from the theme, so it is put into the label's palette on each
    // rebuild; set once in the constructor, it would keep the old theme's colour.
    QPalette muted = m_explanation->palette();
    muted.setColor(QPalette::WindowText, vm(this).textMuted);
    m_explanation->setPalette(muted);
    m_width->setLanguage(lang);
    m_width->setWidth(m_prefs ? m_prefs->widthMm() : ReceiptPrefs::wideMm);
}

} // namespace velmora
