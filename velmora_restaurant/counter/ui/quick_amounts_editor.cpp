/*
 * Runs a one-field dialog that starts with the stored amounts and writes them back only once the
 * text parses. The shell is told not to accept on confirm, so save() alone decides between closing
 * the dialog and showing the error label. Typing or restoring the defaults hides that label again.
 * showQuickAmountsEditor() awaits the run and then disposes of the dialog.
 */
#include "velmora_restaurant/counter/ui/quick_amounts_editor.h"

#include "velmora_foundation/ui/run_dialog.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/counter/domain/quick_pay.h"
#include "velmora_restaurant/counter/l10n/pos_strings.h"
#include "velmora_restaurant/counter/state/quick_pay_prefs.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

QuickAmountsEditor::QuickAmountsEditor(QWidget* context, QuickPayPrefs& prefs, const QString& languageCode)
    : PosDialogShell(context, languageCode, PosStrings(languageCode)(u"quick_edit"), PosStrings(languageCode)(u"close"),
                     PosStrings(languageCode)(u"save"), QStringLiteral("quick"),
                     {.contentWidth = kWidth, .confirmAccepts = false}),
      m_prefs{prefs}
{
    const PosStrings strings(languageCode);
    const VmColors& colors = vm(this);
    auto* hint = WidgetStyle::label(box(), hintKey);
    hint->setText(strings(u"quick_hint"));
    WidgetStyle::setTextStyle(hint, colors.textMuted, languageCode, VmTextRole::bodySmall);
    content()->addWidget(hint);

    m_field = new QLineEdit(quickAmountsText(prefs.amounts()), box());
    m_field->setObjectName(QString::fromLatin1(fieldKey));
    // Keeps the comma-separated list in reading order when the dialog itself is laid out right to
    // left.
    m_field->setLayoutDirection(Qt::LeftToRight);
    m_field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    content()->addWidget(m_field);

    m_error = WidgetStyle::label(box(), errorKey);
    m_error->setText(strings(u"quick_invalid"));
    WidgetStyle::setTextStyle(m_error, colors.error, languageCode, VmTextRole::bodySmall);
    m_error->hide();
    content()->addWidget(m_error);

    QPushButton* reset = frame().addLeadingAction(QString::fromLatin1(resetKey), strings(u"quick_reset"));
    connect(reset, &QPushButton::clicked, this, [this] {
        m_field->setText(quickAmountsText(defaultQuickAmounts()));
        m_error->hide();
    });
    // textEdited is emitted for the user's typing but not for setText(), which is why the reset
    // handler above hides the error itself.
    connect(m_field, &QLineEdit::textEdited, m_error, &QWidget::hide);
    connect(confirmButton(), &QPushButton::clicked, this, &QuickAmountsEditor::save);
    m_field->setFocus();
}

void QuickAmountsEditor::save()
{
    const std::optional<QList<qint64>> amounts = parseQuickAmounts(m_field->text());
    if (!amounts) {
        m_error->show();
        return;
    }
    // Reached only with a parsed list, so a refused text leaves the stored amounts as they were.
    m_prefs.save(*amounts);
    accept();
}

QCoro::Task<> showQuickAmountsEditor(QWidget* context, QuickPayPrefs& prefs, QString languageCode)
{
    // The guarded pointer turns null if the dialog is destroyed together with its parent during
    // the await, so deleteLater() is called only on a living dialog.
    QPointer<QuickAmountsEditor> dialog = new QuickAmountsEditor(context, prefs, languageCode);
    auto shown = runDialog(dialog.data());
    co_await std::move(shown);
    if (dialog)
        dialog->deleteLater();
}

} // namespace velmora
