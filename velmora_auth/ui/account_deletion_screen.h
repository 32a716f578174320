#pragma once

#include "velmora_auth/state/account_deletion_controller.h"
#include "velmora_foundation/ui/titled_page.h"

#include <QPointer>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

class QVBoxLayout;

namespace velmora {

class DeletionStrings;
class LocaleController;

// The screen of an AccountDeletionController, which it owns: a preview of what deletion means, an
// acknowledgement, proof that the phone number is the user's (an SMS the user sends, or a code the
// platform sends), the server's last question when points would be lost, and the outcome. Once
// deleted, Done closes every opened screen and signs out. Whenever the preview tells of any
// forfeit the loss is shown and must be acknowledged.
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

    // The screen keeps `flow`. `onDeleted` runs after Done (the sign-out). `locale` chooses the
    // language (null: Arabic).
    AccountDeletionScreen(std::unique_ptr<AccountDeletionController> flow, DeletedCallback onDeleted,
                          LocaleController* locale, QWidget* parent = nullptr);
    ~AccountDeletionScreen() override;

    AccountDeletionController& controller() const { return *m_flow; }
    // The text of the controller's last failure, in the screen's language.
    std::optional<QString> errorText() const;
    // The number of points the preview says would be lost, as shown.
    QString lossText() const;
    // The same number as a value, for the words that follow it.
    double lossPoints() const;

private:
    QString language() const;
    DeletionStrings strings() const;
    void rebuild();
    void buildPreview(QVBoxLayout* column, const DeletionStrings& s);
    void buildSms(QVBoxLayout* column, const DeletionStrings& s);
    void buildCode(QVBoxLayout* column, const DeletionStrings& s);
    void buildLoss(QVBoxLayout* column, const DeletionStrings& s);
    void buildDone(QVBoxLayout* column, const DeletionStrings& s);
    bool canConfirm() const;

    void finish();
    void openSms();
    static QCoro::Task<> signOut(DeletedCallback onDeleted);

    AccountDeletionController* m_flow{nullptr};
    DeletedCallback m_onDeleted;
    QPointer<LocaleController> m_locale;

    QString m_codeText;
    bool m_codeShown{false}; // the code step was on screen at the last rebuild
    QWidget* m_content{nullptr};
};

} // namespace velmora
