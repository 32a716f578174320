/*
 * Lets the user pick a printer and try it, with the slow work in two coroutines that return to the
 * card when done. A picked radio button writes to ReceiptPrefs, whose `changed` signal leads back
 * to `rebuild()`, so the buttons follow the stored value. `readPrinters()` fills `m_printers` and
 * `m_defaultName`, and `m_generation` tells it whether a newer reading has begun. `test()` raises
 * `m_busy` and `printTest()` lowers it. Both coroutines change the members first and call
 * `rebuild()` after, and both must check that the card still exists once they resume.
 */
#include "velmora_restaurant/printing/ui/windows_printer_card.h"

#include "velmora_foundation/core/money/currency_unit.h"
#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/core/text/common_words.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/follow_language_and_theme.h"
#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/notice.h"
#include "velmora_foundation/ui/progress_spinner.h"
#include "velmora_foundation/ui/style_kinds.h"
#include "velmora_foundation/ui/theme/vm_fonts.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/printing/data/receipt_prefs.h"
#include "velmora_restaurant/printing/domain/printing_log_tag.h"
#include "velmora_restaurant/printing/domain/receipt.h"
#include "velmora_restaurant/printing/l10n/printer_texts.h"
#include "velmora_restaurant/printing/ui/native_printing.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTime>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

QString keyOf(const QString& printer)
{
    return QStringLiteral("printer-") + printer;
}

} // namespace

// Creates the widgets without texts, fonts or icons; `rebuild()` supplies those, here for the
// first time and again on each change of language, theme or settings.
WindowsPrinterCard::WindowsPrinterCard(ReceiptPrefs& prefs, NativePrinting& printing, LocaleController* locale,
                                       QWidget* parent)
    : VmCard(nullptr, QMargins{16, 16, 16, 16}, std::nullopt, 1, parent), m_prefs{&prefs},
      m_printing{printing}, m_locale{locale}
{
    setObjectName(QString::fromLatin1(testKey));
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);

    auto* header = new QHBoxLayout;
    header->setSpacing(8);
    m_icon = new QLabel;
    m_title = new QLabel;
    m_title->setWordWrap(true);
    m_refresh = new VmTextToolButton;
    m_refresh->setObjectName(QStringLiteral("printer-refresh"));
    m_refresh->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    header->addWidget(m_icon);
    header->addWidget(m_title, 1);
    header->addWidget(m_refresh);
    column->addLayout(header);

    m_help = new QLabel;
    m_help->setWordWrap(true);
    column->addWidget(m_help);

    m_choices = new QWidget;
    m_choicesLayout = new QVBoxLayout(m_choices);
    m_choicesLayout->setContentsMargins(0, 0, 0, 0);
    m_choicesLayout->setSpacing(4);
    column->addWidget(m_choices);
    m_group = new QButtonGroup(this);
    m_group->setExclusive(true);

    m_none = new QLabel;
    m_none->setObjectName(QStringLiteral("printer-none"));
    m_none->setWordWrap(true);
    column->addWidget(m_none);

    auto* testRow = new QHBoxLayout;
    m_test = new VmOutlinedButton;
    m_test->setObjectName(QStringLiteral("printer-test"));
    // A child of the button but in no layout, so `rebuild()` has to place it by hand.
    m_spinner = new ProgressSpinner(16, 2, m_test);
    m_spinner->hide();
    testRow->addWidget(m_test);
    testRow->addStretch(1);
    column->addLayout(testRow);
    setChild(content);

    connect(m_refresh, &QToolButton::clicked, this, &WindowsPrinterCard::refresh);
    connect(m_test, &QPushButton::clicked, this, &WindowsPrinterCard::test);
    // Connected only now that all the widgets exist, because `rebuild()` uses their pointers
    // without testing them.
    connect(&prefs, &ReceiptPrefs::changed, this, &WindowsPrinterCard::rebuild);
    followLanguageAndTheme(this, m_locale, &WindowsPrinterCard::rebuild);
    rebuild();
}

QString WindowsPrinterCard::language() const
{
    return m_locale ? m_locale->locale() : QStringLiteral("ar");
}

void WindowsPrinterCard::showEvent(QShowEvent* event)
{
    VmCard::showEvent(event);
    // Showing the card again, after a change of page for instance, does not read the list a second
    // time.
    if (!m_shown) {
        m_shown = true;
        refresh();
    }
}

void WindowsPrinterCard::refresh()
{
    launchTask(readPrinters(++m_generation), kPrintingLogTag, this);
}

// Two quick clicks may start readings 4 and 5. When 4 answers, `m_generation` is already 5 and its
// list is dropped, whichever of the two finishes first.
QCoro::Task<> WindowsPrinterCard::readPrinters(int generation)
{
    // Lives in the coroutine's frame, so it can still be asked after the card is deleted. It has
    // to be tested before `m_generation`, which is read through `this`.
    QPointer<WindowsPrinterCard> guard(this);
    QCoro::Task<PrinterList> listing = m_printing.printers();
    const PrinterList list = co_await std::move(listing);
    // Only the latest reading counts; a card closed meanwhile takes nothing.
    if (!guard || generation != m_generation)
        co_return;
    m_printers = list.names;
    m_defaultName = list.defaultName;
    m_listed = true;
    rebuild();
}

