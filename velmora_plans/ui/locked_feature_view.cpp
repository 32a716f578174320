/*
 * Builds the widgets of a locked feature's placeholder once, then refills their texts, colours and
 * icons in place. A refill runs at construction, on each show, when the plan controller reports a
 * change, and when language or theme changes. The unlock button goes to the caller's plan page or,
 * without one, to the payment dialog; the retry button hands the feature's code back to the
 * controller.
 */
#include "velmora_plans/ui/locked_feature_view.h"

#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/text/app_l10n.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/bidi_text.h"
#include "velmora_foundation/ui/centred_column.h"
#include "velmora_foundation/ui/fitted_scroll.h"
#include "velmora_foundation/ui/follow_language_and_theme.h"
#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_plans/domain/plan_format.h"
#include "velmora_plans/domain/plans_log_tag.h"
#include "velmora_plans/l10n/plan_strings.h"
#include "velmora_plans/state/plan_controller.h"
#include "velmora_plans/ui/plan_palette.h"
#include "velmora_plans/ui/plan_pay_dialog.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace velmora {

namespace {

constexpr int kMaxWidth = 480;
constexpr int kCircle = 72;
constexpr int kLock = 36;

// The lock on its soft yellow circle.
QPixmap lockBadge(const PlanPalette& palette, qreal ratio)
{
    // The pixmap is sized in device pixels but drawn in logical ones: at a ratio of 2 it holds 144
    // by 144 pixels, while the painter still works in 72 by 72. Without the ratio the badge would
    // blur on dense screens.
    QPixmap pixmap(QSize(kCircle, kCircle) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    // A new pixmap's pixels are undefined, so the corners outside the circle must be cleared
    // first.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette.brandSoft);
    painter.drawEllipse(QRectF(0, 0, kCircle, kCircle));
    // (72 - 36) / 2 = 18 on each side centres the lock in the circle.
    const qreal inset = (kCircle - kLock) / 2.0;
    Icons::paint(painter, IconName::lock, QRectF(inset, inset, kLock, kLock), palette.accent);
    return pixmap;
}

} // namespace

LockedFeatureView::LockedFeatureView(QString feature, PlanController& plan, LocaleController& locale,
                                     std::function<void()> onOpenPlan, std::function<void()> onAskAgent,
                                     QWidget* parent)
    : QWidget(parent), m_feature(std::move(feature)), m_plan(plan), m_locale(locale),
      m_onOpenPlan(std::move(onOpenPlan)), m_onAskAgent(std::move(onAskAgent))
{
    // `feature` has already been moved from, so the name is built from the member.
    setObjectName(QString::fromLatin1(keyPrefix) + m_feature);
    auto* scroll = fittedScroll(this, Qt::ScrollBarAsNeeded);
    auto* content = new QWidget;
    auto* centre = new QHBoxLayout(content);
    centre->setContentsMargins(24, 32, 24, 32);
    QVBoxLayout* items = centredColumn(centre, kMaxWidth, 16);
    QWidget* column = items->parentWidget();
    // This stretch and the one after the buttons share the spare height, which keeps the group in
    // the vertical middle.
    items->addStretch();
    m_lock = new QLabel(column);
    m_lock->setFixedSize(kCircle, kCircle);
    items->addWidget(m_lock, 0, Qt::AlignHCenter);
    m_title = new BidiText(column);
    m_title->setObjectName(QString::fromLatin1(titleKey));
    m_title->setAlignment(Qt::AlignHCenter);
    items->addWidget(m_title);
    m_body = new BidiText(column);
    m_body->setObjectName(QString::fromLatin1(bodyKey));
    m_body->setAlignment(Qt::AlignHCenter);
    items->addWidget(m_body);
    m_unlock = WidgetStyle::button(unlockKey, "accent", column);
    m_unlock->setMinimumSize(48, 48);
    items->addWidget(m_unlock, 0, Qt::AlignHCenter);
    m_retry = WidgetStyle::button(retryKey, "text", column);
    items->addWidget(m_retry, 0, Qt::AlignHCenter);
    items->addStretch();
    // The content was made without a parent; the scroll area takes ownership of it here.
    scroll->setWidget(content);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);

    connect(m_unlock, &QPushButton::clicked, this, &LockedFeatureView::unlock);
    connect(m_retry, &QPushButton::clicked, this, [this] { m_plan.retry(m_feature); });
    connect(&m_plan, &PlanController::changed, this, &LockedFeatureView::rebuild);
    followLanguageAndTheme(this, &m_locale, &LockedFeatureView::rebuild);
    rebuild();
}

// Changes only what the existing widgets show and creates or deletes none, so it can run while a
// click on one of its buttons is still being handled.
void LockedFeatureView::rebuild()
{
    const QString& lang = m_locale.locale();
    setLayoutDirection(m_locale.l10n().layoutDirection());
    const PlanStrings strings = PlanStrings::of(lang);
    const PlanPalette palette = planPalette(this);
    // Until a plan has been loaded, the text quotes the default minimum payment; the changed
    // signal brings the plan's own figure in later.
    const qint64 min = m_plan.plan() ? m_plan.plan()->minPaymentMinor() : PartnerPlan::defaultMinPaymentMinor;
    // The ratio is read on each rebuild, so the badge is redrawn for the screen the view is on at
    // that time.
    m_lock->setPixmap(lockBadge(palette, devicePixelRatioF()));
    m_title->setText(strings.t(u"lockedTitle", {{QStringLiteral("feature"), strings.feature(m_feature)}}));
    WidgetStyle::setTextStyle(m_title, palette.text, lang, VmTextRole::titleLarge, true);
    m_body->setText(strings.t(u"lockedBody", {{QStringLiteral("min"), PlanFormat::standard().money(lang, min)}}));
    WidgetStyle::setTextStyle(m_body, palette.muted, lang, VmTextRole::bodyMedium);
    WidgetStyle::setText(m_unlock, strings.t(u"unlock"));
    m_unlock->setIcon(Icons::icon(IconName::lockOpen, palette.onAccent));
    WidgetStyle::setRole(m_unlock, lang, VmTextRole::labelLarge);
    WidgetStyle::setText(m_retry, strings.t(u"retry"));
    WidgetStyle::setRole(m_retry, lang, VmTextRole::labelLarge);
}

void LockedFeatureView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    rebuild();
}

void LockedFeatureView::unlock()
{
    // A given plan page takes precedence, and the dialog is then not opened. Without that callback
    // the dialog gets the plan as it stands, which may still be empty.
    if (m_onOpenPlan) {
        m_onOpenPlan();
        return;
    }
    launchTask(showPlanPayDialog(this, m_locale.locale(), m_onAskAgent, m_plan.plan()), kPlansLogTag, this);
}

} // namespace velmora
