/*
 * Shows the help page: who receives requests, a form for a new one and the list of earlier ones.
 * The page holds no request data itself; the controller loads and sends, and its changed signal
 * makes rebuild() refresh the fixed widgets and rebuildRequests() recreate the cards. Loading
 * starts when the page is first shown, and the load frame and the content take turns being
 * visible. A send goes out through send() and its outcome comes back separately through
 * sendFinished(), which clears the form only on success.
 */
#include "velmora_restaurant/shop/ui/agent_help_page.h"

#include "plugins/url_launcher_service.h"
#include "velmora_foundation/core/platform/plugins.h"
#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/core/text/common_words.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/adopt_child.h"
#include "velmora_foundation/ui/bidi_text.h"
#include "velmora_foundation/ui/choice_box.h"
#include "velmora_foundation/ui/first_shown.h"
#include "velmora_foundation/ui/follow_language_and_theme.h"
#include "velmora_foundation/ui/load_frame.h"
#include "velmora_foundation/ui/notice.h"
#include "velmora_foundation/ui/start_aligned.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/titled_page_language.h"
#include "velmora_foundation/ui/vm_card.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/shop/l10n/help_texts.h"
#include "velmora_restaurant/shop/ui/support_contact_card.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace velmora {

namespace {

constexpr int kMessageLinesMin = 3;
constexpr int kMessageLinesMax = 6;
constexpr int kSendHeight = 48;

} // namespace

// The controller becomes a child of the page, so the raw pointer kept here stays valid as long as
// the page and needs no delete.
AgentHelpPage::AgentHelpPage(std::unique_ptr<HelpController> controller, LocaleController& locale, QWidget* parent)
    : TitledPage{nullptr, parent}, m_locale{locale}, m_controller{adoptChild(std::move(controller), this)}
{
    QVBoxLayout* column = setScrollingColumn();

    m_loadFrame = new LoadFrame({.spinnerMargins = QMargins(),
                                 .messageMargins = QMargins(),
                                 .messagePadding = QMargins(0, 24, 0, 0),
                                 .centred = false,
                                 .buttonKind = "text",
                                 .textRole = VmTextRole::bodyMedium});
    m_loadFrame->setKeys(QString(), QString::fromLatin1(failedKey), QString::fromLatin1(retryKey));
    connect(m_loadFrame, &LoadFrame::buttonClicked, m_controller, &HelpController::load);
    column->addWidget(m_loadFrame);

    m_content = new QWidget;
    auto* content = new QVBoxLayout(m_content);
    content->setContentsMargins(0, 0, 0, 0);
    content->setSpacing(12);
    m_notice = WidgetStyle::label(m_content, noticeKey);
    content->addWidget(m_notice);
    // Starts with an empty contact; rebuild() fills in the real one once a state is held.
    m_contact = new SupportContactCard({}, &AgentHelpPage::openLink, m_locale, m_content);
    content->addWidget(m_contact);
    m_agent = WidgetStyle::label(m_content, agentKey);
    content->addWidget(m_agent);

    m_topicLabel = WidgetStyle::label(m_content);
    m_topic = new ChoiceBox(m_content);
    m_topic->setObjectName(QString::fromLatin1(topicKey));
    // Each entry stores its topic code as item data and has no text yet. rebuild() writes the
    // names, so the code that is sent does not depend on the interface language.
    for (const QString& code : HelpRequest::topics())
        m_topic->addItem(QString(), code);
    content->addWidget(m_topicLabel);
    content->addWidget(m_topic);

    m_messageLabel = WidgetStyle::label(m_content);
    m_message = new QPlainTextEdit(m_content);
    m_message->setObjectName(QString::fromLatin1(messageKey));
    // Tab leaves the field instead of typing a tab character, so the send button can be reached
    // from the keyboard.
    m_message->setTabChangesFocus(true);
    const int lineHeight = QFontMetrics{m_message->font()}.lineSpacing();
    // With a line spacing of 18 the field may be between 3 * 18 + 28 = 82 and 6 * 18 + 28 = 136
    // pixels high.
    m_message->setMinimumHeight(kMessageLinesMin * lineHeight + 2 * 14);
    m_message->setMaximumHeight(kMessageLinesMax * lineHeight + 2 * 14);
    // Runs on every edit, pasted text included. Only rebuild() follows, which updates the counter
    // and the send button; the request cards do not depend on the typed text and are left alone.
    connect(m_message, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = m_message->toPlainText();
        if (text.size() > HelpController::maxMessageLength) {
            // The counter stops at the limit: what goes over it is not taken.
            const QSignalBlocker block(m_message);
            // Replacing the text would emit textChanged again and re-enter this handler, hence the
            // blocker, whose scope ends before rebuild(). A text 5 characters over the limit loses
            // its last 5.
            m_message->setPlainText(text.left(HelpController::maxMessageLength));
            // setPlainText() puts the cursor back at the start, so without this the next key typed
            // would land in front of the message.
            m_message->moveCursor(QTextCursor::End);
        }
        rebuild();
    });
    m_counter = WidgetStyle::label(m_content, counterKey);
    m_counter->setAlignment(Qt::AlignTrailing);
    // A count keeps to the end of the field in either direction, whatever its figures' own.
    alignToReadingSide(m_counter);
    content->addWidget(m_messageLabel);
    content->addWidget(m_message);
    content->addWidget(m_counter);

    m_send = WidgetStyle::button(sendKey, nullptr, m_content);
    m_send->setFixedHeight(kSendHeight);
    connect(m_send, &QPushButton::clicked, this, &AgentHelpPage::send);
    content->addWidget(m_send);

    m_empty = WidgetStyle::label(m_content, emptyKey);
    m_empty->setAlignment(Qt::AlignCenter);
    content->addWidget(m_empty);
    m_requests = new QWidget(m_content);
    m_requestList = new QVBoxLayout(m_requests);
    m_requestList->setContentsMargins(0, 0, 0, 0);
    m_requestList->setSpacing(8);
    content->addWidget(m_requests);
    column->addWidget(m_content);
    column->addStretch(1);

    // A changed controller can mean a new state, so the cards are recreated along with the fixed
    // widgets.
    connect(m_controller, &HelpController::changed, this, [this] {
        rebuild();
        rebuildRequests();
    });
    connect(m_controller, &HelpController::sendFinished, this, &AgentHelpPage::sendFinished);
    const auto everything = [this] {
        rebuild();
        rebuildRequests();
    };
    followLanguageAndTheme(this, &m_locale, everything);
    // The request waits until the page is really shown. The rebuild() below runs before that and
    // already shows the loading form, as there is neither a state nor a failure yet.
    whenFirstShown(this, [this] { m_controller->load(); });
    rebuild();
}