// Runs many times over the card's life, so it only sets properties on existing widgets; the radio
// buttons alone are remade, in `rebuildChoices()`.
void WindowsPrinterCard::rebuild()
{
    const QString lang = language();
    const VmColors& colors = vm(this);
    const VmScript script = scriptOf(lang);

    m_icon->setPixmap(Icons::icon(IconName::printerLoaded, colors.text).pixmap(22, 22));
    m_title->setText(PrinterTexts::title.pick(lang));
    QFont bold = VmFonts::font(VmTextSpec::of(script, VmTextRole::titleSmall), script);
    bold.setWeight(QFont::Bold);
    m_title->setFont(bold);
    WidgetStyle::setText(m_refresh, PrinterTexts::refresh.pick(lang));
    m_refresh->setIcon(Icons::icon(IconName::refresh, colors.link));
    m_help->setText(PrinterTexts::help.pick(lang));
    WidgetStyle::keepTextColor(m_help, colors.textMuted);

    rebuildChoices(lang);

    m_none->setText(PrinterTexts::none.pick(lang));
    m_none->setFont(VmFonts::font(VmTextSpec::of(script, VmTextRole::bodySmall), script));
    m_none->setVisible(m_printers.isEmpty());

    WidgetStyle::setText(m_test, PrinterTexts::testButton.pick(lang));
    m_test->setEnabled(!m_busy);
    // While busy a blank icon keeps the button's size and the spinner stands in its place.
    const int iconSize = 18;
    if (m_busy) {
        QPixmap blank(iconSize, iconSize);
        blank.fill(Qt::transparent);
        m_test->setIcon(QIcon(blank));
    } else {
        m_test->setIcon(Icons::icon(IconName::receipt, colors.text));
    }
    m_test->setIconSize(QSize(iconSize, iconSize));
    m_spinner->setVisible(m_busy);
    if (m_busy) {
        // The style's font must be applied before the text is measured, or the spinner would be
        // placed by the wrong width.
        m_test->ensurePolished();
        // Before its first layout the button may be smaller than it will be, so the size hint
        // serves as the lower bound.
        const QSize size = m_test->size().expandedTo(m_test->sizeHint());
        const int content = iconSize + 4 + m_test->fontMetrics().horizontalAdvance(WidgetStyle::shownText(m_test));
        // The icon, a gap of 4 and the text are taken as one centred block. In a button 160 wide
        // with text of 78, the block is 100 and starts at 30; a spinner 16 wide is centred in the
        // 18 of the icon, at 31.
        const int start = std::max(0, (size.width() - content) / 2) + (iconSize - m_spinner->width()) / 2;
        // Right to left the icon is at the other end, so the position is mirrored: 160 - 31 - 16 =
        // 113.
        const int x = m_test->isRightToLeft() ? size.width() - start - m_spinner->width() : start;
        m_spinner->move(x, (size.height() - m_spinner->height()) / 2);
    }
}

void WindowsPrinterCard::rebuildChoices(const QString& lang)
{
    // Only a change of what they show remakes the choices (a busy test print does not).
    const QString stored = m_prefs ? m_prefs->printer().value_or(QString()) : QString();
    // All that the buttons depend on: the language for the labels, the stored value for the
    // checked one, the default name for its mark, the error colour for a missing printer, and the
    // names. A new input to the buttons must be added here, or its change would not be drawn.
    const QStringList shown =
        QStringList{lang, stored, m_defaultName.value_or(QString()), vm(this).error.name()} + m_printers;
    if (shown == m_shownChoices && !m_group->buttons().isEmpty())
        return;
    m_shownChoices = shown;

    // The choice being picked may be the one rebuilding the card: its button goes later.
    for (QAbstractButton* button : m_group->buttons()) {
        // deleteLater() acts only when control returns to the event loop. Until then the old
        // button must be out of the group, where it would compete with the new ones for the
        // checked state, and out of sight.
        m_group->removeButton(button);
        m_choicesLayout->removeWidget(button);
        button->hide();
        button->deleteLater();
    }

    auto add = [&](const QString& key, const QString& label, const QString& value) {
        auto* choice = new QRadioButton(WidgetStyle::literal(label), m_choices);
        choice->setObjectName(key);
        choice->setProperty("printerValue", value);
        // Set before `toggled` is connected, so building the list does not write to the settings.
        choice->setChecked(value == stored);
        m_group->addButton(choice);
        m_choicesLayout->addWidget(choice);
        choice->show();
        // Picking a choice also toggles the previous one off, which `on` filters out. The
        // comparison avoids storing a value that is already there, and `value` is captured by copy
        // because the handler outlives this call.
        connect(choice, &QRadioButton::toggled, this, [this, value](bool on) {
            if (on && m_prefs && m_prefs->printer().value_or(QString()) != value)
                m_prefs->setPrinter(value);
        });
        return choice;
    };

    // Its value is the empty string, the same that `stored` holds when no printer is set, so it is
    // checked in that case.
    add(QStringLiteral("printer-ask"), PrinterTexts::askEveryTime.pick(lang), QString());
    for (const QString& name : std::as_const(m_printers)) {
        // Only the label gets the isolate and the default mark; the plain name is what is compared
        // and stored.
        QString label = ltrIsolate(name);
        if (m_defaultName && *m_defaultName == name)
            label += QStringLiteral(" (") + PrinterTexts::defaultMark.pick(lang) + u')';
        add(keyOf(name), label, name);
    }
    // A stored printer that is not in the list gets a row of its own, checked. Otherwise no button
    // would be checked and the user could not see which printer is set.
    if (!stored.isEmpty() && !m_printers.contains(stored)) {
        QRadioButton* missing =
            add(QStringLiteral("printer-missing"), PrinterTexts::missing.pick(lang) + ltrIsolate(stored), stored);
        WidgetStyle::keepTextColor(missing, vm(this).error);
    }
}

