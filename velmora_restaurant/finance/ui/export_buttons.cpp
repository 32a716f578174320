/*
 * Offers the figures of a finance screen as a printable HTML page or a CSV file through two
 * outlined buttons. A click takes the current language, stops with a notice if files cannot be
 * exported, then calls the stored callbacks and passes the finished text or bytes to a static
 * coroutine started by launchTask. The coroutines hold the widget only through a QPointer, as it
 * may be destroyed while they are suspended. Labels and icons come from rebuild(), which runs at
 * construction and again when the language or the palette changes.
 */
#include "velmora_restaurant/finance/ui/export_buttons.h"

#include "velmora_foundation/core/platform/file_export_io.h"
#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/flow_layout.h"
#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/notice.h"
#include "velmora_foundation/ui/printable_page.h"
#include "velmora_foundation/ui/style_kinds.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/finance/domain/finance_log_tag.h"
#include "velmora_restaurant/finance/domain/report_exports.h"
#include "velmora_restaurant/finance/l10n/rp_strings.h"

#include <QEvent>
#include <QPushButton>

namespace velmora {

namespace {

void tell(QWidget* anchor, const QString& languageCode, QStringView key)
{
    Notice::show(anchor, RpStrings::of(languageCode)(key), QString::fromLatin1(ExportButtons::noticeKey));
}

} // namespace

ExportButtons::ExportButtons(std::function<ReportDoc()> doc, std::function<QString()> fileBase,
                             const QString& keyPrefix, LocaleController* locale, QWidget* parent)
    : QWidget{parent}, m_doc{std::move(doc)}, m_fileBase{std::move(fileBase)}, m_locale{locale}
{
    auto* row = new FlowLayout(this, 8, 8);
    row->setContentsMargins(0, 0, 0, 0);
    // Capturing keyPrefix by reference is sound because the lambda is only called inside this
    // constructor; the click handlers below must not capture it that way.
    const auto button = [this, &keyPrefix](const char* suffix) {
        auto* made = new VmOutlinedButton(this);
        made->setObjectName(keyPrefix + QString::fromLatin1(suffix));
        made->setCursor(Qt::PointingHandCursor);
        made->setIconSize(QSize(18, 18));
        made->setMinimumHeight(44);
        return made;
    };
    m_pdf = button("-export-pdf");
    m_csv = button("-export-csv");
    row->addWidget(m_pdf);
    row->addWidget(m_csv);
    connect(m_pdf, &QPushButton::clicked, this, [this] {
        const QString code = language();
        if (!canExportFiles()) {
            tell(this, code, u"x_unavailable");
            return;
        }
        // The document and the file name are computed here, before the coroutine first suspends,
        // so a later change of the tab does not alter an export under way.
        launchTask(exportPdf(this, reportHtml(m_doc(), code), m_fileBase() + QStringLiteral(".html"), code),
                   kFinanceLogTag, this);
    });
    connect(m_csv, &QPushButton::clicked, this, [this] {
        const QString code = language();
        if (!canExportFiles()) {
            tell(this, code, u"x_unavailable");
            return;
        }
        launchTask(exportCsv(this, m_fileBase() + QStringLiteral(".csv"), reportCsv(m_doc()), code), kFinanceLogTag,
                   this);
    });
    if (locale)
        connect(locale, &LocaleController::changed, this, &ExportButtons::rebuild);
    // Both buttons must exist by now, since rebuild() dereferences them without a check.
    rebuild();
}

QString ExportButtons::language() const
{
    return m_locale ? m_locale->locale() : QStringLiteral("ar");
}

void ExportButtons::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The icons are made with the theme's text colour, so a new palette needs new icons.
    if (event->type() == QEvent::PaletteChange)
        rebuild();
}

void ExportButtons::rebuild()
{
    const RpStrings t = RpStrings::of(language());
    const QColor ink = vm(this).text;
    WidgetStyle::setText(m_pdf, t(u"x_pdf"));
    m_pdf->setIcon(Icons::icon(IconName::document, ink));
    WidgetStyle::setText(m_csv, t(u"x_csv"));
    m_csv->setIcon(Icons::icon(IconName::download, ink));
}

// Parameters are taken by value so that they live in the coroutine's frame; references to the
// click handler's temporaries would dangle after the first suspension.
QCoro::Task<> ExportButtons::exportCsv(QPointer<ExportButtons> self, QString fileName, QByteArray bytes,
                                       QString languageCode)
{
    auto saving = saveBytes(std::move(fileName), std::move(bytes), languageCode);
    const SaveOutcome outcome = co_await std::move(saving);
    // The tab may have been closed while the save was pending, which leaves no widget to anchor a
    // notice to.
    if (!self)
        co_return;
    if (outcome == SaveOutcome::saved)
        tell(self, languageCode, u"x_done");
    else if (outcome == SaveOutcome::failed)
        tell(self, languageCode, u"x_write_failed");
}

QCoro::Task<> ExportButtons::exportPdf(QPointer<ExportButtons> self, QString html, QString fileName,
                                       QString languageCode)
{
    // The failure text is looked up before the wait, in the language that was current at the
    // press.
    auto printing =
        openPrintablePage(self, std::move(html), std::move(fileName), RpStrings::of(languageCode)(u"x_print_failed"),
                          QString::fromLatin1(noticeKey), languageCode);
    co_await std::move(printing);
}

} // namespace velmora
