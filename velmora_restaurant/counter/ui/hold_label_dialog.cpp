/*
 * Asks for a held cart's name in a single field and turns whatever was typed into a label that is
 * not blank. Since any input will do, the confirm button accepts by itself.
 */
#include "velmora_restaurant/counter/ui/hold_label_dialog.h"

#include "velmora_restaurant/counter/l10n/pos_strings.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace velmora {

HoldLabelDialog::HoldLabelDialog(QWidget* context, const QString& languageCode)
    : PosDialogShell(context, languageCode, PosStrings(languageCode)(u"hold"), PosStrings(languageCode)(u"cancel"),
                     PosStrings(languageCode)(u"hold"), QStringLiteral("hold"),
                     {.contentWidth = kWidth, .confirmAccepts = true})
{
    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("hold-field"));
    m_field->setPlaceholderText(PosStrings(languageCode)(u"hold_label"));
    m_field->setMaxLength(kMaxLength);
    content()->addWidget(m_field);
    m_field->setFocus();
}

std::optional<QString> HoldLabelDialog::label() const
{
    // "  Table 4 " gives "Table 4", and spaces alone give the default word. The optional is always
    // filled here; none comes from askHoldLabel() when the dialog is cancelled.
    const QString trimmed = m_field->text().trimmed();
    return trimmed.isEmpty() ? PosStrings(languageCode())(u"hold") : trimmed;
}

QCoro::Task<std::optional<QString>> askHoldLabel(QWidget* context, QString languageCode)
{
    co_return co_await runPosDialog(new HoldLabelDialog(context, languageCode), &HoldLabelDialog::label);
}

} // namespace velmora
