#pragma once

#include "velmora_auth/data/deletion_records.h"
#include "velmora_auth/data/enter_code_challenge.h"
#include "velmora_auth/data/reverse_challenge.h"
#include "velmora_foundation/ui/titled_page.h"

#include <QJsonObject>
#include <QPointer>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <optional>

class QTimer;
class QVBoxLayout;

namespace velmora {

class AuthV2Api;
class DeletionStrings;
class LocaleController;

// Deletes the signed-in user's platform account: a preview of what deletion means, an
// acknowledgement, proof that the phone number is the user's (an SMS the user sends, or a code the
// platform sends), the server's last question when points would be lost, and the outcome. Once
// deleted, Done closes every opened screen and signs out. The server judges everything; the
// screen shows its verdicts.
//
// A loss of points is never accepted on the user's behalf unseen: whenever the preview tells of
// any forfeit the loss is shown and must be acknowledged, and only the amount acknowledged is sent
// as "acceptPointsLossMinor".
class AccountDeletionScreen : public TitledPage
{
    Q_OBJECT
    Q_DISABLE_COPY(AccountDeletionScreen)

public:
    using DeletedCallback = std::function<QCoro::Task<>()>;

    // Test keys.
    static constexpr const char* errorKey = "deletion-error";
    static constexpr const char* loadingKey = "deletion-loading";
    static constexpr const char* introKey = "deletion-intro";
    static constexpr const char* expiredKey = "deletion-expired";
    static constexpr const char* blockedKey = "deletion-blocked";
    static constexpr const char* againKey = "deletion-again";
    static constexpr const char* forfeitKey = "deletion-forfeit";
    static constexpr const char* cancelAppsKey = "deletion-cancel-apps";
    static constexpr const char* ackKey = "deletion-ack";
    static constexpr const char* ackTextKey = "deletion-ack-text";
    static constexpr const char* googleKey = "deletion-google";
    static constexpr const char* startKey = "deletion-start";
    static constexpr const char* noPhoneKey = "deletion-no-phone";
    static constexpr const char* smsTextKey = "deletion-sms-text";
    static constexpr const char* smsCodeKey = "deletion-sms-code";
    static constexpr const char* openSmsKey = "deletion-open-sms";
    static constexpr const char* waitingKey = "deletion-waiting";
    static constexpr const char* backKey = "deletion-back";
    static constexpr const char* codeSentKey = "deletion-code-sent";
    static constexpr const char* codeKey = "deletion-code";
    static constexpr const char* confirmKey = "deletion-confirm";
    static constexpr const char* lossTitleKey = "deletion-loss-title";
    static constexpr const char* lossConfirmKey = "deletion-loss-confirm";
    static constexpr const char* deletedKey = "deletion-deleted";
    static constexpr const char* doneKey = "deletion-done";

    // `api` must outlive the screen; `phone` is the signed-in number (none or empty without one);
    // `onDeleted` runs after Done (the sign-out). `locale` chooses the language (null: Arabic).
    // One second of a challenge's poll interval lasts `pollSecond` (tests shorten it).
    AccountDeletionScreen(AuthV2Api& api, std::optional<QString> phone, DeletedCallback onDeleted,
                          LocaleController* locale, std::chrono::milliseconds pollSecond = std::chrono::seconds(1),
                          QWidget* parent = nullptr);
    ~AccountDeletionScreen() override;

    bool isLoading() const { return m_loading; }
    bool isBusy() const { return m_busy; }
    bool isAcknowledged() const { return m_acknowledged; }
    bool isDeleted() const { return m_deleted; }
    bool isExpired() const { return m_expired; }
    bool isPolling() const;
    const std::optional<QString>& errorText() const { return m_error; }
    const QStringList& blockers() const { return m_blockers; }
    const DeletionPreviewInfo& preview() const { return m_preview; }
    const std::optional<PointsLossQuestion>& pointsQuestion() const { return m_pointsQuestion; }
    // The loss the user acknowledged, sent with the verification; none when there is none to send.
    std::optional<qint64> acceptedLossMinor() const;
    // The number of points the preview says would be lost, as shown.
    QString lossText() const;

private:
    enum class Action { start, confirm, finalize };

    QString language() const;
    DeletionStrings strings() const;
    void rebuild();
    void buildPreview(QVBoxLayout* column, const DeletionStrings& s);
    void buildSms(QVBoxLayout* column, const DeletionStrings& s);
    void buildCode(QVBoxLayout* column, const DeletionStrings& s);
    void buildLoss(QVBoxLayout* column, const DeletionStrings& s);
    void buildDone(QVBoxLayout* column, const DeletionStrings& s);
    bool canConfirm() const;

    void load();
    void setAcknowledged(bool on);
    void restart();
    void finish();
    void stopPolling();
    void openSms();
    void run(Action action);
    void apply(const QJsonObject& answer);

    QCoro::Task<> runLoad();
    QCoro::Task<> runAction(Action action, QString code, QString ticket, std::optional<qint64> acceptance);
    QCoro::Task<> check(ReverseChallenge challenge, std::optional<qint64> acceptance);
    static QCoro::Task<> signOut(DeletedCallback onDeleted);

    AuthV2Api& m_api;
    std::optional<QString> m_phone;
    DeletedCallback m_onDeleted;
    QPointer<LocaleController> m_locale;
    std::chrono::milliseconds m_pollSecond;

    bool m_loading{true};
    bool m_acknowledged{false};
    qint64 m_acknowledgedLossMinor{0};
    bool m_busy{false};
    bool m_deleted{false};
    bool m_expired{false};
    std::optional<QString> m_error;
    QStringList m_blockers;
    DeletionPreviewInfo m_preview;
    std::optional<EnterCodeChallenge> m_codeChallenge;
    std::optional<ReverseChallenge> m_reverseChallenge;
    std::optional<PointsLossQuestion> m_pointsQuestion;
    QString m_codeText;

    QTimer* m_pollTimer{nullptr};
    QWidget* m_content{nullptr};
};

} // namespace velmora