AgentHelpPage::~AgentHelpPage() = default;

void AgentHelpPage::openLink(const QUrl& uri)
{
    // The launcher may be missing, in which case the link is dropped without a message.
    if (UrlLauncherService* launcher = Plugins::urlLauncher())
        launcher->launch(uri);
}

QString AgentHelpPage::language() const
{
    return m_locale.locale();
}

QString AgentHelpPage::topic() const
{
    return m_topic->currentData().toString();
}

void AgentHelpPage::send()
{
    // The typed text stays in the field while the request runs, so a failed send loses nothing.
    m_controller->send(topic(), m_message->toPlainText());
}

void AgentHelpPage::sendFinished(HelpController::SendResult result)
{
    const QString code = language();
    switch (result) {
    case HelpController::SendResult::sent:
        // Clearing emits textChanged, which runs rebuild() and brings the counter back to 0. The
        // other outcomes leave the message in place for another try.
        m_message->clear();
        Notice::show(this, HelpTexts::sent.pick(code), QString::fromLatin1(sentKey));
        break;
    case HelpController::SendResult::tooManyOpen:
        Notice::show(this, HelpTexts::tooManyOpen.pick(code), QString::fromLatin1(sendErrorKey));
        break;
    case HelpController::SendResult::failed:
        Notice::show(this, HelpTexts::sendFailed.pick(code), QString::fromLatin1(sendErrorKey));
        break;
    }
}

