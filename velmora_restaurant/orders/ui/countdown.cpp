#include "velmora_restaurant/orders/ui/countdown.h"

#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/core/text/text_table.h"
#include "velmora_foundation/core/tasks/clock.h"
#include "velmora_foundation/ui/theme/vm_colors.h"
#include "velmora_foundation/ui/theme/vm_fonts.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"

#include <QTimer>

namespace velmora {

namespace {
constexpr UiText kUp{u"انتهت مهلة الرد", u"Délai de réponse écoulé", u"Response time is up"};
constexpr UiText kRespondIn{u"للرد: ", u"Répondre sous : ", u"Respond in: "};
} // namespace

Countdown::Countdown(const LocaleController* locale, const QString& orderId, QDateTime deadline, const Clock& clock,
                     QWidget* parent)
    : QLabel(parent), m_locale(locale), m_deadline(std::move(deadline)), m_clock(clock)
{
    setObjectName(QStringLiteral("countdown-text-") + orderId);
    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, &Countdown::refresh);
    timer->start(1000);
    refresh();
}

QString Countdown::textFor(const QString& language, qint64 remainingMicros)
{
    if (remainingMicros < 1)
        return kUp.pick(language);
    const qint64 s = remainingMicros / 1000000;
    const QString mmss =
        QStringLiteral("%1:%2").arg(s / 60, 2, 10, QLatin1Char('0')).arg(s % 60, 2, 10, QLatin1Char('0'));
    return kRespondIn.pick(language) + ltrIsolate(mmss);
}

bool Countdown::urgentFor(qint64 remainingMicros)
{
    return remainingMicros < 1 || remainingMicros / 1000000 <= 60;
}

void Countdown::refresh()
{
    const QString language = m_locale ? m_locale->locale() : QStringLiteral("ar");
    const qint64 remaining = (m_deadline.toMSecsSinceEpoch() - m_clock.nowMs()) * 1000;
    setFont(VmFonts::font(VmTextSpec{13, 1.2, 700, std::nullopt}, scriptOf(language)));
    setText(textFor(language, remaining));
    const VmColors& colors = vm(this);
    setStyleSheet(QStringLiteral("color: %1;").arg((urgentFor(remaining) ? colors.error : colors.textMuted).name()));
}

} // namespace velmora
