/*
 * Shows one kitchen setting as a switch whose state comes from its controller. A toggle by the
 * user goes to setNotify(), and each changed signal runs rebuild(), which copies settings, saving
 * state and failure back into the widgets. The switch keeps no value of its own to reconcile, so a
 * value the controller puts back appears at the next rebuild.
 */
#include "velmora_restaurant/tables/ui/notify_ready_switch.h"

#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/adopt_child.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/vm_card.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/menu/ui/menu_switch.h"
#include "velmora_restaurant/tables/l10n/table_board_strings.h"
#include "velmora_restaurant/tables/state/notify_ready_controller.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace velmora {

NotifyReadySwitch::NotifyReadySwitch(std::unique_ptr<NotifyReadyController> controller, LocaleController& locale,
                                     QWidget* parent)
    : QWidget(parent), m_controller(adoptChild(std::move(controller), this)), m_locale(locale)
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* body = new QWidget;
    auto* row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    m_title = WidgetStyle::label(body);
    m_hint = WidgetStyle::label(body);
    m_error = WidgetStyle::label(body, "tables-notify-error");
    texts->addWidget(m_title);
    texts->addWidget(m_hint);
    texts->addWidget(m_error);
    m_switch = new MenuSwitch(body);
    m_switch->setObjectName(QStringLiteral("tables-notify-ready"));
    m_switch->setCheckable(true);
    row->addLayout(texts, 1);
    row->addWidget(m_switch, 0, Qt::AlignVCenter);
    m_card = new VmCard(body, QMargins{16, 12, 16, 12});
    outer->addWidget(m_card);
    // Connected before the first rebuild(), which is why that method has to silence the switch
    // while it sets it.
    connect(m_switch, &MenuSwitch::toggled, m_controller, &NotifyReadyController::setNotify);
    connect(m_controller, &NotifyReadyController::changed, this, &NotifyReadySwitch::rebuild);
    rebuild();
}

void NotifyReadySwitch::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Asked for on each show event, not just the first.
    m_controller->load();
}

void NotifyReadySwitch::rebuild()
{
    const std::optional<KitchenSettings>& settings = m_controller->settings();
    // Without settings the switch takes no room.
    m_card->setVisible(settings.has_value());
    setMaximumHeight(settings ? QWIDGETSIZE_MAX : 0);
    if (!settings)
        return;
    const QString language = m_locale.locale();
    const VmColors& colors = vm(this);
    const TableBoardStrings strings(language);
    WidgetStyle::setText(m_title, strings(u"notify_ready"));
    WidgetStyle::setTextStyle(m_title, colors.text, language, VmTextRole::titleSmall, true);
    WidgetStyle::setText(m_hint, strings(u"notify_ready_hint"));
    WidgetStyle::setTextStyle(m_hint, colors.textMuted, language, VmTextRole::bodySmall);
    WidgetStyle::setText(m_error, strings(u"err_network"));
    WidgetStyle::setTextStyle(m_error, colors.error, language, VmTextRole::bodySmall);
    WidgetStyle::setVisible(m_error, m_controller->saveFailed());
    // setChecked() emits toggled when the value changes, which would send the value just read back
    // to setNotify() as if the user had switched it. The blocker lasts to the end of the method.
    const QSignalBlocker quiet(m_switch);
    m_switch->setChecked(settings->notifyWaiterReady);
    // Disabled during a save, so a second toggle cannot start before the first has ended.
    WidgetStyle::setEnabled(m_switch, !m_controller->saving());
}

} // namespace velmora