void AgentHelpPage::rebuild()
{
    const QString code = showInLanguage(*this, m_locale, HelpTexts::title);
    const VmColors& colors = vm(this);
    const std::optional<HelpState>& state = m_controller->state();
    // Having no state and no failure also counts as loading, which covers the time before the
    // first load begins. Loading wins over an earlier failure, so a retry replaces the error
    // message with the loading form.
    const bool loading = m_controller->loading() || (!state && !m_controller->loadFailed());
    const bool failed = !loading && m_controller->loadFailed();
    WidgetStyle::setVisible(m_loadFrame, loading || failed);
    if (loading)
        m_loadFrame->showLoading();
    else
        m_loadFrame->showMessage(HelpTexts::loadFailed.pick(code), code, words::retry.pick(code));
    // A failed load hides the content even when an older state is still held.
    WidgetStyle::setVisible(m_content, !loading && !failed && state);

    WidgetStyle::setText(m_notice, HelpTexts::notice.pick(code));
    WidgetStyle::setTextStyle(m_notice, colors.textMuted, code, VmTextRole::bodyMedium);
    // Without a state an empty contact stands in, so the lines below need no further check.
    const SupportContact contact = state ? state->support : SupportContact{};
    m_contact->setContact(contact);
    // Exactly one of the two is shown: the contact card when there is a phone, otherwise the line
    // about the agent.
    m_contact->setVisible(contact.hasPhone());
    WidgetStyle::setVisible(m_agent, !contact.hasPhone());
    const bool hasAgent = state && state->hasAgent;
    // An agent without a name is shown as a dash. A known name is isolated so that its own writing
    // direction cannot reorder the sentence around it.
    WidgetStyle::setText(m_agent, hasAgent ? HelpTexts::agent.pick(code) +
                                                 (state->agentName ? isolate(*state->agentName) : QStringLiteral("—"))
                                           : HelpTexts::noAgent.pick(code));
    WidgetStyle::setTextStyle(m_agent, colors.text, code, VmTextRole::titleSmall, true);

    WidgetStyle::setText(m_topicLabel, HelpTexts::topic.pick(code));
    WidgetStyle::setTextStyle(m_topicLabel, colors.textMuted, code, VmTextRole::labelMedium, true);
    // Renames the entries in place rather than refilling the box, which keeps the user's choice
    // and the stored codes across a language change.
    for (int i = 0; i < m_topic->count(); ++i)
        m_topic->setItemText(i, helpTopicName(code, m_topic->itemData(i).toString()));
    WidgetStyle::setText(m_messageLabel, HelpTexts::message.pick(code));
    WidgetStyle::setTextStyle(m_messageLabel, colors.textMuted, code, VmTextRole::labelMedium, true);
    m_message->setPlaceholderText(HelpTexts::message.pick(code));
    WidgetStyle::setText(
        m_counter, QStringLiteral("%1/%2").arg(m_message->toPlainText().size()).arg(HelpController::maxMessageLength));
    WidgetStyle::setTextStyle(m_counter, colors.textMuted, code, VmTextRole::bodySmall);
    WidgetStyle::setText(m_send, HelpTexts::send.pick(code));
    // Evaluated on each edit and on each controller change, so the button is off while a send runs
    // and while the text is not sendable.
    WidgetStyle::setEnabled(m_send, !m_controller->sending() && HelpController::isSendable(m_message->toPlainText()));

    // The hint needs a loaded state with no requests; a missing state does not count as an empty
    // list.
    WidgetStyle::setVisible(m_empty, state && state->requests.isEmpty());
    WidgetStyle::setText(m_empty, HelpTexts::empty.pick(code));
    WidgetStyle::setTextStyle(m_empty, colors.textMuted, code, VmTextRole::bodyMedium);
}

void AgentHelpPage::rebuildRequests()
{
    // takeAt() hands over the layout item and returns null once the list is empty. Deleting the
    // item does not delete its widget, so both are deleted; otherwise old cards would stay behind
    // as children of m_requests.
    while (QLayoutItem* item = m_requestList->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const std::optional<HelpState>& state = m_controller->state();
    // The old cards are already gone here, so without a state the list stays empty.
    if (!state)
        return;
    const QString code = language();
    const VmColors& colors = vm(this);
    for (const HelpRequest& request : state->requests) {
        auto* body = new QWidget;
        auto* row = new QHBoxLayout(body);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(12);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(4);
        auto* title = new BidiText(
            helpTopicName(code, request.topic) + QStringLiteral(" · ") + helpDateText(request.createdAt), body);
        title->setObjectName(QStringLiteral("help-title"));
        WidgetStyle::setTextStyle(title, colors.text, code, VmTextRole::titleSmall, true);
        texts->addWidget(title);
        auto* message = WidgetStyle::label(body, "help-request-message");
        message->setText(request.message);
        WidgetStyle::setTextStyle(message, colors.text, code, VmTextRole::bodyMedium);
        // What was written, in whatever language, starts where the screen's lines start.
        alignToStart(message, code);
        texts->addWidget(message);
        // The answer line exists only for an answered request; the status beside it follows
        // isOpen() and not the presence of an answer.
        if (request.response) {
            auto* response = WidgetStyle::label(body, "help-response");
            response->setText(QStringLiteral("↳ ") + *request.response);
            WidgetStyle::setTextStyle(response, colors.link, code, VmTextRole::bodyMedium);
            alignToStart(response, code);
            texts->addWidget(response);
        }
        // The stretch gives the texts all spare width, while the status keeps its own width and
        // stays on one line at the top.
        row->addLayout(texts, 1);
        auto* status = WidgetStyle::label(body, "help-status");
        status->setWordWrap(false);
        status->setText(request.isOpen() ? HelpTexts::waiting.pick(code) : HelpTexts::handled.pick(code));
        WidgetStyle::setTextStyle(status, request.isOpen() ? colors.error : colors.link, code, VmTextRole::labelMedium,
                                  true);
        row->addWidget(status, 0, Qt::AlignTop);
        auto* card = new VmCard(body, QMargins{16, 12, 16, 12}, std::nullopt, 1, m_requests);
        // A request with the id "7" gets the object name "help-7".
        card->setObjectName(QString::fromLatin1(requestKeyPrefix) + request.id);
        m_requestList->addWidget(card);
    }
}

} // namespace velmora
