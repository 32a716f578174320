/*
 * Turns clicks and typing in the payment dialog into calls on a PayDialogModel, and draws the
 * model's state back into the widgets. The constructor builds the widgets once; after that the
 * model's `changed` signal runs rebuild(), which reads the model afresh, so the amounts, the split
 * and the busy state live in the model alone. Confirming goes through confirmClicked(), which may
 * first ask about a payment already waiting, and the model's `finished` signal closes the dialog
 * through modelFinished(). showPayDialog() wraps the whole run in a coroutine and hands back
 * outcome().
 */
#include "velmora_restaurant/counter/ui/pay_dialog.h"

#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/text/action_fail_text.h"
#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/core/text/display_text.h"
#include "velmora_foundation/ui/choice_chips.h"
#include "velmora_foundation/ui/dialog_frame.h"
#include "velmora_foundation/ui/flow_layout.h"
#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/message_box.h"
#include "velmora_foundation/ui/style_kinds.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/counter/domain/counter_log_tag.h"
#include "velmora_restaurant/counter/l10n/pos_language.h"
#include "velmora_restaurant/counter/l10n/pos_strings.h"
#include "velmora_restaurant/counter/state/pay_dialog_model.h"
#include "velmora_restaurant/counter/state/pos_controller.h"
#include "velmora_restaurant/counter/ui/pos_cart_panel.h"
#include "velmora_restaurant/counter/ui/pos_kv.h"
#include "velmora_restaurant/counter/ui/quick_amounts_editor.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

// Chips are known by their place in these two lists: a tap on index i is read back as
// kPartChoices[i] or kMethods[i], and rebuild() goes the other way with indexOf(). Index 1 of the
// parts is 3 guests, for example. The chips are made by walking the same lists, so a change here
// moves both directions together.
const QList<int> kPartChoices{2, 3, 4, 5, 6};
const QList<PayMethod> kMethods{PayMethod::cash, PayMethod::card, PayMethod::transfer};

// An amount field: digits with "," or ".", written left to right in every language.
QLineEdit* amountField(QWidget* parent, const char* key)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(key));
    field->setLayoutDirection(Qt::LeftToRight);
    field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // Limits the characters, not the form: up to 20 digits, spaces, no-break spaces (which some
    // languages group thousands with), dots and commas, and no minus sign. "1.2.3" and an empty
    // field pass too, so the model gets raw text and has to cope with it.
    field->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9 .,\u00A0\u202F]{0,20}")), field));
    return field;
}

// A section of the content that shows or hides as a whole.
QWidget* section(QVBoxLayout*& layout)
{
    // Made without a parent: the caller adds it to the content layout, and the widgets inside go
    // with it. `layout` is an out parameter, overwritten here with the column to fill.
    auto* widget = new QWidget;
    layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    return widget;
}

