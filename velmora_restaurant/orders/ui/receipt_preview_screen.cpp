/*
 * Lays out a scrolling page with the paper width choice, the drawn receipt and a print button, and
 * keeps it in step with its settings. The constructor makes the widgets once, while rebuild()
 * fills in whatever depends on language, theme or width, at the end of construction and again on
 * each change. A chosen width is written to the preferences, and their change signal leads back to
 * rebuild(). Printing builds the receipt afresh from the held order instead of reading it from the
 * paper widget.
 */
#include "velmora_restaurant/orders/ui/receipt_preview_screen.h"
#include "velmora_foundation/ui/follow_language_and_theme.h"
#include "velmora_restaurant/orders/l10n/order_receipt.h"
#include "velmora_restaurant/orders/l10n/receipt_preview_texts.h"

#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/core/text/text_table.h"
#include "velmora_foundation/ui/guarded_action.h"
#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/theme/vm_colors.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_restaurant/orders/domain/orders_log_tag.h"
#include "velmora_restaurant/orders/state/orders_controller.h"
#include "velmora_restaurant/orders/ui/receipt_screen.h"
#include "velmora_restaurant/printing/data/receipt_prefs.h"
#include "velmora_restaurant/printing/ui/paper_width_row.h"
#include "velmora_restaurant/printing/ui/receipt_paper.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

// The child widgets start without a parent and get one when their layouts are attached to the page
// or the button. The controllers are held in QPointers that turn null when their object is
// destroyed, so each later use checks first.
ReceiptPreviewScreen::ReceiptPreviewScreen(Order order, QString restaurantName, OrdersController* orders,
                                           ReceiptPrefs* prefs, LocaleController* locale, QWidget* parent)
    : TitledPage{nullptr, parent}, m_order{std::move(order)}, m_restaurantName{std::move(restaurantName)},
      m_orders{orders}, m_prefs{prefs}, m_locale{locale}, m_width{new PaperWidthRow{QString::fromLatin1(widthKey)}},
      m_paper{new ReceiptPaper}, m_hint{new QLabel}, m_print{new QPushButton}, m_printIcon{new QLabel}, m_printText{
                                                                                                            new QLabel}
{
    setObjectName(QStringLiteral("receipt-preview"));
    QVBoxLayout* column = setScrollingColumn();
    m_hint->setObjectName(QString::fromLatin1(hintKey));
    m_hint->setWordWrap(true);
    m_hint->setAlignment(Qt::AlignCenter);
    m_print->setObjectName(QString::fromLatin1(printKey));
    m_print->setMinimumHeight(56);
    // The icon and the text sit together in the middle in every language.
    auto* printRow = new QHBoxLayout{m_print};
    printRow->setSpacing(10);
    printRow->addStretch(1);
    printRow->addWidget(m_printIcon);
    printRow->addWidget(m_printText);
    printRow->addStretch(1);
    // Both labels lie on top of the button, so mouse events have to pass through them for the
    // whole button to react as one.
    for (QLabel* part : {m_printIcon, m_printText})
        part->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto* paperRow = new QHBoxLayout;
    paperRow->addStretch(1);
    paperRow->addWidget(m_paper);
    paperRow->addStretch(1);
    column->addWidget(m_width);
    column->addLayout(paperRow);
    column->addWidget(m_hint);
    column->addWidget(m_print);
    column->addStretch(1);

    connect(m_width, &PaperWidthRow::chosen, this, [this](int mm) {
        if (m_prefs)
            m_prefs->setWidth(mm);
    });
    // print() is a coroutine and a click handler cannot wait for it, so it is launched with this
    // page as its context.
    connect(m_print, &QPushButton::clicked, this, [this] {
        GuardedAction::launch(
            this, [this] { return print(); }, kOrdersLogTag);
    });
    // The page also works without preferences, and connecting from a null sender would only log a
    // warning.
    if (prefs)
        connect(prefs, &ReceiptPrefs::changed, this, &ReceiptPreviewScreen::rebuild);
    followLanguageAndTheme(this, locale, &ReceiptPreviewScreen::rebuild);
    // The labels have no text until this first call.
    rebuild();
}

// Falls back to Arabic when no locale controller was given or it has since been destroyed.
QString ReceiptPreviewScreen::language() const
{
    return m_locale ? m_locale->locale() : QStringLiteral("ar");
}

void ReceiptPreviewScreen::rebuild()
{
    const QString lang = language();
    // Without preferences the paper is drawn at the wide width.
    const int width = m_prefs ? m_prefs->widthMm() : ReceiptPrefs::wideMm;
    setTitle(receipt_preview_texts::title.pick(lang));
    m_width->setLanguage(lang);
    m_width->setWidth(width);
    // Item names come from the controller's menu, so without the controller the paper keeps what
    // it last showed.
    if (m_orders)
        m_paper->setReceipt(receipt_screen::buildReceipt(lang, m_order, *m_orders, m_restaurantName), lang, width);
    m_hint->setText(receipt_preview_texts::handOverHint.pick(lang));
    // The palette is copied, changed in one role and set back, which leaves the other colours
    // alone. The colour is read again on each rebuild, so a theme change reaches it.
    QPalette muted = m_hint->palette();
    muted.setColor(QPalette::WindowText, vm(this).textMuted);
    m_hint->setPalette(muted);
    QFont small = m_hint->font();
    small.setPixelSize(12);
    m_hint->setFont(small);
    // The brand button carries navy content in both themes.
    const QColor ink = vm(this).navy;
    m_printText->setText(receipt_preview_texts::print.pick(lang));
    // The text sits in a separate label, so it takes the button's font explicitly to look like the
    // button's own.
    m_printText->setFont(m_print->font());
    QPalette inkPalette = m_printText->palette();
    inkPalette.setColor(QPalette::WindowText, ink);
    m_printText->setPalette(inkPalette);
    m_printIcon->setPixmap(Icons::icon(IconName::printerLoaded, ink).pixmap(22, 22));
    // The button has no text of its own, so a screen reader needs the label's text as its name.
    m_print->setAccessibleName(m_printText->text());
}

QCoro::Task<> ReceiptPreviewScreen::print()
{
    // Either object may be gone by the time of the press; then nothing is printed and no notice is
    // shown.
    if (!m_orders || !m_prefs)
        co_return;
    const QString lang = language();
    // Every press prints again: the answer only drives the notices.
    co_await receipt_screen::printReceipt(this,
                                          receipt_screen::buildReceipt(lang, m_order, *m_orders, m_restaurantName),
                                          lang, m_prefs->printer(), m_prefs->widthMm());
}

} // namespace velmora
