#pragma once

#include "velmora_foundation/core/restaurant/restaurant_ref.h"

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace velmora {

class ApiClient;
class TokenStore;

// The last list of the signed-in user's organizations that the platform gave (the answer to GET
// "/organizations/mine": names, statuses and the user's roles; no secret). A program started while
// the line is down opens the home on it, so that the counter sells into its queue, until the
// platform answers and decides again.
//
// One file per user in a folder of the program's own, readable by that user only, replaced
// atomically and written only when the list changed. One memory per client, made by the program at
// start; a client without one keeps nothing.
class KnownRestaurants : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(KnownRestaurants)

public:
    // Keeps the lists of the users of `session` in `folder`; it lives as long as `client`.
    // `session` must outlive it.
    KnownRestaurants(QString folder, const TokenStore& session, ApiClient& client);

    // The memory of `client`; null when the program gave it none.
    static KnownRestaurants* of(ApiClient& client);

    // The file of one user's list in `folder`; the id is written in hexadecimal, so it can reach no
    // other file or folder.
    static QString pathFor(const QString& folder, const QString& userId);

    // Keeps the platform's answer for the signed-in user; nothing without a user.
    void remember(const QJsonValue& answer);
    // The answer last kept for the signed-in user; none when none was, or it cannot be read.
    QCoro::Task<std::optional<QJsonValue>> recall();

    // A failure with this status left the platform's answer unknown: no answer came (0), or a
    // gateway stood in for the platform (502 to 504).
    static bool unanswered(int status) { return status == 0 || (status >= 502 && status <= 504); }

    // The restaurants of an answer that open the home: kind "RESTAURANT" and status "ACTIVE", in
    // answer order. Every entry must be an object; throws ApiFormatError or JsonReadError otherwise.
    static QList<RestaurantRef> activeIn(const QJsonValue& answer);

private:
    struct Write
    {
        QString path;
        QByteArray text;
    };

    // Writes what waits, one write after the other, so an older list never lands last.
    QCoro::Task<> writeWaiting();

    QString m_folder;
    const TokenStore& m_session;
    // The answer last kept or read, and whose it is: written again only when it changes.
    QString m_userId;
    std::optional<QJsonValue> m_answer;
    std::optional<Write> m_waiting;
    bool m_writing{false};
};

} // namespace velmora
