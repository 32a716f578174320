#include "velmora_restaurant/stock/ui/scan_field.h"

#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/flush_layout.h"
#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/scan_burst.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_restaurant/stock/domain/stock_log_tag.h"
#include "velmora_restaurant/stock/l10n/inv_strings.h"
#include "velmora_restaurant/stock/ui/reader_enter.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QToolButton>

namespace velmora {

ScanField::ScanField(OnScan onScan, ScanBarcode scan, const QString& fieldKey, LocaleController& locale,
                     QWidget* parent)
    : QWidget(parent), m_onScan(std::move(onScan)), m_scan(std::move(scan)), m_locale(locale)
{
    // Codes read left to right in every language.
    setLayoutDirection(Qt::LeftToRight);
    QHBoxLayout* row = flushRow(this, 6);
    m_field = new QLineEdit(this);
    m_field->setObjectName(fieldKey);
    m_field->setLayoutDirection(Qt::LeftToRight);
    m_field->setInputMethodHints(Qt::ImhNoPredictiveText | Qt::ImhPreferNumbers);
    ScanBurst::markScanField(m_field);
    // Enter ends the code here: it never reaches the form around the field.
    ReaderEnter::install(m_field, [this] { submit(m_field->text()); });
    row->addWidget(m_field, 1);
    m_camera = new QToolButton(this);
    m_camera->setObjectName(QString::fromLatin1(cameraKey));
    m_camera->setAutoRaise(true);
    m_camera->setIconSize(QSize(22, 22));
    connect(m_camera, &QToolButton::clicked, this, &ScanField::openCamera);
    m_camera->setVisible(bool(m_scan));
    row->addWidget(m_camera);
    connect(&m_locale, &LocaleController::changed, this, &ScanField::retranslate);
    retranslate();
    restyle();
}

void ScanField::submit(const QString& text)
{
    // A reader's trailing space or line break, and the spaces a person puts between digit groups.
    static const QRegularExpression space(QStringLiteral("\\s+"));
    QString code = text;
    code.remove(space);
    m_field->clear();
    if (!code.isEmpty() && m_onScan)
        m_onScan(code);
    m_field->setFocus(Qt::OtherFocusReason);
}

void ScanField::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        restyle();
}

void ScanField::retranslate()
{
    const InvStrings strings(m_locale.locale());
    m_field->setPlaceholderText(strings(u"bc_hint"));
    m_field->setAccessibleName(strings(u"bc_field"));
    m_camera->setToolTip(strings(u"bc_camera"));
    m_camera->setAccessibleName(strings(u"bc_camera"));
}

void ScanField::restyle()
{
    const VmColors& colors = vm(this);
    // The line edit owns the actions it made: a removed one would stay until the field goes.
    qDeleteAll(m_field->actions());
    m_field->addAction(Icons::icon(IconName::barcode, colors.textMuted), QLineEdit::LeadingPosition);
    m_camera->setIcon(Icons::icon(IconName::camera, colors.text));
}

void ScanField::openCamera()
{
    // One scanner at a time: a second click while the page opens does nothing.
    if (m_scanning || !m_scan)
        return;
    m_scanning = true;
    launchTask(runCamera(), kStockLogTag, this);
}

QCoro::Task<> ScanField::runCamera()
{
    QPointer<ScanField> self(this);
    auto scanning = m_scan(this);
    const std::optional<QString> code = co_await std::move(scanning);
    if (!self)
        co_return;
    m_scanning = false;
    if (code && !code->isEmpty() && isVisible())
        submit(*code);
}

} // namespace velmora