void clearLayout(QLayout* layout)
{
    // Widgets are deleted at once, before their item, since a layout item does not own its widget;
    // a spacer has none, and deleting null does nothing. A nested layout would leave its widgets
    // behind, so what goes into a cleared layout must be a widget holding its own children, as the
    // rows of buildLines() are.
    while (QLayoutItem* item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

QString methodText(const PosStrings& strings, PayMethod method)
{
    return strings(payMethodLabelKey(method));
}

} // namespace

// The confirm button does not accept the dialog by itself (`confirmAccepts = false`): a partial
// payment must leave it open for the next one, so accept() is called from modelFinished() instead.
PayDialog::PayDialog(QWidget* context, PosController& controller, PosOrder order, const QString& languageCode)
    : PosDialogShell(context, languageCode,
                     PosStrings(languageCode)(u"pay_title", {{QStringLiteral("n"), QString::number(order.number)}}),
                     PosStrings(languageCode)(u"close"), PosStrings(languageCode)(u"confirm_payment"),
                     QStringLiteral("pay"), {.contentWidth = kWidth, .confirmAccepts = false}, false),
      m_controller{controller}, m_context{context}
{
    const QString code = languageCode;
    const PosStrings strings(code);
    // The order is moved away here; the title above has already read its number, and from now on
    // the order is read through m_model->order().
    m_model = new PayDialogModel(controller, std::move(order), code, this);

    // The summary rows get a container of their own, so buildSummary() can empty its layout
    // without touching the rest of the content.
    auto* summary = new QWidget(box());
    m_summary = new QVBoxLayout(summary);
    m_summary->setContentsMargins(0, 0, 0, 0);
    m_summary->setSpacing(0);
    content()->addWidget(summary);

    QList<ChoiceChips::Option> methods;
    for (const PayMethod method : kMethods)
        methods.append({methodText(strings, method), toCode(method).toLower()});
    // Cash is chip 0 and starts selected; the rebuild() at the end of the constructor then sets
    // whatever method the model holds.
    m_methods = new ChoiceChips(methods, 0, QString::fromLatin1(methodKeyPrefix),
                                [this](int index) { m_model->setMethod(kMethods[index]); });
    content()->addWidget(m_methods);

    // The three buttons wrap when their texts are long (French).
    auto* splitRow = new QWidget(box());
    auto* splits = new FlowLayout(splitRow);
    splits->setContentsMargins(0, 0, 0, 0);
    m_full = WidgetStyle::button(fullKey, "outlined", splitRow);
    m_splitEqual = WidgetStyle::button(splitEqualKey, "outlined", splitRow);
    m_splitItems = WidgetStyle::button(splitItemsKey, "outlined", splitRow);
    // In a QDialog an auto-default button can take the Enter key pressed in a field, which would
    // change the split while the cashier types an amount. The quick chips turn it off as well.
    for (QPushButton* button : {m_full, m_splitEqual, m_splitItems}) {
        button->setAutoDefault(false);
        splits->addWidget(button);
    }
    content()->addWidget(splitRow);
    connect(m_full, &QPushButton::clicked, m_model, &PayDialogModel::fullAmount);
    // An equal split starts with two parts; the parts chips then ask the model for another number,
    // from 2 to 6.
    connect(m_splitEqual, &QPushButton::clicked, this, [this] { m_model->splitEqually(2); });
    connect(m_splitItems, &QPushButton::clicked, m_model, &PayDialogModel::splitByItems);

    QVBoxLayout* equal = nullptr;
    m_equalSection = section(equal);
    equal->addWidget(DialogFrame::caption(code, strings(u"parts")));
    QList<ChoiceChips::Option> parts;
    for (const int n : kPartChoices)
        parts.append({QString::number(n), QString::number(n)});
    m_parts = new ChoiceChips(parts, std::nullopt, QString::fromLatin1(partsKeyPrefix),
                              [this](int index) { m_model->splitEqually(kPartChoices[index]); });
    equal->addWidget(m_parts);
    m_partGuest = WidgetStyle::label(m_equalSection, partGuestKey);
    equal->addWidget(m_partGuest);
    content()->addWidget(m_equalSection);

    QVBoxLayout* items = nullptr;
    m_itemsSection = section(items);
    auto* heading = WidgetStyle::label(m_itemsSection, selectLinesKey);
    heading->setText(strings(u"select_lines"));
    WidgetStyle::setTextStyle(heading, vm(this).text, code, VmTextRole::titleSmall);
    items->addWidget(heading);
    // A layout apart from the heading above and the share below, as buildLines() clears it whole.
    m_lineRows = new QVBoxLayout;
    m_lineRows->setSpacing(0);
    items->addLayout(m_lineRows);
    m_share = WidgetStyle::label(m_itemsSection, shareKey);
    items->addWidget(m_share);
    content()->addWidget(m_itemsSection);

    content()->addWidget(DialogFrame::caption(code, strings(u"payment_amount")));
    m_amount = amountField(box(), amountKey);
    content()->addWidget(m_amount);
    // `textEdited` comes only from the user's typing, not from setText(), so the text rebuild()
    // writes into the field does not come back to the model as an edit. The tendered field relies
    // on the same.
    connect(m_amount, &QLineEdit::textEdited, m_model, &PayDialogModel::setAmountText);

    QVBoxLayout* cash = nullptr;
    m_cashSection = section(cash);
    cash->addWidget(DialogFrame::caption(code, strings(u"tendered")));
    m_tendered = amountField(m_cashSection, tenderedKey);
    cash->addWidget(m_tendered);
    connect(m_tendered, &QLineEdit::textEdited, m_model, &PayDialogModel::setTenderedText);
    auto* quick = new QWidget(m_cashSection);
    m_quickRow = new FlowLayout(quick);
    m_quickRow->setContentsMargins(0, 0, 0, 0);
    // The edit button goes in first and stays: buildQuickChips() removes only its own chips, adds
    // the new ones after this button and takes their parent from it.
    m_quickEdit = new VmTextToolButton(quick);
    m_quickEdit->setObjectName(QString::fromLatin1(quickEditKey));
    m_quickEdit->setToolTip(strings(u"quick_edit"));
    m_quickEdit->setIcon(Icons::icon(IconName::edit, vm(this).text));
    m_quickEdit->setCursor(Qt::PointingHandCursor);
    m_quickRow->addWidget(m_quickEdit);
    connect(m_quickEdit, &QToolButton::clicked, this, [this] { launchTask(editQuickAmounts(), kCounterLogTag, this); });
    cash->addWidget(quick);
    m_change = WidgetStyle::label(m_cashSection, changeKey);
    m_change->setMargin(10);
    // The change comes as the tender chips are tapped: the confirm button the cashier taps next
    // stays where it was.
    WidgetStyle::keepRoomWhenHidden(m_change);
    cash->addWidget(m_change);
    content()->addWidget(m_cashSection);

    m_error = WidgetStyle::label(box(), errorKey);
    content()->addWidget(m_error);
    content()->addStretch(1);

    connect(confirmButton(), &QPushButton::clicked, this, &PayDialog::confirmClicked);
    connect(m_model, &PayDialogModel::changed, this, &PayDialog::rebuild);
    connect(m_model, &PayDialogModel::finished, this, &PayDialog::modelFinished);
    // The first run fills everything: m_summaryOf is still empty, so the summary and the line rows
    // are both built. It has to come after all the widgets are made, because rebuild() uses them
    // without null checks.
    rebuild();
    m_amount->setFocus();
}

PayDialog::~PayDialog() = default;

std::optional<PayResult> PayDialog::outcome() const
{
    // The result of a finished payment wins; without one, the model says what closing the dialog
    // now would give back.
    return m_model->result() ? m_model->result() : m_model->closeResult();
}

QString PayDialog::money(qint64 minor) const
{
    // The qualified name is needed: plain money() would find this member first and not the
    // function of the namespace.
    return velmora::money(languageCode(), minor);
}

void PayDialog::buildSummary()
{
    const PosOrder& order = m_model->order();
    const PosStrings strings(languageCode());
    const VmColors& colors = vm(this);
    clearLayout(m_summary);
    m_summary->addWidget(
        posKvRow(languageCode(), strings(u"total"), money(order.totalMinor), true, std::nullopt, totalKey));
    // Total and due are shown whatever they are, discount and paid only above zero. The order
    // holds the discount as a positive amount and the row shows it negative: 500 minor units are
    // passed to money() as -500.
    if (order.discountMinor > 0) {
        m_summary->addWidget(posKvRow(languageCode(), strings(u"discount"), money(-order.discountMinor), false,
                                      std::nullopt, discountKey));
    }
    if (order.paidMinor > 0)
        m_summary->addWidget(
            posKvRow(languageCode(), strings(u"paid"), money(order.paidMinor), false, std::nullopt, paidKey));
    m_summary->addWidget(posKvRow(languageCode(), strings(u"due"), money(order.dueMinor), true,
                                  posDueColor(colors, order.dueMinor), dueKey));
    for (qsizetype i = 0; i < order.payments.size(); ++i) {
        const PosPayment& payment = order.payments[i];
        auto* line = WidgetStyle::label(nullptr);
        line->setObjectName(QString::fromLatin1(paymentKeyPrefix) + QString::number(i));
        line->setText(payment.label.value_or(QString()) + u' ' + methodText(strings, payment.method) + u' ' +
                      money(payment.amountMinor));
        WidgetStyle::setTextStyle(line, colors.textMuted, languageCode(), VmTextRole::bodySmall);
        m_summary->addWidget(line);
    }
}

// Makes one row per order line and leaves the check marks to rebuild(), which sets them from the
// model while the split by items is on. Run only when the lines change, so a payment that leaves
// the lines alone keeps the existing check boxes.
void PayDialog::buildLines()
{
    const PosOrder& order = m_model->order();
    const VmColors& colors = vm(this);
    clearLayout(m_lineRows);
    // The pointers in the hash were deleted with the rows just above.
    m_lineChecks.clear();
    for (const PosLine& line : order.lines) {
        auto* row = new QWidget;
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 2, 0, 2);
        const QString key = QString::fromLatin1(lineKeyPrefix) + QString::number(line.id);
        const QString name = line.name.inOrArabic(languageCode());
        // The isolates keep a name in the other writing direction from reordering the quantity in
        // front of it, as with an Arabic name after "2× ".
        auto* check = new QCheckBox(WidgetStyle::literal(QString::number(line.quantity) + QStringLiteral("× ") +
                                                         kFirstStrongIsolate + name + kPopDirectionalIsolate),
                                    row);
        check->setObjectName(key);
        WidgetStyle::setTextStyle(check, colors.text, languageCode(), VmTextRole::bodyMedium);
        const qint64 id = line.id;
        // `clicked` and not `toggled`: setChecked() in rebuild() must not reach the model as a
        // tap. The id is captured by value, since `line` refers into the model's order and is gone
        // by then.
        connect(check, &QCheckBox::clicked, this, [this, id] { m_model->toggleLine(id); });
        layout->addWidget(check);
        layout->addStretch(1);
        auto* total = new QLabel(money(line.totalMinor), row);
        total->setObjectName(key + QStringLiteral("-total"));
        WidgetStyle::setTextStyle(total, colors.text, languageCode(), VmTextRole::bodyMedium);
        layout->addWidget(total);
        m_lineRows->addWidget(row);
        m_lineChecks.insert(id, check);
    }
}

