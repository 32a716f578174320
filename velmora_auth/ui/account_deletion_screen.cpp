#include "velmora_auth/ui/account_deletion_screen.h"

#include "velmora_auth/data/auth_v2_api.h"
#include "velmora_auth/data/auth_v2_exception.h"
#include "velmora_auth/l10n/deletion_strings.h"
#include "velmora_auth/ui/legal_links_tiles.h"
#include "velmora_auth/ui/reverse_verify_view.h"
#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/money/money.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/navigator.h"

#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <variant>

namespace velmora {

namespace {

const QString kTag = QStringLiteral("[auth]");

// The text of a refused action.
QString failureText(const DeletionStrings& s, const QString& code)
{
    if (code == u"PHONE_REQUIRED")
        return s.noPhone();
    if (code == u"OTP_INVALID")
        return s.errCode();
    if (code == u"GOOGLE_TOKEN_INVALID" || code == u"GOOGLE_MISMATCH")
        return s.errGoogle();
    if (code == u"TICKET_INVALID")
        return s.expired();
    if (code == u"OTP_TOO_SOON" || code == u"OTP_TOO_MANY" || code == u"OTP_LOCKED")
        return s.errTooSoon();
    return s.errGeneric();
}

} // namespace

AccountDeletionScreen::AccountDeletionScreen(AuthV2Api& api, std::optional<QString> phone, DeletedCallback onDeleted,
                                             LocaleController* locale, std::chrono::milliseconds pollSecond,
                                             QWidget* parent)
    : TitledPage{nullptr, parent}, m_api{api}, m_phone{std::move(phone)},
      m_onDeleted{std::move(onDeleted)}, m_locale{locale}, m_pollSecond{pollSecond}
{
    m_pollTimer = new QTimer(this);
    connect(m_pollTimer, &QTimer::timeout, this, [this] {
        if (m_reverseChallenge)
            launchTask(check(*m_reverseChallenge, acceptedLossMinor()), kTag, this);
    });

    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    m_content = new QWidget;
    scroll->setWidget(m_content);
    setBody(scroll);

    if (locale)
        connect(locale, &LocaleController::changed, this, &AccountDeletionScreen::rebuild);
    load();
}

AccountDeletionScreen::~AccountDeletionScreen() = default;

QString AccountDeletionScreen::language() const
{
    return m_locale ? m_locale->locale() : QStringLiteral("ar");
}

DeletionStrings AccountDeletionScreen::strings() const
{
    return DeletionStrings::of(language());
}

bool AccountDeletionScreen::isPolling() const
{
    return m_pollTimer->isActive();
}

std::optional<qint64> AccountDeletionScreen::acceptedLossMinor() const
{
    if (!m_acknowledged || m_acknowledgedLossMinor < 1)
        return std::nullopt;
    return m_acknowledgedLossMinor;
}

QString AccountDeletionScreen::lossText() const
{
    if (m_preview.forfeitPoints >= 1)
        return QString::number(m_preview.forfeitPoints);
    // Less than one whole point: the exact amount, so that a loss is never shown as nothing.
    return formatDinarAmount(m_preview.forfeitPointsMinor);
}

bool AccountDeletionScreen::canConfirm() const
{
    const QString code = m_codeText.trimmed();
    if (m_busy || code.size() != 6)
        return false;
    for (const QChar c : code) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

void AccountDeletionScreen::load()
{
    m_loading = true;
    rebuild();
    launchTask(runLoad(), kTag, this);
}

QCoro::Task<> AccountDeletionScreen::runLoad()
{
    QPointer<AccountDeletionScreen> self(this);
    std::optional<DeletionPreviewInfo> info;
    QStringList blockers;
    try {
        auto call = m_api.deletionPreview();
        const QJsonObject answer = co_await std::move(call);
        if (!self)
            co_return;
        info = DeletionPreviewInfo::parse(answer, m_phone);
        blockers = previewBlockers(answer);
    } catch (...) {
    }
    if (!self)
        co_return;
    m_loading = false;
    if (info) {
        // A different loss than the one acknowledged must be acknowledged again.
        if (info->forfeitPointsMinor != m_preview.forfeitPointsMinor || info->forfeitPoints != m_preview.forfeitPoints)
            setAcknowledged(false);
        m_preview = *info;
        m_blockers = blockers;
    } else {
        m_error = strings().errGeneric();
    }
    rebuild();
}

void AccountDeletionScreen::setAcknowledged(bool on)
{
    m_acknowledged = on;
    // Remember the very amount the user saw when ticking the box.
    m_acknowledgedLossMinor = on && m_preview.hasPointsLoss() ? m_preview.forfeitPointsMinor : 0;
}

void AccountDeletionScreen::run(Action action)
{
    if (m_busy)
        return;
    QString ticket;
    if (action == Action::finalize) {
        if (!m_pointsQuestion)
            return;
        ticket = m_pointsQuestion->ticket;
    }
    if (action == Action::confirm && (!m_codeChallenge || !canConfirm()))
        return;
    m_busy = true;
    m_error.reset();
    rebuild();
    launchTask(runAction(action, m_codeText.trimmed(), ticket, acceptedLossMinor()), kTag, this);
}

QCoro::Task<> AccountDeletionScreen::runAction(Action action, QString code, QString ticket,
                                               std::optional<qint64> acceptance)
{
    QPointer<AccountDeletionScreen> self(this);
    std::optional<QString> refusal; // the server's code
    bool failed = false;
    try {
        if (action == Action::start) {
            auto call = m_api.deletionStart();
            const VerifyChallenge challenge = co_await std::move(call);
            if (!self)
                co_return;
            if (const auto* reverse = std::get_if<ReverseChallenge>(&challenge)) {
                m_reverseChallenge = *reverse;
                m_pollTimer->start(int(reverse->pollInterval.count() * m_pollSecond.count()));
            } else {
                m_codeChallenge = std::get<EnterCodeChallenge>(challenge);
                m_codeText.clear();
            }
        } else if (action == Action::confirm) {
            auto call =
                m_api.deletionConfirm(m_codeChallenge ? m_codeChallenge->challengeId : QString(), code, acceptance);
            const QJsonObject answer = co_await std::move(call);
            if (!self)
                co_return;
            apply(answer);
        } else {
            auto call = m_api.deletionFinalize(ticket);
            const QJsonObject answer = co_await std::move(call);
            if (!self)
                co_return;
            apply(answer);
        }
    } catch (const AuthV2Exception& error) {
        refusal = error.code();
    } catch (...) {
        failed = true;
    }
    if (!self)
        co_return;
    if (refusal) {
        m_error = failureText(strings(), *refusal);
        if (*refusal == u"TICKET_INVALID")
            m_pointsQuestion.reset();
    } else if (failed) {
        m_error = strings().errGeneric();
    }
    m_busy = false;
    rebuild();
}

QCoro::Task<> AccountDeletionScreen::check(ReverseChallenge challenge, std::optional<qint64> acceptance)
{
    QPointer<AccountDeletionScreen> self(this);
    try {
        auto call = m_api.deletionStatus(challenge, acceptance);
        const QJsonObject answer = co_await std::move(call);
        // An answer for a challenge given up meanwhile ("back", a new start) changes nothing.
        if (!self || !m_reverseChallenge || m_reverseChallenge->requestId != challenge.requestId)
            co_return;
        apply(answer);
        rebuild();
    } catch (...) {
        // The next tick asks again.
    }
}

void AccountDeletionScreen::apply(const QJsonObject& answer)
{
    const std::optional<DeletionOutcome> outcome = parseDeletionOutcome(answer);
    if (!outcome)
        return;
    stopPolling();
    m_codeChallenge.reset();
    m_reverseChallenge.reset();
    m_pointsQuestion.reset();
    switch (outcome->result) {
    case DeletionResult::deleted:
        m_deleted = true;
        break;
    case DeletionResult::blocked:
        m_blockers = outcome->blockers;
        break;
    case DeletionResult::expired:
        m_expired = true;
        break;
    case DeletionResult::confirmPointsLoss:
        m_pointsQuestion = PointsLossQuestion::parse(answer);
        break;
    }
}

void AccountDeletionScreen::stopPolling()
{
    m_pollTimer->stop();
}

void AccountDeletionScreen::restart()
{
    stopPolling();
    m_codeChallenge.reset();
    m_reverseChallenge.reset();
    m_pointsQuestion.reset();
    m_expired = false;
    m_error.reset();
    rebuild();
}

void AccountDeletionScreen::openSms()
{
    if (!m_reverseChallenge)
        return;
    // The same rule as sign-in: only an SMS composer or a secure web page is handed to the system.
    const QString link = m_reverseChallenge->androidLink;
    if (ReverseVerifyView::canOpenAndroidLink(link))
        LegalLinksTiles::launch(link);
}

void AccountDeletionScreen::finish()
{
    const DeletedCallback onDeleted = m_onDeleted;
    if (Navigator* navigator = Navigator::of(this)) {
        while (navigator->depth() > 0)
            Navigator::pop(navigator->top());
    }
    if (onDeleted)
        launchTask(signOut(onDeleted), kTag);
}

QCoro::Task<> AccountDeletionScreen::signOut(DeletedCallback onDeleted)
{
    auto done = onDeleted();
    co_await std::move(done);
}

} // namespace velmora
