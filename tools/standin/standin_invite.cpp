// The restaurants' invitations: see standin_invite.h.

#include "tools/standin/standin_invite.h"

namespace velmora::standin {

using test::FakeResponse;
using test::RecordedRequest;

namespace {

// The only keys saveWelcome takes in a message, the same three that welcomeDefaults answers with;
// a language added to one has to be added to the other.
const QStringList kLanguages{QStringLiteral("ar"), QStringLiteral("fr"), QStringLiteral("en")};

QJsonObject welcomeDefaults()
{
    return QJsonObject{
        {"ar", QString::fromUtf8("مرحباً بك في Velmora! سجّل الآن واستمتع بطلبك الأول من مطعمنا.")},
        {"fr", QString::fromUtf8("Bienvenue sur Velmora ! Inscrivez-vous et profitez de votre première commande "
                                 "chez nous.")},
        {"en", QStringLiteral("Welcome to Velmora! Sign up and enjoy your first order with us.")}};
}

// A code of the restaurant's id: its letters and digits after "org_", upper case, at most 8.
QString codeOf(const QString& restaurantId, int index)
{
    QString code;
    // The prefix is skipped only when the id has it, so an id without it is read from its first
    // character.
    for (const QChar c : restaurantId.mid(restaurantId.startsWith(u"org_") ? 4 : 0)) {
        if (c.isLetterOrNumber() && c.unicode() < 128)
            code.append(c.toUpper());
        // Stops at six kept characters; skipped ones such as dashes do not count towards the six.
        if (code.size() == 6)
            break;
    }
    // The number keeps codes apart when two ids begin alike: "org_blue-cafe" at index 1 gives
    // BLUECA and 17 + 25, so BLUECA42.
    return code + QString::number(17 + 25 * index);
}

} // namespace

// The callbacks are stored before the start time is read, because m_now is called right here. The
// handlers capture this object, so it has to outlive their use by the platform.
void StandinInvite::install(test::FakePlatform& platform, UserOf userOf, RoleOf roleOf, Now now)
{
    m_userOf = std::move(userOf);
    m_roleOf = std::move(roleOf);
    m_now = std::move(now);
    m_started = m_now();
    const QString base = QStringLiteral("/organizations/{org}/invite");
    platform.on("GET", base, [this](const RecordedRequest& r) {
        if (auto refused = refusal(r, false))
            return *refused;
        return FakeResponse::json(200, infoJson(m_invitations.value(r.params.value("org"))));
    });
    platform.on("GET", base + "/stats", [this](const RecordedRequest& r) {
        if (auto refused = refusal(r, false))
            return *refused;
        return stats(m_invitations.value(r.params.value("org")));
    });
    platform.on("PUT", base + "/welcome-message", [this](const RecordedRequest& r) {
        if (auto refused = refusal(r, true))
            return *refused;
        // operator[] hands over the stored invitation itself, so the save lasts; the reading
        // routes work on a copy. refusal has already found the restaurant, so no empty entry is
        // created here.
        return saveWelcome(m_invitations[r.params.value("org")], r);
    });
}

// Until a restaurant is seeded, its routes answer 404. Seeding it again replaces its entry, and a
// saved welcome message goes with it.
void StandinInvite::seed(const QStringList& restaurantIds)
{
    for (int i = 0; i < restaurantIds.size(); ++i) {
        Invitation invitation;
        invitation.code = codeOf(restaurantIds.at(i), i);
        // No reward in the first restaurant: its page explains the commission points instead.
        invitation.rewardMinor = i == 0 ? 0 : 50000;
        invitation.scanned = 148 + 37 * i;
        invitation.registered = 61 + 12 * i;
        invitation.ordered = 23 + 5 * i;
        m_invitations.insert(restaurantIds.at(i), invitation);
    }
}

// Asks in a fixed order: signed in (401), restaurant known (404), a role in it (403), and for
// `manage` the right role (403). Returns nothing when the caller may go on.
std::optional<FakeResponse> StandinInvite::refusal(const RecordedRequest& r, bool manage) const
{
    const QString user = m_userOf(r.header("authorization"));
    if (user.isEmpty())
        return FakeResponse::error(401, "UNAUTHORIZED", "Sign in first");
    const QString org = r.params.value("org");
    if (!m_invitations.contains(org))
        return FakeResponse::error(404, "NOT_FOUND", "No such restaurant");
    const QString role = m_roleOf(user, org);
    if (role.isEmpty())
        return FakeResponse::error(403, "FORBIDDEN", "Not a restaurant of yours");
    if (manage && role != u"OWNER" && role != u"MANAGER")
        return FakeResponse::error(403, "FORBIDDEN", "Owner and manager only");
    return std::nullopt;
}

// The welcome message and the reward are sent as null when there is none, so both keys are present
// in each answer.
QJsonObject StandinInvite::infoJson(const Invitation& invitation) const
{
    const QString path = QStringLiteral("velmora.app/i/") + invitation.code;
    QJsonObject info{{"code", invitation.code},
                     {"url", QStringLiteral("https://") + path + QStringLiteral("?src=qr")},
                     {"displayUrl", path},
                     {"welcomeMessage", invitation.welcome ? QJsonValue(*invitation.welcome) : QJsonValue()},
                     {"welcomeDefaults", welcomeDefaults()}};
    if (invitation.rewardMinor > 0)
        info.insert("reward", QJsonObject{{"amountMinor", invitation.rewardMinor}});
    else
        info.insert("reward", QJsonValue());
    return info;
}

// Nothing is stored: the growth is worked out from the time since install. After 10 minutes, 600 /
// 40 gives 15 scans, 5 sign-ups and 2 orders on top of the seeded counts. A clock set back counts
// as no growth.
FakeResponse StandinInvite::stats(const Invitation& invitation) const
{
    // A scan about every 40 seconds of the run, a sign-up every third, an order every seventh.
    const qint64 scans = std::max<qint64>(0, m_started.secsTo(m_now()) / 40);
    return FakeResponse::json(200, QJsonObject{{"scanned", invitation.scanned + scans},
                                               {"registered", invitation.registered + scans / 3},
                                               {"ordered", invitation.ordered + scans / 7}});
}

// The texts are gathered in `kept` and stored only once each has passed, so a refused request
// leaves the old message as it was. A save replaces the whole message: languages left out of it
// are dropped.
FakeResponse StandinInvite::saveWelcome(Invitation& invitation, const RecordedRequest& r)
{
    const QJsonObject body = r.object();
    // A missing key is an error, while an explicit null restores the defaults, so the two have to
    // be told apart before the value is read.
    if (!body.contains("message"))
        return FakeResponse::error(400, "VALIDATION", "message is required");
    const QJsonValue message = body.value("message");
    if (message.isNull()) {
        invitation.welcome.reset();
        return FakeResponse::json(200, infoJson(invitation));
    }
    if (!message.isObject())
        return FakeResponse::error(400, "VALIDATION", "message must be an object or null");
    QJsonObject kept;
    const QJsonObject texts = message.toObject();
    for (auto it = texts.begin(); it != texts.end(); ++it) {
        if (!kLanguages.contains(it.key()) || !it.value().isString())
            return FakeResponse::error(400, "VALIDATION", "Unknown language or text");
        // Trimmed before it is measured, so spaces around a text do not count towards the limit.
        const QString text = it.value().toString().trimmed();
        if (text.size() > maxWelcomeLength)
            return FakeResponse::error(400, "VALIDATION", "A text is longer than 300 characters");
        // A blank text is no error by itself; its language is just not kept.
        if (!text.isEmpty())
            kept.insert(it.key(), text);
    }
    if (kept.isEmpty())
        return FakeResponse::error(400, "VALIDATION", "Write in at least one language");
    invitation.welcome = kept;
    return FakeResponse::json(200, infoJson(invitation));
}

} // namespace velmora::standin