void PayDialog::buildQuickChips()
{
    const PosStrings strings(languageCode());
    for (QPushButton* chip : std::as_const(m_quickChips)) {
        m_quickRow->removeWidget(chip);
        delete chip;
    }
    m_quickChips.clear();
    // Keeps a copy of the amounts the chips stand for; rebuild() compares it with the model and
    // comes back here only when they differ.
    m_quickShown = m_model->quickButtons();
    for (const qint64 amount : std::as_const(m_quickShown)) {
        // A named variable, so that the bytes behind constData() live through the call. An amount
        // of 5000 gives "pay-quick-5000".
        const QByteArray key = QByteArray(quickKeyPrefix) + '-' + QByteArray::number(amount);
        QPushButton* chip = WidgetStyle::button(key.constData(), "chip", m_quickEdit->parentWidget());
        chip->setAutoDefault(false);
        WidgetStyle::setText(chip, amount == m_model->exactMinor() ? strings(u"exact") : money(amount));
        connect(chip, &QPushButton::clicked, this, [this, amount] { m_model->quickTender(amount); });
        m_quickRow->addWidget(chip);
        m_quickChips.append(chip);
    }
}

// Brings the widgets in line with the model. It runs on each `changed`, keystrokes included if the
// model reports them, so the costly parts (summary, line rows, quick chips) are remade only when
// their data differs from what is shown.
void PayDialog::rebuild()
{
    const PayDialogModel& model = *m_model;
    const QString code = languageCode();
    const PosStrings strings(code);
    const VmColors& colors = vm(this);
    const bool busy = model.busy();
    using Mode = PayDialogModel::SplitMode;

    if (m_summaryOf != model.order()) {
        // Worked out before m_summaryOf is overwritten, or the lines would be compared with
        // themselves. After a partial payment the paid and due amounts differ but the lines may
        // not: then the summary alone is redone.
        const bool linesChanged = !m_summaryOf || m_summaryOf->lines != model.order().lines;
        m_summaryOf = model.order();
        buildSummary();
        if (linesChanged)
            buildLines();
    }
    if (m_quickShown != model.quickButtons())
        buildQuickChips();

    m_methods->setSelected(static_cast<int>(kMethods.indexOf(model.method())));
    m_methods->setEnabled(!busy);

    WidgetStyle::setText(m_full, strings(u"full_amount"));
    WidgetStyle::setText(m_splitEqual, strings(u"split_equal"));
    WidgetStyle::setText(m_splitItems, strings(u"split_items"));
    WidgetStyle::setEnabled(m_full, !busy);
    WidgetStyle::setEnabled(m_splitEqual, !busy && model.canSplitEqually());
    WidgetStyle::setEnabled(m_splitItems, !busy);

    const bool equal = model.splitMode() == Mode::equal;
    WidgetStyle::setVisible(m_equalSection, equal);
    if (equal) {
        const qsizetype count = model.equalParts().size();
        // The number of parts is turned back into a chip: 4 parts give index 2. A number without a
        // chip gives -1, and then no chip is selected.
        const qsizetype chosen = kPartChoices.indexOf(int(count));
        m_parts->setSelected(chosen < 0 ? std::nullopt : std::optional<int>(int(chosen)));
        m_parts->setEnabled(!busy);
        // The part index counts from 0, the guest on screen from 1.
        WidgetStyle::setText(m_partGuest,
                             strings(u"guest_n", {{QStringLiteral("n"), QString::number(model.partIndex() + 1)}}));
        WidgetStyle::setTextStyle(m_partGuest, colors.textMuted, code, VmTextRole::bodySmall);
    }

    const bool items = model.splitMode() == Mode::items;
    WidgetStyle::setVisible(m_itemsSection, items);
    if (items) {
        // Lines already paid show checked and disabled, whatever the selection says, so they
        // cannot be picked for a second payment here.
        const QSet<qint64> paid = model.paidLines();
        for (auto it = m_lineChecks.cbegin(); it != m_lineChecks.cend(); ++it) {
            const bool isPaid = paid.contains(it.key());
            // Holds back the check box's signals until the end of this turn of the loop, as its
            // state is only being copied from the model.
            const QSignalBlocker quiet(it.value());
            it.value()->setChecked(isPaid || model.selectedLineIds().contains(it.key()));
            WidgetStyle::setEnabled(it.value(), !isPaid && !busy);
        }
        WidgetStyle::setVisible(m_share, model.share() > 0);
        WidgetStyle::setText(m_share, strings(u"share") + QStringLiteral(": ") + money(model.share()));
        WidgetStyle::setTextStyle(m_share, colors.text, code, VmTextRole::titleSmall);
        WidgetStyle::setRole(m_share, code, VmTextRole::titleSmall, 800);
    }

    // Written only when it differs, because setText() moves the cursor to the end, which would
    // disturb someone typing in the middle. The tendered field is treated the same way.
    if (m_amount->text() != model.amountText())
        m_amount->setText(model.amountText());
    // In a split the cashier cannot type the amount; it follows the parts or the lines chosen.
    m_amount->setReadOnly(busy || model.splitMode() != Mode::none);

    const bool cash = model.method() == PayMethod::cash;
    WidgetStyle::setVisible(m_cashSection, cash);
    if (m_tendered->text() != model.tenderedText())
        m_tendered->setText(model.tenderedText());
    m_tendered->setReadOnly(busy);
    const qint64 change = model.changeMinor();
    // Read before the next line changes it. isVisibleTo() tells whether the label would show if
    // the dialog did, so it also works while the dialog is not on the screen yet.
    const bool changeWasShown = m_change->isVisibleTo(this);
    WidgetStyle::setVisible(m_change, cash && change > 0);
    if (!changeWasShown && m_change->isVisibleTo(this)) {
        // On a low screen the box comes below the fold: the cashier must see what to hand back.
        QTimer::singleShot(0, this, [this] {
            // Waits one turn of the event loop: the label gets its text and style only further
            // down, and the layout must have placed it before it can be scrolled to. With `this`
            // as the context, the call is dropped if the dialog is destroyed first.
            if (auto* scroll = box()->findChild<QScrollArea*>())
                scroll->ensureWidgetVisible(m_change);
        });
    }
    WidgetStyle::setText(m_change, strings(u"change_due", {{QStringLiteral("a"), money(change)}}));
    WidgetStyle::setTextStyle(m_change, colors.text, code, VmTextRole::titleMedium, true);
    WidgetStyle::setFill(m_change, colors.brandSoft, 12);

    WidgetStyle::setVisible(m_error, model.error().has_value());
    WidgetStyle::setText(m_error, model.error() ? actionFailText(strings, *model.error()) : QString());
    WidgetStyle::setTextStyle(m_error, colors.error, code, VmTextRole::bodyMedium, true);

    // An amount the model cannot give counts as zero on the button.
    frame().setConfirmLabel(strings(u"confirm_payment") + QStringLiteral(" · ") +
                            money(model.amountMinor().value_or(0)));
    frame().setBusy(busy);
    // Comes after setBusy(), so canConfirm() has the last word on the button.
    WidgetStyle::setEnabled(confirmButton(), model.canConfirm());
}

