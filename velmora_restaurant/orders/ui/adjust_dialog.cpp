/*
 * Asks how many units of one order line to remove, for which reason and with what optional note,
 * then has the orders controller carry it out. The dialog only gathers input: the step buttons and
 * radios write to its quantity and reason members, and choice() turns these and the note into the
 * request. openAdjustDialog() is the entry point, a coroutine that shows the dialog, reads the
 * choice after acceptance, awaits the action and reports the outcome in a notice. Widgets and
 * controller can go away while it is suspended, so it looks at them through guarded pointers after
 * each wait.
 */
#include "velmora_restaurant/orders/ui/adjust_dialog.h"

#include "velmora_foundation/core/text/app_l10n.h"
#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/core/text/common_words.h"
#include "velmora_foundation/core/text/display_text.h"
#include "velmora_foundation/core/text/text_table.h"
#include "velmora_foundation/ui/dialog_frame.h"
#include "velmora_foundation/ui/notice.h"
#include "velmora_foundation/ui/run_dialog.h"
#include "velmora_foundation/ui/start_aligned.h"
#include "velmora_foundation/ui/style_kinds.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/orders/l10n/order_dialog_texts.h"
#include "velmora_restaurant/orders/l10n/order_labels.h"
#include "velmora_restaurant/orders/l10n/reason_texts.h"
#include "velmora_restaurant/orders/state/orders_controller.h"
#include "velmora_restaurant/orders/ui/row_radio.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace velmora {

namespace {
// Counted in QString's UTF-16 units; the line edit cuts longer typed or pasted text off at this
// length.
constexpr int kMaxNote = 300;

QLabel* textLabel(const QString& text, const QString& language, VmTextRole role, QWidget* parent, int weight = 0)
{
    auto* l = new QLabel(text, parent);
    l->setWordWrap(true);
    WidgetStyle::setRole(l, language, role, weight);
    return l;
}

QPushButton* stepButton(const QString& key, const QString& text, QWidget* parent)
{
    auto* b = new VmOutlinedButton(WidgetStyle::literal(text), parent);
    b->setObjectName(key);
    // Push buttons inside a dialog are auto-default unless told otherwise, so Enter typed in the
    // note could otherwise trigger a step.
    b->setAutoDefault(false);
    // Room for the sign itself, not for the padding of wide outlined buttons.
    b->setStyleSheet(QStringLiteral("padding: 0px; min-height: 44px; max-height: 44px; font-size: 20px;"));
    b->setFixedWidth(52);
    return b;
}
} // namespace

// The quantity starts at the largest removable amount, so confirming at once removes as much as is
// allowed. It is initialised from m_max, which therefore has to be declared before m_qty in the
// class.
AdjustDialog::AdjustDialog(const Order& order, const OrderLine& line, const QString& language, const QString& heading,
                           QWidget* parent)
    : QDialog(parent), m_line{line}, m_language{language}, m_max{maxRemovable(order, line)}, m_qty{m_max}
{
    setObjectName(QStringLiteral("adjust-dialog"));
    const DialogFrame frame = DialogFrame::build(
        this, language, orderDialogTitle(order_dialog_texts::adjustTitle.pick(language), heading),
        words::cancel.pick(language), order_dialog_texts::confirmRemoval.pick(language), QStringLiteral("adjust"));
    QVBoxLayout* column = frame.content;
    // The name is isolated so that a name in the other writing direction cannot reorder the count
    // and the sign before it.
    QLabel* lineText =
        textLabel(QString::number(line.quantity) + QStringLiteral("× ") + isolate(line.name.pick(language)), language,
                  VmTextRole::bodyLarge, this, 700);
    lineText->setObjectName(QStringLiteral("adjust-line"));
    // It starts with the count: aligned by its text it would go to the left in Arabic.
    alignToStart(lineText, language);
    column->addWidget(lineText);
    column->addWidget(
        textLabel(order_dialog_texts::quantityRemoved.pick(language), language, VmTextRole::labelLarge, this));

    auto* stepRow = new QHBoxLayout;
    m_minus = stepButton(QStringLiteral("adjust-minus"), QStringLiteral("-"), this);
    m_plus = stepButton(QStringLiteral("adjust-plus"), QStringLiteral("+"), this);
    m_qtyLabel = textLabel({}, language, VmTextRole::titleLarge, this);
    m_qtyLabel->setObjectName(QStringLiteral("adjust-qty"));
    m_qtyLabel->setAlignment(Qt::AlignCenter);
    m_qtyLabel->setMinimumWidth(48);
    m_amount = textLabel({}, language, VmTextRole::titleSmall, this, 700);
    m_amount->setObjectName(QStringLiteral("adjust-amount"));
    m_amount->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
    stepRow->addWidget(m_minus);
    stepRow->addWidget(m_qtyLabel);
    stepRow->addWidget(m_plus);
    stepRow->addStretch(1);
    stepRow->addWidget(m_amount);
    connect(m_minus, &QPushButton::clicked, this, [this] { step(-1); });
    connect(m_plus, &QPushButton::clicked, this, [this] { step(1); });
    column->addLayout(stepRow);

    column->addWidget(textLabel(words::reason.pick(language), language, VmTextRole::labelLarge, this));
    auto* reasons = new QButtonGroup(this);
    for (const AdjustReason reason : choiceValues<AdjustReason>()) {
        auto* radio = new RowRadio(label(reason, language), this);
        radio->setObjectName(QStringLiteral("adjust-reason-") + toCode(reason));
        WidgetStyle::setRole(radio, language, VmTextRole::bodyMedium);
        // Checked before the signal is connected: m_reason already holds this value, so the
        // handler need not run for the initial selection.
        radio->setChecked(reason == m_reason);
        reasons->addButton(radio);
        // A change of selection emits toggled twice, once for the button going off and once for
        // the one going on; only the latter may store its reason.
        connect(radio, &QRadioButton::toggled, this, [this, reason](bool on) {
            if (on)
                m_reason = reason;
        });
        column->addWidget(radio);
    }

    m_note = new QLineEdit(this);
    m_note->setObjectName(QStringLiteral("adjust-note"));
    m_note->setPlaceholderText(order_dialog_texts::adjustNoteHint.pick(language));
    m_note->setMaxLength(kMaxNote);
    column->addWidget(m_note);
    QLabel* info = textLabel(order_dialog_texts::adjustInfo.pick(language), language, VmTextRole::bodySmall, this);
    WidgetStyle::setTextColor(info, vm(this).textMuted);
    column->addWidget(info);
    // Removing units changes the customer's order: only a click confirms it, never Enter typed at
    // the end of the note.
    for (QPushButton* button : {frame.cancel, frame.confirm}) {
        button->setDefault(false);
        button->setAutoDefault(false);
    }

    // Comes last because it writes to the step buttons and both labels, which must exist by then.
    showQuantity();
}