// Builds the receipt from its arguments and fixed samples, without touching the card. One `amount`
// fills the line, the total and the sum to collect, so the three agree.
ReceiptData WindowsPrinterCard::testReceipt(const QString& lang, const std::optional<QString>& printer,
                                            const QString& time)
{
    const QString amount = QStringLiteral("100 ") + currencyUnit(lang);
    ReceiptData data;
    data.number = QStringLiteral("0");
    data.restaurantName = PrinterTexts::testName.pick(lang);
    data.typeDetail = printer.value_or(PrinterTexts::askEveryTime.pick(lang));
    data.time = time;
    data.lines = {ReceiptLine{1, PrinterTexts::testItem.pick(lang), {QStringLiteral("Ééè àç — ABC 123")}, amount}};
    data.totals = {ReceiptTotal{words::total.pick(lang), amount, true}};
    data.collectLabel = PrinterTexts::collect.pick(lang);
    data.collectValue = amount;
    data.paymentText = PrinterTexts::payment.pick(lang);
    data.qrPayload = QStringLiteral("VELMORA-TEST");
    data.code = QStringLiteral("KINV86");
    data.qrCaption = PrinterTexts::qrCaption.pick(lang);
    data.codeLabel = PrinterTexts::codeLabel.pick(lang);
    return data;
}

void WindowsPrinterCard::test()
{
    // The button is disabled while busy, but `test()` is public and can be called without it.
    if (m_busy || !m_prefs)
        return;
    const QString lang = language();
    const std::optional<QString> printer = m_prefs->printer();
    // Asked each time with no printer installed, the print window has nothing to offer: say why.
    if (!printer && m_listed && m_printers.isEmpty()) {
        Notice::show(this, PrinterTexts::none.pick(lang), QStringLiteral("printer-test-notice"));
        return;
    }
    const QString time = QTime::currentTime().toString(QStringLiteral("HH:mm"));
    // Built before `m_busy` is raised: an exception here would otherwise leave the card busy with
    // no print to end it.
    const QString html = receipt::receiptHtml(testReceipt(lang, printer, time), lang, m_prefs->widthMm());
    // Must precede the launch, since a QCoro task starts running at once: one that finished
    // immediately would lower the flag before it was raised.
    m_busy = true;
    rebuild();
    launchTask(printTest(html, printer, lang), kPrintingLogTag, this);
}

// The parameters are values because the coroutine goes on after `test()` has returned. The notice
// therefore keeps the language of the moment the test began.
QCoro::Task<> WindowsPrinterCard::printTest(QString html, std::optional<QString> printer, QString lang)
{
    QPointer<WindowsPrinterCard> guard(this);
    PrintOutcome outcome = PrintOutcome::failed;
    // An exception must not leave this coroutine before `m_busy` is lowered, or the button would
    // stay disabled; it is reported as a failed print.
    try {
        QCoro::Task<PrintOutcome> printing = m_printing.printHtml(std::move(html), std::move(printer));
        outcome = co_await std::move(printing);
    } catch (...) {
        outcome = PrintOutcome::failed;
    }
    if (!guard)
        co_return;
    m_busy = false;
    rebuild();
    Notice::show(this, testNotice(outcome).pick(lang), QStringLiteral("printer-test-notice"));
}

// Without a default label the compiler can warn when an outcome is added and not handled. `failed`
// and any unlisted value reach the last return.
const UiText& WindowsPrinterCard::testNotice(PrintOutcome outcome)
{
    switch (outcome) {
    case PrintOutcome::printed:
        return PrinterTexts::testSent;
    case PrintOutcome::cancelled:
        return PrinterTexts::testCancelled;
    case PrintOutcome::tooLong:
        return PrinterTexts::tooLong;
    case PrintOutcome::failed:
        break;
    }
    return PrinterTexts::testFailed;
}

} // namespace velmora
