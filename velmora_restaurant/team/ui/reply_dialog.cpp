/*
 * Edits one reply and sends it through the shared ReviewsController. Typing passes through
 * keepWithinLimit() to rebuild(), which redraws texts, counter, error line and save button from
 * the current state; controller, language and theme changes lead there too. Saving launches
 * runReply(), which awaits the controller and then either accepts the dialog or marks the attempt
 * as failed and redraws.
 */
#include "velmora_restaurant/team/ui/reply_dialog.h"

#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/text/common_words.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/follow_language_and_theme.h"
#include "velmora_foundation/ui/notice.h"
#include "velmora_foundation/ui/start_aligned.h"
#include "velmora_foundation/ui/styled_text.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/team/domain/team_log_tag.h"
#include "velmora_restaurant/team/l10n/reviews_texts.h"
#include "velmora_restaurant/team/state/reviews_controller.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

constexpr int kVisibleLines = 4;

} // namespace

ReplyDialog::ReplyDialog(ReviewsController& controller, QString orderId, const QString& initialText, bool editing,
                         LocaleController& locale, QWidget* parent)
    : QDialog(parent), m_controller(controller), m_orderId(std::move(orderId)), m_editing(editing), m_locale(locale)
{
    setModal(true);
    setObjectName(QString::fromLatin1(key));
    const QString language = m_locale.locale();
    DialogFrameOptions options;
    options.contentWidth = 420;
    // The save click is connected to save() below, so the dialog can stay open until the answer is
    // known.
    options.confirmAccepts = false;
    options.confirmKey = QString::fromLatin1(saveKey);
    m_frame =
        DialogFrame::build(this, language, (editing ? reviews_texts::editReply : reviews_texts::reply).pick(language),
                           words::cancel.pick(language), words::save.pick(language), QString::fromLatin1(key), options);
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QString::fromLatin1(textKey));
    // Filled before textChanged is connected: the slot ends in rebuild(), which needs m_counter
    // and m_error, and these don't exist yet.
    m_text->setPlainText(initialText.left(maxLength));
    m_text->setTabChangesFocus(true);
    const int line = QFontMetrics(m_text->font()).lineSpacing();
    // Four lines plus 16 px for the field's own edges: a line spacing of 18 gives 4 * 18 + 16 = 88
    // px. Longer text scrolls.
    m_text->setFixedHeight(kVisibleLines * line + 16);
    m_frame.content->addWidget(m_text);
    m_counter = WidgetStyle::label(this, "reply-counter");
    m_counter->setAlignment(Qt::AlignTrailing);
    // A count keeps to the end of the field in either direction, whatever its figures' own.
    alignToReadingSide(m_counter);
    m_frame.content->addWidget(m_counter);
    m_error = WidgetStyle::label(this, errorKey);
    m_frame.content->addWidget(m_error);

    connect(m_text, &QPlainTextEdit::textChanged, this, &ReplyDialog::keepWithinLimit);
    connect(m_frame.confirm, &QPushButton::clicked, this, &ReplyDialog::save);
    connect(&m_controller, &ReviewsController::changed, this, &ReplyDialog::rebuild);
    followLanguageAndTheme(this, &m_locale, &ReplyDialog::rebuild);
    rebuild();
    m_text->setFocus();
    m_text->moveCursor(QTextCursor::End);
}

ReplyDialog::~ReplyDialog() = default;

QString ReplyDialog::text() const
{
    return m_text->toPlainText();
}

// setPlainText() emits textChanged again, so a paste that makes 520 characters re-enters here with
// 500, and that inner call does the rebuild. The outer call therefore returns without one.
void ReplyDialog::keepWithinLimit()
{
    const QString typed = m_text->toPlainText();
    if (typed.size() > maxLength) {
        // What goes past the limit (a paste) is cut off; the cursor stays at the end.
        m_text->setPlainText(typed.left(maxLength));
        m_text->moveCursor(QTextCursor::End);
        return;
    }
    rebuild();
}

void ReplyDialog::rebuild()
{
    const QString language = m_locale.locale();
    const VmColors& colors = vm(this);
    m_frame.retitle(this, language, (m_editing ? reviews_texts::editReply : reviews_texts::reply).pick(language));
    m_text->setPlaceholderText(reviews_texts::hint.pick(language));
    setStyledText(m_counter, QStringLiteral("%1/%2").arg(m_text->toPlainText().size()).arg(maxLength), colors.textMuted,
                  language, VmTextRole::bodySmall);
    // The controller's error can also come from loading the list, so it is shown only after a send
    // from this dialog has failed.
    const bool showError = m_failed && m_controller.error() != ReviewsError::none;
    WidgetStyle::setVisible(m_error, showError);
    setStyledText(m_error, reviewsErrorText(language, m_controller.error()), colors.error, language,
                  VmTextRole::bodySmall);
    m_frame.relabel(words::cancel.pick(language), words::save.pick(language));
    // replying() covers a reply sent from anywhere through this controller, so save stays disabled
    // until that one ends.
    WidgetStyle::setEnabled(m_frame.confirm, !m_controller.replying());
}

void ReplyDialog::save()
{
    // The controller answers false at once while another reply is on its way, and runReply() would
    // show that as a failed send.
    if (m_controller.replying())
        return;
    const QString typed = text();
    // Nothing to send: the dialog closes as if cancelled.
    if (typed.trimmed().isEmpty()) {
        reject();
        return;
    }
    // Cleared before the send, so a redraw while the reply is on its way doesn't show the previous
    // attempt's error.
    m_failed = false;
    launchTask(runReply(m_orderId, typed), kTeamLogTag, this);
}

// The dialog and its parent are guarded separately because either can be gone when the answer
// comes. The language is read before the wait, as the notice may be shown after the dialog, and
// with it m_locale, is no longer there to ask.
QCoro::Task<> ReplyDialog::runReply(QString orderId, QString text)
{
    const QPointer<ReplyDialog> self(this);
    const QPointer<QWidget> anchor(parentWidget());
    const QString language = m_locale.locale();
    auto sending = m_controller.reply(orderId, text);
    const bool sent = co_await std::move(sending);
    if (sent) {
        // Said in the window even when the dialog was closed meanwhile.
        if (anchor)
            Notice::show(anchor, reviews_texts::sent.pick(language), QString::fromLatin1(sentKey));
        if (self)
            self->accept();
        co_return;
    }
    if (!self)
        co_return;
    // A redraw caused by the controller may have run while m_failed was still false and so hidden
    // the error; this one shows it.
    m_failed = true;
    rebuild();
}

} // namespace velmora
