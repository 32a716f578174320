/*
 * Lets the user edit the welcome message in several languages and sends it through the invite
 * controller. Each language has its own field, counter and error line; typing passes through
 * keepWithinLimit() to rebuild(), which redraws the state from the fields and the flags
 * m_emptyMark, m_failed and m_sending. Save and Restore both end in send(), which closes the
 * dialog only when the controller reports the message stored, and otherwise leaves it open with
 * the typed texts. showWelcomeEditor() runs the dialog and shows a notice after success.
 */
#include "velmora_restaurant/loyalty/ui/welcome_editor.h"

#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/text/app_l10n.h"
#include "velmora_foundation/core/text/common_words.h"
#include "velmora_foundation/ui/notice.h"
#include "velmora_foundation/ui/plain_text_label.h"
#include "velmora_foundation/ui/run_dialog.h"
#include "velmora_foundation/ui/start_aligned.h"
#include "velmora_foundation/ui/styled_text.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/loyalty/domain/loyalty_log_tag.h"
#include "velmora_restaurant/loyalty/domain/welcome_choice.h"
#include "velmora_restaurant/loyalty/l10n/invite_texts.h"
#include "velmora_restaurant/loyalty/state/invite_controller.h"
#include "velmora_restaurant/loyalty/ui/invite_code_actions.h"

#include <QDebug>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextOption>
#include <QVBoxLayout>

