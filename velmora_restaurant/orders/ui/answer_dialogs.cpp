/*
 * Builds the two dialogs that answer an order, one for the preparation minutes and one for the
 * reason of a rejection, and wraps each in a coroutine that shows it and hands back the answer or
 * nothing. Confirm leads to the dialog's own submit(), which stores the answer and accepts, or
 * leaves the dialog open when the input gives no valid answer. The coroutine reads the stored
 * answer only after an accepted result, then schedules the dialog for deletion. answerQuestions()
 * packs both coroutines for the order answer flow to call when it needs them.
 */
#include "velmora_restaurant/orders/ui/answer_dialogs.h"

#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/core/text/common_words.h"
#include "velmora_foundation/core/text/text_table.h"
#include "velmora_foundation/ui/dialog_frame.h"
#include "velmora_foundation/ui/flow_layout.h"
#include "velmora_foundation/ui/run_dialog.h"
#include "velmora_foundation/ui/start_aligned.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/orders/domain/prep_minutes.h"
#include "velmora_restaurant/orders/l10n/order_dialog_texts.h"
#include "velmora_restaurant/orders/l10n/order_labels.h"
#include "velmora_restaurant/orders/l10n/reason_texts.h"
#include "velmora_restaurant/orders/ui/row_radio.h"

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace velmora {

namespace {

QPushButton* button(const QString& key, const QString& text, const char* kind, QWidget* parent)
{
    QPushButton* b = WidgetStyle::variant(kind, parent);
    WidgetStyle::setText(b, text);
    b->setObjectName(key);
    // QDialog lets Enter press an auto-default button. Enter in the minutes field could then press
    // a chip, and choose() would clear the number just typed.
    b->setAutoDefault(false);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

QLabel* answerDialogsTextLabel(const QString& text, const QString& language, VmTextRole role, QWidget* parent,
                               int weight = 0)
{
    auto* l = new QLabel(text, parent);
    l->setWordWrap(true);
    WidgetStyle::setRole(l, language, role, weight);
    return l;
}

} // namespace

PrepDialog::PrepDialog(const QString& language, const QString& heading, QWidget* parent)
    : QDialog(parent), m_language{language}, m_selected{kDefaultPrepMinutes}
{
    setObjectName(QStringLiteral("prep-dialog"));
    // The frame must not accept on Confirm by itself: submit() checks the typed minutes first and
    // may keep the dialog open.
    const DialogFrame frame =
        DialogFrame::build(this, language, orderDialogTitle(order_dialog_texts::prepTitle.pick(language), heading),
                           words::cancel.pick(language), words::confirm.pick(language), QStringLiteral("prep"),
                           {.confirmAccepts = false, .confirmKey = {}});
    QVBoxLayout* column = frame.content;
    column->setSpacing(12);

    auto* chips = new QWidget;
    auto* chipRow = new FlowLayout(chips, 8, 8);
    chipRow->setRowAlignment(Qt::AlignTop);
    for (const int minutes : kPrepMinuteChoices) {
        QPushButton* chip =
            button(QStringLiteral("prep-chip-%1").arg(minutes),
                   ltrIsolate(QString::number(minutes)) + words::minutesSuffix.pick(language), "chip", chips);
        chip->setCheckable(true);
        connect(chip, &QPushButton::clicked, this, [this, minutes] { choose(minutes); });
        chipRow->addWidget(chip);
        // Chips are kept in the order of kPrepMinuteChoices, because showState() finds a chip's
        // minutes by its index.
        m_chips.append(chip);
    }
    column->addWidget(chips);

    column->addWidget(answerDialogsTextLabel(order_dialog_texts::orEnterMinutes.pick(language), language,
                                             VmTextRole::labelLarge, this));
    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("prep-minutes-field"));
    m_field->setLayoutDirection(Qt::LeftToRight);
    m_field->setInputMethodHints(Qt::ImhDigitsOnly);
    // The pattern also accepts an empty field. QLineEdit emits returnPressed only for acceptable
    // input, so with "+" in place of "*" Enter in an empty field would no longer submit the
    // selected chip.
    m_field->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_field));
    // textEdited comes from the user's typing alone. The clear() in choose() does not emit it, so
    // edited() does not run for a pressed chip.
    connect(m_field, &QLineEdit::textEdited, this, &PrepDialog::edited);
    column->addWidget(m_field);
    QLabel* help =
        answerDialogsTextLabel(order_dialog_texts::prepHelp.pick(language), language, VmTextRole::bodySmall, this);
    WidgetStyle::setTextColor(help, vm(this).textMuted);
    column->addWidget(help);
    m_error =
        answerDialogsTextLabel(order_dialog_texts::prepInvalid.pick(language), language, VmTextRole::bodySmall, this);
    m_error->setObjectName(QStringLiteral("prep-minutes-error"));
    WidgetStyle::setTextColor(m_error, vm(this).error);
    column->addWidget(m_error);

    connect(frame.confirm, &QPushButton::clicked, this, &PrepDialog::submit);
    // Enter in the field submits the minutes typed, as Confirm does.
    connect(m_field, &QLineEdit::returnPressed, this, &PrepDialog::submit);
    frame.confirm->setMinimumHeight(44);
    // Comes last, as it needs the chips, the field and the error label to exist; it also hides the
    // error, which was created with its text.
    showState();
}