void PayDialog::confirmClicked()
{
    // Only a payment already waiting needs an answer from the cashier; the other outcomes reach
    // the dialog through the model's signals.
    if (m_model->confirm() == PayDialogModel::Confirmation::paymentWaiting)
        launchTask(askPayAgain(), kCounterLogTag, this);
}

QCoro::Task<> PayDialog::askPayAgain()
{
    // The dialog may be destroyed while the question is open, so `self` is tested before m_model
    // is touched again.
    QPointer<PayDialog> self(this);
    const PosStrings strings(languageCode());
    auto asking = MessageBox::question(this, strings(u"confirm_payment"), strings(u"pay_again_ask"));
    const MessageBox::Button answer = co_await std::move(asking);
    // Nothing but Yes pays again; closing the question counts as a no. The `true` tells the model
    // that the cashier has agreed.
    if (self && answer == QMessageBox::Yes)
        m_model->confirm(true);
}

QCoro::Task<> PayDialog::editQuickAmounts()
{
    QPointer<PayDialog> self(this);
    auto editing = showQuickAmountsEditor(this, m_controller.quickPay(), languageCode());
    co_await std::move(editing);
    // The editor works on the controller's quick amounts and not through the model, so the chips
    // are refreshed by hand here. If the list is the same, they are left as they are.
    if (self)
        rebuild();
}

