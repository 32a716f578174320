#pragma once

#include <QMap>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace velmora {

// The bearer token pair of the platform API. Replaced whole.
struct Tokens
{
    QString access;
    QString refresh;
    bool operator==(const Tokens&) const = default;
};

// A small profile of the signed-in user: {"id", "phone"}.
using Profile = QMap<QString, QString>;

// The signed-in session. Readers always see the latest written values, also before storage has
// caught up with them.
class TokenStore
{
public:
    virtual ~TokenStore() = default;
    virtual std::optional<Tokens> tokens() const = 0;
    virtual std::optional<Profile> profile() const = 0;
    // Replaces the memory copy by what storage holds, after every earlier write has reached it.
    virtual QCoro::Task<> reload() = 0;
    // Sets the tokens; none also clears the profile (signed out).
    virtual void write(std::optional<Tokens> tokens) = 0;
    virtual void writeProfile(Profile profile) = 0;

    // The signed-in user's id from the profile; none without a profile or an id.
    std::optional<QString> userId() const
    {
        const std::optional<Profile> known = profile();
        if (!known || !known->contains(QStringLiteral("id")))
            return std::nullopt;
        return known->value(QStringLiteral("id"));
    }
};

} // namespace velmora