// A pressed chip replaces a typed number: the field has to be emptied, since submit() prefers
// whatever it holds.
void PrepDialog::choose(int minutes)
{
    m_selected = minutes;
    m_field->clear();
    m_invalid = false;
    showState();
}

// Leaves m_selected alone, so emptying the field brings the earlier chip back: with 30 selected,
// typing 35 unchecks every chip, and deleting it checks 30 again.
void PrepDialog::edited()
{
    m_invalid = false;
    showState();
}

// A typed number wins over the selected chip, which counts only while the field is blank. If the
// text does not parse, the error shows, m_chosen keeps its value and the dialog stays open; the
// chip is not used as a fallback.
void PrepDialog::submit()
{
    if (!m_field->text().trimmed().isEmpty()) {
        const std::optional<int> typed = parsePrepMinutes(m_field->text());
        if (!typed) {
            m_invalid = true;
            showState();
            return;
        }
        m_chosen = *typed;
    } else {
        m_chosen = m_selected;
    }
    accept();
}

// Derives the look of the chips, the field and the error from m_selected, m_invalid and the
// field's text. Call it after changing any of them. It also checks a selected chip again when a
// second click on it has just unchecked it.
void PrepDialog::showState()
{
    const bool typed = !m_field->text().trimmed().isEmpty();
    for (qsizetype i = 0; i < m_chips.size(); ++i)
        m_chips.at(i)->setChecked(!typed && kPrepMinuteChoices.at(size_t(i)) == m_selected);
    m_error->setVisible(m_invalid);
    WidgetStyle::setInputError(m_field, m_invalid);
}

RejectDialog::RejectDialog(const QString& language, const QString& heading, QWidget* parent)
    : QDialog(parent), m_language{language}
{
    setObjectName(QStringLiteral("reject-dialog"));
    const DialogFrame frame =
        DialogFrame::build(this, language, orderDialogTitle(words::reject.pick(language), heading),
                           words::cancel.pick(language), words::confirm.pick(language), QStringLiteral("reject"),
                           {.contentWidth = 400, .confirmAccepts = false, .confirmKey = {}});
    QVBoxLayout* column = frame.content;
    column->setSpacing(6);
    column->addWidget(answerDialogsTextLabel(order_dialog_texts::rejectHeading.pick(language), language,
                                             VmTextRole::titleSmall, this, 700));
    // The group is exclusive, so once a reason is picked one stays picked, and Confirm never has
    // to be disabled again.
    m_reasons = new QButtonGroup(this);
    for (const RejectReason reason : choiceValues<RejectReason>()) {
        auto* row = new RowRadio(label(reason, language), this);
        row->setObjectName(QStringLiteral("reject-reason-") + toCode(reason));
        row->setMinimumHeight(40);
        WidgetStyle::setRole(row, language, VmTextRole::bodyLarge);
        m_reasons->addButton(row);
        // Picking another reason also emits toggled(false) from the row that loses the mark; that
        // one is ignored, so it cannot disturb m_reason. m_confirm is set further down, so no row
        // may be checked before then.
        connect(row, &QRadioButton::toggled, this, [this, reason](bool on) {
            if (on) {
                m_reason = reason;
                m_confirm->setEnabled(true);
            }
        });
        column->addWidget(row);
    }
    column->addSpacing(8);
    column->addWidget(
        answerDialogsTextLabel(order_dialog_texts::noteLabel.pick(language), language, VmTextRole::labelLarge, this));
    m_note = new QPlainTextEdit(this);
    m_note->setObjectName(QStringLiteral("reject-note"));
    m_note->setTabChangesFocus(true);
    const int lineHeight = m_note->fontMetrics().lineSpacing();
    m_note->setFixedHeight(3 * lineHeight + 28);
    connect(m_note, &QPlainTextEdit::textChanged, this, &RejectDialog::noteEdited);
    column->addWidget(m_note);
    m_counter = new QLabel(this);
    m_counter->setObjectName(QStringLiteral("reject-note-counter"));
    m_counter->setAlignment(Qt::AlignTrailing);
    // A count keeps to the end of the field in either direction, whatever its figures' own.
    alignToReadingSide(m_counter);
    WidgetStyle::setRole(m_counter, language, VmTextRole::bodySmall);
    WidgetStyle::setTextColor(m_counter, vm(this).textMuted);
    column->addWidget(m_counter);
    column->addStretch(1);

    m_confirm = frame.confirm;
    m_confirm->setEnabled(false);
    m_confirm->setMinimumHeight(44);
    connect(m_confirm, &QPushButton::clicked, this, &RejectDialog::submit);
    // Fills the counter for the empty note, "0/300" with a limit of 300.
    noteEdited();
}

