/*
 * Puts an account deletion flow on screen and keeps no copy of its progress: a change of the flow
 * or of the language leads to rebuild(), and the helpers read failure, preview and challenge from
 * the flow when called. Once the account is gone, finish() closes the opened pages and then starts
 * the owner's sign-out as a task that needs nothing from the screen.
 */
#include "velmora_auth/ui/account_deletion_screen.h"

#include "velmora_auth/domain/auth_log_tag.h"
#include "velmora_auth/l10n/deletion_strings.h"
#include "velmora_auth/ui/legal_links_tiles.h"
#include "velmora_auth/ui/reverse_verify_view.h"
#include "velmora_foundation/core/money/money.h"
#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/adopt_child.h"
#include "velmora_foundation/ui/fitted_scroll.h"
#include "velmora_foundation/ui/navigator.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace velmora {

namespace {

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
    // Also reached by a failure with an empty code, so a failure always gets some text.
    return s.errGeneric();
}

} // namespace

AccountDeletionScreen::AccountDeletionScreen(std::unique_ptr<AccountDeletionController> flow, DeletedCallback onDeleted,
                                             LocaleController* locale, QWidget* parent)
    : TitledPage{nullptr, parent}, m_onDeleted{std::move(onDeleted)}, m_locale{locale}
{
    auto* scroll = fittedScroll(nullptr, Qt::ScrollBarAsNeeded);
    m_content = new QWidget;
    scroll->setWidget(m_content);
    setBody(scroll);

    m_flow = adoptChild(std::move(flow), this);
    connect(m_flow, &AccountDeletionController::changed, this, &AccountDeletionScreen::rebuild);
    if (locale)
        connect(locale, &LocaleController::changed, this, &AccountDeletionScreen::rebuild);
    // The first content has to be built by hand, and only here, once m_content and m_flow are both
    // set.
    rebuild();
}

AccountDeletionScreen::~AccountDeletionScreen() = default;

QString AccountDeletionScreen::language() const
{
    // m_locale is a QPointer, so a locale controller destroyed before the screen also ends in the
    // Arabic fallback.
    return m_locale ? m_locale->locale() : QStringLiteral("ar");
}

DeletionStrings AccountDeletionScreen::strings() const
{
    return DeletionStrings::of(language());
}

std::optional<QString> AccountDeletionScreen::errorText() const
{
    const auto& failure = m_flow->failure();
    if (!failure)
        return std::nullopt;
    return failureText(strings(), failure->code);
}

QString AccountDeletionScreen::lossText() const
{
    const DeletionPreviewInfo& preview = m_flow->preview();
    if (preview.forfeitPoints >= 1)
        return QString::number(preview.forfeitPoints);
    // Less than one whole point: the exact amount, so that a loss is never shown as nothing.
    return formatDinarAmount(preview.forfeitPointsMinor);
}

double AccountDeletionScreen::lossPoints() const
{
    const DeletionPreviewInfo& preview = m_flow->preview();
    // Dividing as double keeps the fraction: 0 points with 45 minor units gives 0.45, where
    // integer division would give 0. With 3 whole points the result is 3, whatever the minor
    // amount, to match lossText().
    return preview.forfeitPoints >= 1 ? double(preview.forfeitPoints) : double(preview.forfeitPointsMinor) / 100;
}

bool AccountDeletionScreen::canConfirm() const
{
    const QString code = m_codeText.trimmed();
    if (m_flow->busy() || code.size() != 6)
        return false;
    // The range is compared by hand because QChar::isDigit() would also accept other scripts'
    // digits, such as Arabic-Indic ones. " 123456 " passes after trimming, "12345a" does not.
    for (const QChar c : code) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

void AccountDeletionScreen::openSms()
{
    const auto& challenge = m_flow->reverseChallenge();
    if (!challenge)
        return;
    // The same rule as sign-in: only an SMS composer or a secure web page is handed to the system.
    const QString link = challenge->androidLink;
    if (ReverseVerifyView::canOpenAndroidLink(link))
        LegalLinksTiles::launch(link);
}

void AccountDeletionScreen::finish()
{
    // Copied to a local so that nothing after the pops reads a member, in case closing the pages
    // destroys this screen.
    const DeletedCallback onDeleted = m_onDeleted;
    if (Navigator* navigator = Navigator::of(this)) {
        // The depth is read again each round, so the loop ends only because each pop lowers it.
        // Without a navigator the sign-out below still runs.
        while (navigator->depth() > 0)
            Navigator::pop(navigator->top());
    }
    if (onDeleted)
        launchTask(signOut(onDeleted), kAuthLogTag);
}

// Static and given the callback by value: the coroutine frame keeps the callback and its captures
// alive until the sign-out ends, with or without the screen.
QCoro::Task<> AccountDeletionScreen::signOut(DeletedCallback onDeleted)
{
    auto done = onDeleted();
    co_await std::move(done);
}

} // namespace velmora
