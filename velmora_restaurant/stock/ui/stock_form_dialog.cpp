/*
 * Builds the frame shared by the stock forms and keeps its Save button and error line in step with
 * the controller. The constructor lays out the title, an empty body column and the error label,
 * then wires Save to save(), a reader's burst to onScan() and the controller's changes to
 * follow(). Derived forms fill the body with addField() or rebuildInBody(). follow() alone decides
 * the error text, so setOwnError() and answered() go through it.
 */
#include "velmora_restaurant/stock/ui/stock_form_dialog.h"

#include "velmora_foundation/ui/discard_later.h"
#include "velmora_foundation/ui/flush_layout.h"
#include "velmora_foundation/ui/scan_burst.h"
#include "velmora_foundation/ui/settle_layouts.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/stock/domain/stock_log_tag.h"
#include "velmora_restaurant/stock/l10n/inv_strings.h"
#include "velmora_restaurant/stock/l10n/stock_texts.h"
#include "velmora_restaurant/stock/state/stock_controller.h"

#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

StockFormDialog::StockFormDialog(StockController& controller, QString language, const QString& title,
                                 const QString& keyPrefix, const QString& saveKey,
                                 const std::optional<QString>& saveLabel, QWidget* parent)
    : SendingDialog(kStockLogTag, parent), m_controller(&controller), m_language(std::move(language))
{
    const InvStrings strings(m_language);
    DialogFrameOptions options;
    options.contentWidth = contentWidth;
    // The click itself must not close the dialog, since save() may find a wrong value or the write
    // may be refused.
    options.confirmAccepts = false;
    options.confirmKey = saveKey;
    m_frame = DialogFrame::build(this, m_language, title, strings(u"cancel"), saveLabel.value_or(strings(u"save")),
                                 keyPrefix, options);
    auto* fields = new QWidget(this);
    m_body = flushColumn(fields, 12);
    m_frame.content->addWidget(fields);
    m_frame.content->addStretch();
    // Under the fields but outside their scrolling, just above Save: a refusal is read where the
    // eye is, however far down a long form was scrolled.
    m_error = WidgetStyle::label(this, errorKey);
    m_error->setWordWrap(true);
    WidgetStyle::keepFont(m_error, m_language, 14, 700);
    WidgetStyle::keepTextColor(m_error, vm(this).error);
    m_error->hide();
    m_frame.addFoot(m_error);
    connect(m_frame.confirm, &QPushButton::clicked, this, [this] { save(); });
    ScanBurst::watch(this, [this](const QString& code) { onScan(code); });
    connect(&controller, &StockController::changed, this, &StockFormDialog::follow);
    // Sets the first state. During construction this reaches only this class's follow(), not a
    // derived override.
    follow();
}

StockController* StockFormDialog::controller() const
{
    return m_controller.data();
}

QLineEdit* StockFormDialog::addField(const QString& caption, const char* key, bool leftToRight, const QString& text)
{
    m_body->addWidget(DialogFrame::caption(m_language, caption));
    auto* field = new QLineEdit(text, this);
    field->setObjectName(QString::fromLatin1(key));
    if (leftToRight) {
        field->setLayoutDirection(Qt::LeftToRight);
        field->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    m_body->addWidget(field);
    return field;
}

void StockFormDialog::onScan(const QString&) {}

void StockFormDialog::setOwnError(const QString& text, QWidget* faulty)
{
    // Even an empty `text` counts as an own error from here on: follow() then hides the line and
    // no longer shows the controller's error.
    m_ownError = text;
    follow();
    if (faulty)
        bringIntoView(faulty);
}

void StockFormDialog::bringIntoView(QWidget* field)
{
    // Rows made a moment ago have their places once the layouts settled.
    settleLayouts();
    m_frame.scrollTo(this, field);
    field->setFocus(Qt::OtherFocusReason);
}

void StockFormDialog::answered(bool taken)
{
    if (!taken)
        follow();
}

void StockFormDialog::follow()
{
    StockController* stock = m_controller.data();
    WidgetStyle::setEnabled(m_frame.confirm, stock && !stock->busy());
    QString text;
    if (m_ownError)
        text = *m_ownError;
    else if (stock)
        text = stockErrorText(InvStrings(m_language), stock->error());
    WidgetStyle::setText(m_error, text);
    // Acts only when the line must appear or go: a text with the line still hidden compares false
    // with true, so it is shown and the body settles. isHidden() is asked because isVisible() is
    // also false while the dialog itself is not on screen.
    if (text.isEmpty() != m_error->isHidden()) {
        m_error->setVisible(!text.isEmpty());
        settleBody();
    }
}

void StockFormDialog::rebuildInBody(QWidget*& box, int spacing, const std::function<void(QVBoxLayout*)>& fill)
{
    // The index is read first, while the old box still has its place in the layout.
    const int at = m_body->indexOf(box);
    discardLater(box);
    // `box` refers to the caller's own pointer, so the form holds the new widget from here on.
    box = new QWidget(this);
    fill(flushColumn(box, spacing));
    m_body->insertWidget(at, box);
    // A layout shows a child added to a visible parent only on a later turn of the event loop;
    // shown now, the box counts when the body settles.
    box->show();
    settleBody();
}

void StockFormDialog::settleBody()
{
    // The dialog keeps its height once shown (DialogFrame): what was added scrolls with the fields.
    m_frame.settleContent(this);
}

} // namespace velmora