namespace velmora {

namespace {

// Two lines show at once (more scroll), so the three fields and the error fit a small screen.
constexpr int kVisibleLines = 2;

} // namespace

// Takes the defaults and the language from the time of opening. Later changes of controller or
// theme only redraw the dialog; they replace neither the typed texts nor the language.
WelcomeEditor::WelcomeEditor(InviteController& controller, const InviteInfo& info, const QString& language,
                             QWidget* parent)
    : QDialog(parent), m_controller(&controller), m_defaults(info.welcomeDefaults), m_language(language)
{
    setModal(true);
    setObjectName(QString::fromLatin1(key));
    DialogFrameOptions options;
    options.contentWidth = 480;
    // Save must not close the dialog by itself: send() calls accept() once the message is stored,
    // so a failed save leaves the texts on screen.
    options.confirmAccepts = false;
    options.confirmKey = QString::fromLatin1(saveKey);
    m_frame = DialogFrame::build(this, language, invite_texts::editorTitle.pick(language), words::cancel.pick(language),
                                 words::save.pick(language), QStringLiteral("invite-welcome"), options);
    m_help = plainTextLabel(this, "invite-welcome-help");
    m_frame.content->addWidget(m_help);

    const WelcomeTexts initial = initialWelcome(info);
    // m_fields and kWelcomeLanguages are read with the same index, so the order of the languages
    // is the order of the fields.
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        Field& field = m_fields[i];
        field.language = kWelcomeLanguages[i];
        const QString fieldKey = QString::fromLatin1(fieldKeyPrefix) + field.language;
        field.label = plainTextLabel(this, nullptr);
        // The field labels read the same in every interface language.
        field.label->setText(AppL10n::nativeName(field.language));
        alignToStart(field.label, m_language);
        m_frame.content->addWidget(field.label);
        field.edit = new QPlainTextEdit(this);
        field.edit->setObjectName(fieldKey);
        // Tab moves on to the next control instead of putting a tab character into the message.
        field.edit->setTabChangesFocus(true);
        // Arabic is written right to left whatever the interface language, the others left to right.
        const Qt::LayoutDirection direction = field.language == u"ar" ? Qt::RightToLeft : Qt::LeftToRight;
        field.edit->setLayoutDirection(direction);
        QTextOption option = field.edit->document()->defaultTextOption();
        option.setTextDirection(direction);
        // Each language starts at its own side, whatever the interface's direction.
        option.setAlignment((field.language == u"ar" ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute);
        field.edit->document()->setDefaultTextOption(option);
        // A stored text longer than the limit is cut on opening. textChanged is connected only at
        // the end of this turn, so filling the field does not call rebuild() while later fields,
        // the save error and the Restore button do not exist yet.
        field.edit->setPlainText(initial.value(field.language).left(maxLength));
        // Measured in the font the style sheet gives the field, which it takes when polished.
        field.edit->ensurePolished();
        // With a line spacing of 20 and a document margin of 4, the height is 2 * 20 + 2 * 4 + 30
        // = 78.
        const int line = QFontMetrics(field.edit->font()).lineSpacing();
        // The whole lines, the document's margins and the field's own padding and border.
        field.edit->setFixedHeight(kVisibleLines * line + 2 * int(field.edit->document()->documentMargin()) + 30);
        m_frame.content->addWidget(field.edit);
        field.counter = WidgetStyle::label(this, nullptr);
        field.counter->setObjectName(fieldKey + QStringLiteral("-counter"));
        field.counter->setAlignment(Qt::AlignTrailing);
        // A count keeps to the end of the field in either direction, whatever its figures' own.
        alignToReadingSide(field.counter);
        m_frame.content->addWidget(field.counter);
        field.error = WidgetStyle::label(this, nullptr);
        field.error->setObjectName(fieldKey + QStringLiteral("-error"));
        field.error->setTextFormat(Qt::PlainText);
        m_frame.content->addWidget(field.error);
        // The lambda captures the widget's pointer by value, so each connection stays tied to its
        // own field after the loop has moved on.
        QPlainTextEdit* edit = field.edit;
        connect(edit, &QPlainTextEdit::textChanged, this, [this, edit] { keepWithinLimit(edit); });
    }
    m_saveError = plainTextLabel(this, errorKey);
    m_frame.content->addWidget(m_saveError);

    m_restore = WidgetStyle::button(restoreKey, "text", this);
    // Restore, Cancel, Save: after the row's leading stretch.
    m_frame.actionRow->insertWidget(1, m_restore);
    connect(m_restore, &QPushButton::clicked, this, &WelcomeEditor::restore);
    connect(m_frame.confirm, &QPushButton::clicked, this, &WelcomeEditor::save);
    connect(&controller, &InviteController::changed, this, &WelcomeEditor::rebuild);
    if (VmThemeContext* theme = VmThemeContext::active())
        connect(theme, &VmThemeContext::changed, this, &WelcomeEditor::rebuild);
    // Comes last because rebuild() touches all fields, the save error and both buttons.
    rebuild();
}

WelcomeEditor::~WelcomeEditor() = default;

// Finds the edit widget by language code; a language without a field gives null, so callers have
// to check.
QPlainTextEdit* WelcomeEditor::field(const QString& language) const
{
    for (const Field& field : m_fields) {
        if (field.language == language)
            return field.edit;
    }
    return nullptr;
}

// Returns the texts exactly as typed, blank ones included; chooseWelcome() decides what they
// amount to.
WelcomeTexts WelcomeEditor::typed() const
{
    WelcomeTexts texts;
    for (const Field& field : m_fields)
        texts.insert(field.language, field.edit->toPlainText());
    return texts;
}

// Runs on each change of a field. It either cuts the text to the limit or lets the dialog redraw,
// which updates the counters.
void WelcomeEditor::keepWithinLimit(QPlainTextEdit* edit)
{
    const QString text = edit->toPlainText();
    // setPlainText() emits textChanged again, so this method runs a second time with exactly
    // maxLength characters, passes the test, and does the mark and the redraw there. That is why
    // the outer call can return without a rebuild().
    if (text.size() > maxLength) {
        // What goes past the limit (a paste) is cut off; the cursor stays at the end.
        edit->setPlainText(text.left(maxLength));
        edit->moveCursor(QTextCursor::End);
        return;
    }
    // The mark of an all-blank save goes once something is typed again.
    if (m_emptyMark && !text.trimmed().isEmpty())
        m_emptyMark = false;
    rebuild();
}

// Derives everything visible from the fields and flags, so code that changes a flag only has to
// call this afterwards. It never writes to the edit fields, which would emit textChanged and lead
// back here.
void WelcomeEditor::rebuild()
{
    const QString& language = m_language;
    const VmColors& colors = vm(this);
    setStyledText(m_help, invite_texts::editorHelp.pick(language), colors.textMuted, language, VmTextRole::bodySmall);
    for (Field& field : m_fields) {
        WidgetStyle::setTextStyle(field.label, colors.text, language, VmTextRole::labelLarge, true);
        setStyledText(field.counter, QStringLiteral("%1/%2").arg(field.edit->toPlainText().size()).arg(maxLength),
                      colors.textMuted, language, VmTextRole::bodySmall);
        // The mark belongs to the whole message, so the error shows under all fields at once, not
        // under one blank field.
        WidgetStyle::setVisible(field.error, m_emptyMark);
        setStyledText(field.error, invite_texts::editorHelp.pick(language), colors.error, language,
                      VmTextRole::bodySmall);
    }
    WidgetStyle::setVisible(m_saveError, m_failed);
    setStyledText(m_saveError, invite_texts::saveFailed.pick(language), colors.error, language, VmTextRole::bodyMedium);
    WidgetStyle::setText(m_restore, invite_texts::restoreDefault.pick(language));
    // The buttons are off during this dialog's own send, during a save the controller reports from
    // elsewhere, and once the controller is gone.
    const bool busy = m_sending || !m_controller || m_controller->saving();
    WidgetStyle::setEnabled(m_restore, !busy);
    WidgetStyle::setEnabled(m_frame.confirm, !busy);
}

// Turns the typed texts into one of three outcomes: nothing to send, a return to the defaults, or
// a message to store.
void WelcomeEditor::save()
{
    if (m_sending)
        return;
    const WelcomeChoice choice = chooseWelcome(typed(), m_defaults);
    switch (choice.kind) {
    case WelcomeChoice::Kind::empty:
        // An all-blank message is not sent; the dialog stays open and keepWithinLimit() removes
        // the mark once a field has text other than spaces.
        m_emptyMark = true;
        rebuild();
        return;
    case WelcomeChoice::Kind::restoreDefaults:
        // nullopt in place of a message asks for the defaults, the same request the Restore button
        // makes.
        launchTask(send(std::nullopt), kLoyaltyLogTag, this);
        return;
    case WelcomeChoice::Kind::message:
        launchTask(send(choice.message), kLoyaltyLogTag, this);
        return;
    }
}

void WelcomeEditor::restore()
{
    if (!m_sending)
        launchTask(send(std::nullopt), kLoyaltyLogTag, this);
}

// Sends the message, or nullopt for the defaults, and then closes the dialog or shows the failure.
// Callers test m_sending first, so only one send runs at a time.
QCoro::Task<> WelcomeEditor::send(std::optional<WelcomeTexts> message)
{
    if (!m_controller)
        co_return;
    // The dialog can be destroyed while the answer is awaited; this guarded pointer tells so
    // afterwards.
    const QPointer<WelcomeEditor> self(this);
    // Set before the first wait and followed by rebuild(), so the buttons are off and an earlier
    // failure is hidden while the request runs.
    m_sending = true;
    m_failed = false;
    rebuild();
    // Stays false when the call throws, so an exception ends in the same failure message as a
    // refusal.
    bool stored = false;
    try {
        auto saving = m_controller->saveWelcome(std::move(message));
        stored = co_await std::move(saving);
    } catch (const std::exception& error) {
        // An answer of another shape: the message may not be stored, so the texts stay.
        qDebug().noquote() << kLoyaltyLogTag << "welcome message answer not read:" << error.what();
    }
    // No member may be touched between the wait and this test; the handler above uses only the
    // exception and a constant.
    if (!self)
        co_return;
    m_sending = false;
    if (stored) {
        accept();
        co_return;
    }
    m_failed = true;
    rebuild();
}

// Takes its arguments by value because the coroutine goes on after the caller has returned. The
// controller is checked before it is dereferenced for the editor's constructor.
QCoro::Task<> showWelcomeEditor(QWidget* parent, QPointer<InviteController> controller, InviteInfo info,
                                QString language)
{
    if (!controller)
        co_return;
    const QPointer<QWidget> anchor(parent);
    auto* editor = new WelcomeEditor(*controller, info, language, parent);
    editor->setAttribute(Qt::WA_DeleteOnClose);
    auto running = runDialog(editor);
    // The outcome comes from the awaited result, not from the editor, which deletes itself on
    // close.
    const int result = co_await std::move(running);
    // Accepted is reached through send() after a successful store. The anchor is tested because
    // the parent may have gone while the dialog was open.
    if (result == QDialog::Accepted && anchor)
        Notice::show(anchor, invite_texts::saved.pick(language), QString::fromLatin1(kInviteNoticeKey));
}

} // namespace velmora
