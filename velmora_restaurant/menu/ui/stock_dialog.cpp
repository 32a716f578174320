/*
 * Holds the common course of the stock dialogs, from building the frame to showing a failed
 * change. A subclass calls buildFrame(), adds its fields, then calls finishLayout(), which places
 * the error lines below them. After that follow() runs on each change of the controller and once
 * more after a failed answer, and sets the Save button and the failure line from the controller's
 * state.
 */
#include "velmora_restaurant/menu/ui/stock_dialog.h"

#include "velmora_foundation/core/text/common_words.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/menu/domain/menu_log_tag.h"
#include "velmora_restaurant/menu/l10n/inventory_strings.h"
#include "velmora_restaurant/menu/state/inventory_controller.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

QLabel* errorLine(QWidget* parent, const QString& key)
{
    QLabel* line = WidgetStyle::label(parent);
    line->setObjectName(key);
    WidgetStyle::keepTextColor(line, vm(parent).error);
    line->hide();
    return line;
}

} // namespace

StockDialog::StockDialog(StockItem item, InventoryController& controller, QString language, QWidget* parent)
    : SendingDialog(kMenuLogTag, parent), m_item(std::move(item)), m_controller(&controller),
      m_language(std::move(language))
{
    // follow() is virtual, so the signal reaches the subclass's version. It uses the frame and the
    // failure line, which exist only after finishLayout().
    connect(&controller, &InventoryController::changed, this, &StockDialog::follow);
}

void StockDialog::buildFrame(const QString& title, const QString& keyPrefix, const QString& saveKey)
{
    DialogFrameOptions options;
    // Save must not close the dialog by itself: the typed values are checked and the answer
    // awaited first.
    options.confirmAccepts = false;
    options.confirmKey = saveKey;
    m_frame = DialogFrame::build(this, m_language, title, words::cancel.pick(m_language), words::save.pick(m_language),
                                 keyPrefix, options);
}

void StockDialog::finishLayout(const QString& invalidText, const QString& invalidKey)
{
    m_invalid = errorLine(this, invalidKey);
    m_invalid->setText(invalidText);
    m_frame.content->addWidget(m_invalid);
    m_failure = errorLine(this, QStringLiteral("stock-failure"));
    m_frame.content->addWidget(m_failure);
    m_frame.content->addStretch();
    // Sets the button at once, as a change may already be running when the dialog opens.
    follow();
}

QLineEdit* StockDialog::numberField(const QString& caption, const QString& text, const QString& key)
{
    m_frame.content->addWidget(DialogFrame::caption(m_language, caption));
    auto* field = new QLineEdit(text, this);
    field->setObjectName(key);
    field->setLayoutDirection(Qt::LeftToRight);
    field->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Only a hint to on-screen keyboards; other characters can still be typed or pasted, so the
    // text is checked on saving.
    field->setInputMethodHints(Qt::ImhDigitsOnly);
    m_frame.content->addWidget(field);
    return field;
}

void StockDialog::markInvalid()
{
    m_invalid->show();
    m_frame.scrollTo(this, m_invalid);
}

bool StockDialog::changing() const
{
    return m_controller && m_controller->busy();
}

void StockDialog::follow()
{
    WidgetStyle::setEnabled(m_frame.confirm, !changing());
    // The controller is shared, so its error counts only if this dialog's own request failed.
    // During a new attempt busy() is true and the old error is hidden.
    const bool failed =
        m_failed && m_controller && !m_controller->busy() && m_controller->error() != InventoryError::none;
    if (failed)
        m_failure->setText(inventory_strings::errorText(m_language, m_controller->error()));
    // A line shown under the fields scrolls with them into view: the dialog keeps its height once
    // shown (DialogFrame), so Save stays where it was pressed.
    if (failed != m_failure->isVisible()) {
        m_failure->setVisible(failed);
        if (failed)
            m_frame.scrollTo(this, m_failure);
        else
            m_frame.settleContent(this);
    }
}

// A change signal may have come while the flag was still unset, so a failure calls follow() itself
// to show the line.
void StockDialog::answered(bool taken)
{
    m_failed = !taken;
    if (!taken)
        follow();
}

} // namespace velmora
