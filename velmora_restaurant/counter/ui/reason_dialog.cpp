/*
 * Asks for a free text and lets it out only after a length check. submit() handles the confirm
 * button: it either shows the error and stays open, or stores the trimmed text and accepts.
 * askReason() passes reason() along as the getter for the outcome, and since m_reason is filled
 * nowhere else, a dialog left without confirming has none to give.
 */
#include "velmora_restaurant/counter/ui/reason_dialog.h"

#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/counter/l10n/pos_strings.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

ReasonDialog::ReasonDialog(QWidget* context, const QString& languageCode, const QString& title, const QString& hint,
                           const QString& confirmLabel)
    : PosDialogShell(context, languageCode, title, PosStrings(languageCode)(u"cancel"),
                     confirmLabel.isEmpty() ? PosStrings(languageCode)(u"confirm") : confirmLabel,
                     QStringLiteral("reason"),
                     {.contentWidth = kWidth, .confirmAccepts = false, .confirmKind = "danger"})
{
    const PosStrings strings(languageCode);
    if (!hint.isEmpty()) {
        QLabel* shown = WidgetStyle::label(this, "reason-hint");
        shown->setText(hint);
        WidgetStyle::setTextStyle(shown, vm(this).text, languageCode, VmTextRole::bodyMedium);
        content()->addWidget(shown);
    }
    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("reason-field"));
    m_field->setPlaceholderText(strings(u"reason_hint"));
    // The limit applies to the text as typed, so spaces at the ends use up part of it before
    // submit() trims them.
    m_field->setMaxLength(kMaxLength);
    content()->addWidget(m_field);
    m_error = WidgetStyle::label(this, "reason-error");
    // The same string as the placeholder, which disappears once something is typed; a reason that
    // is too short still gets to see the rule.
    m_error->setText(strings(u"reason_hint"));
    WidgetStyle::setTextStyle(m_error, vm(this).error, languageCode, VmTextRole::bodySmall);
    m_error->hide();
    content()->addWidget(m_error);
    connect(confirmButton(), &QPushButton::clicked, this, &ReasonDialog::submit);
    m_field->setFocus();
}

void ReasonDialog::submit()
{
    const QString trimmed = m_field->text().trimmed();
    // Counted after trimming: " a " has length 1 and is refused, while "ok" has 2 and passes.
    if (trimmed.size() < kMinLength) {
        m_error->show();
        return;
    }
    m_reason = trimmed;
    accept();
}

QCoro::Task<std::optional<QString>> askReason(QWidget* context, QString languageCode, QString title, QString hint,
                                              QString confirmLabel)
{
    co_return co_await runPosDialog(new ReasonDialog(context, languageCode, title, hint, confirmLabel),
                                    &ReasonDialog::reason);
}

} // namespace velmora
