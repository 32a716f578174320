#pragma once

#include "velmora_foundation/ui/titled_page.h"
#include "velmora_restaurant/shop/state/help_controller.h"

#include <QString>
#include <QUrl>

#include <memory>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

namespace velmora {

class LoadFrame;
class LocaleController;
class SupportContactCard;

// Help requests to the restaurant's agent (or to the platform's administration without one): who
// receives them, with the support contact's call and WhatsApp buttons, a topic and a message to
// send, and the earlier requests with their answers. Loads when first shown, after each request
// sent and on "Try again"; a refused send keeps the typed message.
class AgentHelpPage : public TitledPage
{
    Q_OBJECT
    Q_DISABLE_COPY(AgentHelpPage)

public:
    // Test keys; a request's card is requestKeyPrefix + its id.
    static constexpr const char* retryKey = "help-retry";
    static constexpr const char* failedKey = "help-load-error";
    static constexpr const char* noticeKey = "help-notice";
    static constexpr const char* agentKey = "help-agent";
    static constexpr const char* topicKey = "help-topic";
    static constexpr const char* messageKey = "help-message";
    static constexpr const char* counterKey = "help-message-count";
    static constexpr const char* sendKey = "help-send";
    static constexpr const char* emptyKey = "help-empty";
    static constexpr const char* requestKeyPrefix = "help-";
    static constexpr const char* sentKey = "help-sent";
    static constexpr const char* sendErrorKey = "help-send-error";

    // The page keeps `controller`, whose restaurant may be unknown (empty); `locale` must outlive
    // the page.
    AgentHelpPage(std::unique_ptr<HelpController> controller, LocaleController& locale, QWidget* parent = nullptr);
    ~AgentHelpPage() override;

    HelpController& controller() const { return *m_controller; }

    // Opens a call or chat link with the system's handler through the URL launcher; a link that
    // cannot be opened is ignored.
    static void openLink(const QUrl& uri);

private:
    QString language() const;
    QString topic() const;
    void rebuild();
    void rebuildRequests();
    void send();
    void sendFinished(HelpController::SendResult result);

    LocaleController& m_locale;
    HelpController* m_controller{nullptr};

    LoadFrame* m_loadFrame{nullptr};
    QWidget* m_content{nullptr};
    QLabel* m_notice{nullptr};
    SupportContactCard* m_contact{nullptr};
    QLabel* m_agent{nullptr};
    QLabel* m_topicLabel{nullptr};
    QComboBox* m_topic{nullptr};
    QLabel* m_messageLabel{nullptr};
    QPlainTextEdit* m_message{nullptr};
    QLabel* m_counter{nullptr};
    QPushButton* m_send{nullptr};
    QLabel* m_empty{nullptr};
    QWidget* m_requests{nullptr};
    QVBoxLayout* m_requestList{nullptr};
};

} // namespace velmora