void RejectDialog::noteEdited()
{
    // The field takes no more than the platform keeps; a paste is cut at the limit.
    const QString text = m_note->toPlainText();
    if (text.size() > RejectChoice::maxNoteLength) {
        QTextCursor cursor = m_note->textCursor();
        // With 290 characters and 20 more pasted at the start, the text is 310 long and the cursor
        // stands at 20: the last 10 characters of the note go and the cursor returns to 20. After
        // a paste at the end it would stand at 310, past the cut text, and is held at 300.
        const int position = std::min(cursor.position(), RejectChoice::maxNoteLength);
        m_note->setPlainText(text.left(RejectChoice::maxNoteLength));
        // setPlainText() has moved the cursor to the start, so it is put back where the user was.
        cursor = m_note->textCursor();
        cursor.setPosition(position);
        m_note->setTextCursor(cursor);
        return; // setPlainText() came back here with the cut text
    }
    m_counter->setText(ltrIsolate(QStringLiteral("%1/%2").arg(text.size()).arg(RejectChoice::maxNoteLength)));
}

// Without a choice from buildRejectChoice() the dialog stays open and nothing is returned to the
// caller.
void RejectDialog::submit()
{
    m_choice = buildRejectChoice(m_reason, m_note->toPlainText());
    if (m_choice)
        accept();
}

// Language and heading are taken by value, so the coroutine owns them while it waits. `context` is
// used only before the co_await and may be gone by the time the user answers.
QCoro::Task<std::optional<int>> askPrepMinutes(QWidget* context, QString language, QString heading)
{
    QPointer<PrepDialog> dialog = new PrepDialog(language, heading, context ? context->window() : nullptr);
    const int result = co_await runDialog(dialog);
    std::optional<int> minutes;
    // The dialog belongs to the window it is shown over and can be destroyed with it during the
    // wait. The QPointer is then null and the result stays empty.
    if (dialog) {
        if (result == QDialog::Accepted)
            minutes = dialog->minutes();
        dialog->deleteLater();
    }
    co_return minutes;
}

// Works as askPrepMinutes() does. The choice is copied out of the dialog before its deletion is
// scheduled, as choice() returns a reference into it.
QCoro::Task<std::optional<RejectChoice>> askRejectReason(QWidget* context, QString language, QString heading)
{
    QPointer<RejectDialog> dialog = new RejectDialog(language, heading, context ? context->window() : nullptr);
    const int result = co_await runDialog(dialog);
    std::optional<RejectChoice> choice;
    if (dialog) {
        if (result == QDialog::Accepted)
            choice = dialog->choice();
        dialog->deleteLater();
    }
    co_return choice;
}

// The questions may be asked long after this call, so they hold copies of the texts and a guarded
// pointer. If the context is gone by then, the dialog opens without a parent.
OrderAnswerFlow::Questions answerQuestions(QWidget* context, const QString& language, const QString& heading)
{
    const QPointer<QWidget> over(context);
    OrderAnswerFlow::Questions questions;
    questions.prepMinutes = [over, language, heading] { return askPrepMinutes(over, language, heading); };
    questions.rejectReason = [over, language, heading] { return askRejectReason(over, language, heading); };
    return questions;
}

} // namespace velmora
