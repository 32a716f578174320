#pragma once

#include "velmora_restaurant/shop/domain/help_state.h"

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace velmora {

class HelpApi;

// The help requests of the agent help page: the list with the restaurant's agent and support
// contact, loaded on demand (a new load replaces the one running), and sending a request, after
// which the list loads again.
class HelpController : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(HelpController)

public:
    // How a send ended.
    enum class SendResult {
        sent,
        // The platform refuses more open requests ("TOO_MANY_OPEN").
        tooManyOpen,
        failed,
    };
    Q_ENUM(SendResult)

    // The fewest characters of a message, surrounding spaces left out.
    static constexpr int minMessageLength = 3;
    static constexpr int maxMessageLength = 1000;

    // `api` must outlive the controller. Nothing is read before load().
    HelpController(HelpApi& api, QString restaurantId, QObject* parent = nullptr);

    // The answer of the last load that succeeded.
    const std::optional<HelpState>& state() const { return m_state; }
    // A load runs.
    bool loading() const { return m_loading; }
    // The last load failed.
    bool loadFailed() const { return m_loadFailed; }
    bool sending() const { return m_sending; }

    // Whether a message may be sent: enough characters once trimmed.
    static bool isSendable(const QString& message);

    // Reads the list; an answer of a load started earlier is dropped.
    void load();
    // Sends a request on `topic` with the trimmed message; nothing while one is being sent or when
    // the message is too short. sendFinished() tells the outcome; a sent request loads the list.
    void send(const QString& topic, const QString& message);

signals:
    void changed();
    void sendFinished(velmora::HelpController::SendResult result);

private:
    QCoro::Task<> doLoad(quint64 generation);
    QCoro::Task<> doSend(QString topic, QString message);

    HelpApi& m_api;
    QString m_restaurantId;
    std::optional<HelpState> m_state;
    bool m_loading{false};
    bool m_loadFailed{false};
    bool m_sending{false};
    quint64 m_generation{0};
};

} // namespace velmora