// Removing the line's full quantity is expressed as no quantity at all. For a line of 3, a
// selection of 3 gives nullopt and a selection of 2 gives 2. If fewer units are removable than the
// line holds, a number is passed even at the maximum. The note goes along as typed, possibly
// empty.
AdjustChoice AdjustDialog::choice() const
{
    const std::optional<int> quantity = m_qty == m_line.quantity ? std::nullopt : std::optional<int>(m_qty);
    return AdjustChoice(m_line.lineId, quantity, m_reason, m_note->text());
}

void AdjustDialog::step(int delta)
{
    // The upper bound is raised to at least 1 because std::clamp is undefined when its upper bound
    // lies below the lower one. With a maximum of 3, a step up from 3 gives 4 and is clamped back
    // to 3.
    m_qty = std::clamp(m_qty + delta, 1, std::max(1, m_max));
    showQuantity();
}

void AdjustDialog::showQuantity()
{
    // Each button is disabled at its end of the range, so at 1 only plus can work, and with a
    // maximum of 1 neither does.
    m_minus->setEnabled(m_qty >= 2);
    m_plus->setEnabled(m_qty < m_max);
    m_qtyLabel->setText(ltrIsolate(QString::number(m_qty)));
    // The amount is computed in minor units before formatting: 2 units at 1250 each pass 2500 to
    // money().
    m_amount->setText(money(m_language, m_line.unitPriceMinor * m_qty));
}

// Order, line and language are taken by value so that the coroutine keeps its own copies across
// its waits, whatever happens to the caller's.
QCoro::Task<> openAdjustDialog(QWidget* context, OrdersController* orders, Order order, OrderLine line,
                               QString language)
{
    QPointer<QWidget> anchor = context;
    QPointer<OrdersController> controller = orders;
    // Without a controller there are no permissions to ask, and the heading is built as if finance
    // may be viewed.
    const QString heading = orderHeading(AppL10n::of(language), order, !orders || orders->permissions().viewFinance());
    QPointer<AdjustDialog> dialog =
        new AdjustDialog(order, line, language, heading, context ? context->window() : nullptr);
    const int result = co_await runDialog(dialog);
    // The dialog is a child of the context's window and is destroyed with it, even while open;
    // then there is no choice to read.
    if (!dialog)
        co_return;
    // Read before the dialog is released and before the next wait, during which the event loop may
    // delete it.
    const AdjustChoice choice = dialog->choice();
    dialog->deleteLater();
    if (result != QDialog::Accepted || !controller)
        co_return;
    const bool done = co_await controller->adjustLine(order.id, choice);
    // The request has run by now; a vanished anchor or controller only means that its outcome is
    // not shown.
    if (!anchor || !controller)
        co_return;
    Notice::show(anchor,
                 done ? order_dialog_texts::orderUpdated.pick(language)
                      : ordersErrorText(AppL10n::of(language), controller->error()),
                 QStringLiteral("adjust-notice"));
}

} // namespace velmora