void PayDialog::modelFinished()
{
    // The notice goes over the page, as the dialog is about to close; m_context is a QPointer, and
    // the dialog itself stands in if the page is gone. Only a payment put in the queue gets a
    // notice here.
    if (m_model->result() && m_model->result()->queued)
        PosCartPanel::showNotice(m_context ? m_context : this,
                                 queuedActionText(PosStrings(languageCode()), m_controller.online()));
    accept();
}

QCoro::Task<std::optional<PayResult>> showPayDialog(QWidget* context, PosController& controller, PosOrder order,
                                                    QString languageCode)
{
    // Settled before the dialog is made, since its title, its texts and its money formats all use
    // this code.
    if (languageCode.isEmpty())
        languageCode = posInterfaceLanguage();
    // The coroutine does not own the dialog while it waits: if it is destroyed meanwhile, the
    // pointer turns null and the result stays empty.
    QPointer<PayDialog> dialog = new PayDialog(context, controller, std::move(order), languageCode);
    auto shown = runDialog(dialog.data());
    co_await std::move(shown);
    std::optional<PayResult> result;
    if (dialog) {
        // Read while the dialog and its model still exist. deleteLater() then waits for the event
        // loop, so code of the dialog that may still be on the stack can finish.
        result = dialog->outcome();
        dialog->deleteLater();
    }
    co_return result;
}

} // namespace velmora
