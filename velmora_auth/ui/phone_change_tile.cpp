/*
 * Ties one list row to two independent sources: the account's phone number and the server's answer
 * on whether it may be changed. The first show event starts askMethods(), which stores the answer
 * in m_methods and opens up the row's height; open() checks that stored answer again before it
 * pushes the phone change screen. The texts don't wait for it: restyle() rebuilds title and number
 * on each locale or account signal.
 */
#include "velmora_auth/ui/phone_change_tile.h"

#include "velmora_auth/domain/auth_log_tag.h"
#include "velmora_auth/domain/verify_display.h"
#include "velmora_auth/l10n/auth_v2_strings.h"
#include "velmora_auth/state/auth_controller.h"
#include "velmora_auth/ui/phone_change_screen.h"
#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/navigator.h"

namespace velmora {

PhoneChangeTile::PhoneChangeTile(AuthController& auth, SessionCallback onChanged, LocaleController* locale,
                                 QWidget* parent)
    : ListRow{IconName::sms, QString(), parent}, m_auth{auth}, m_onChanged{std::move(onChanged)}, m_locale{locale}
{
    setObjectName(QString::fromLatin1(key));
    // Hidden until the server says phone change is offered.
    setMaximumHeight(0);
    connect(this, &ListRow::clicked, this, &PhoneChangeTile::open);
    if (locale)
        connect(locale, &LocaleController::changed, this, &PhoneChangeTile::restyle);
    connect(&auth, &AuthController::changed, this, &PhoneChangeTile::restyle);
    restyle();
}

void PhoneChangeTile::showEvent(QShowEvent* event)
{
    ListRow::showEvent(event);
    if (m_asked)
        return;
    // Set before the task starts, so hiding and showing the row while the request runs sends no
    // second one.
    m_asked = true;
    launchTask(askMethods(), kAuthLogTag, this);
}

QCoro::Task<> PhoneChangeTile::askMethods()
{
    // The row may be deleted while the coroutine waits; the pointer is then null and no member is
    // touched after the await.
    QPointer<PhoneChangeTile> self(this);
    // Fresh capabilities: phone change may have been switched on or off since sign-in.
    auto call = m_auth.refreshMethods();
    const AuthMethods methods = co_await std::move(call);
    if (!self)
        co_return;
    m_methods = methods;
    setMaximumHeight(methods.phoneChange ? QWIDGETSIZE_MAX : 0);
    updateGeometry();
}

void PhoneChangeTile::restyle()
{
    // With no locale controller, or once it is destroyed, the texts are Arabic.
    const AuthV2Strings strings = AuthV2Strings::of(m_locale ? m_locale->locale() : QStringLiteral("ar"));
    setTitle(strings.changePhone());
    const std::optional<QString> number = phone();
    setSubtitle(number ? localPhone(*number) : QString(), true);
}

std::optional<QString> PhoneChangeTile::phone() const
{
    const std::optional<SessionUser> user = m_auth.user();
    return user && !user->phone.isEmpty() ? std::optional(user->phone) : std::nullopt;
}

void PhoneChangeTile::open()
{
    // Until the answer arrives m_methods is empty, and a click does nothing.
    if (!m_methods || !m_methods->phoneChange)
        return;
    auto* screen =
        new PhoneChangeScreen(m_auth.phoneChangeFlow(m_onChanged), phone(), PhoneFlowMode::change, false, {}, m_locale);
    screen->setClosable(true);
    connect(screen, &PhoneChangeScreen::closeRequested, screen, [screen] { Navigator::pop(screen); });
    Navigator::push(this, screen);
}

} // namespace velmora
