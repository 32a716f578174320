#pragma once

#include "velmora_auth/domain/deletion_records.h"
#include "velmora_auth/domain/enter_code_challenge.h"
#include "velmora_auth/domain/reverse_challenge.h"

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <optional>

class QTimer;

namespace velmora {

class AuthV2Api;

// Deletes the signed-in user's platform account: loads the preview of what deletion means, holds
// the user's acknowledgement, proves that the phone number is the user's (an SMS the user sends,
// polled until the server saw it, or a code the platform sends), answers the server's last
// question when points would be lost, and keeps the outcome. The server judges everything.
//
// A loss of points is never accepted on the user's behalf unseen: only the amount the preview
// showed when the user acknowledged it is sent as "acceptPointsLossMinor", and a preview telling
// of another loss withdraws the acknowledgement.
class AccountDeletionController : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(AccountDeletionController)

public:
    // Why the last request failed: the server's code, or empty for a failure without one.
    struct Failure
    {
        QString code;

        bool operator==(const Failure&) const = default;
    };

    // Loads the preview at once. `api` must outlive the controller; `phone` is the signed-in
    // number (none or empty without one). One second of a challenge's poll interval lasts
    // `pollSecond` (tests shorten it).
    AccountDeletionController(AuthV2Api& api, std::optional<QString> phone,
                              std::chrono::milliseconds pollSecond = std::chrono::seconds(1),
                              QObject* parent = nullptr);
    ~AccountDeletionController() override;

    const std::optional<QString>& phone() const { return m_phone; }
    bool hasPhone() const { return m_phone && !m_phone->isEmpty(); }
    bool loading() const { return m_loading; }
    bool busy() const { return m_busy; }
    bool acknowledged() const { return m_acknowledged; }
    bool deleted() const { return m_deleted; }
    bool expired() const { return m_expired; }
    bool isPolling() const;
    const std::optional<Failure>& failure() const { return m_failure; }
    const QStringList& blockers() const { return m_blockers; }
    const DeletionPreviewInfo& preview() const { return m_preview; }
    const std::optional<EnterCodeChallenge>& codeChallenge() const { return m_codeChallenge; }
    const std::optional<ReverseChallenge>& reverseChallenge() const { return m_reverseChallenge; }
    const std::optional<PointsLossQuestion>& pointsQuestion() const { return m_pointsQuestion; }
    // The loss the user acknowledged, sent with the verification; none when there is none to send.
    std::optional<qint64> acceptedLossMinor() const;

    // Loads the preview again.
    void load();
    void setAcknowledged(bool on);
    // Asks the server how the number is to be proved.
    void start();
    // Sends the typed code of the code step; nothing without a code step or while busy.
    void confirm(QString code);
    // Accepts the loss the server asked about.
    void finalize();
    // Back to the preview: the pending step and its error are dropped.
    void restart();

Q_SIGNALS:
    void changed();

private:
    enum class Action { start, confirm, finalize };

    void notify();
    void run(Action action, QString code, QString ticket);
    void apply(const QJsonObject& answer);
    void poll();

    QCoro::Task<> runLoad(quint64 generation);
    QCoro::Task<> runAction(Action action, QString challengeId, QString code, QString ticket,
                            std::optional<qint64> acceptance);
    QCoro::Task<> check(ReverseChallenge challenge, std::optional<qint64> acceptance);

    AuthV2Api& m_api;
    std::optional<QString> m_phone;
    std::chrono::milliseconds m_pollSecond;

    bool m_loading{true};
    quint64 m_loadGeneration{0}; // the latest preview load; older answers are dropped
    bool m_acknowledged{false};
    qint64 m_acknowledgedLossMinor{0};
    bool m_busy{false};
    bool m_deleted{false};
    bool m_expired{false};
    std::optional<Failure> m_failure;
    QStringList m_blockers;
    DeletionPreviewInfo m_preview;
    std::optional<EnterCodeChallenge> m_codeChallenge;
    std::optional<ReverseChallenge> m_reverseChallenge;
    std::optional<PointsLossQuestion> m_pointsQuestion;

    QTimer* m_pollTimer{nullptr};
};

} // namespace velmora
