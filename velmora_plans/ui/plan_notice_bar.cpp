#include "velmora_plans/ui/plan_notice_bar.h"

#include "velmora_foundation/core/text/app_l10n.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/follow_language_and_theme.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_plans/state/plan_controller.h"
#include "velmora_plans/ui/plan_notice_row.h"
#include "velmora_plans/ui/plan_palette.h"

#include <QVBoxLayout>

namespace velmora {

PlanNoticeBar::PlanNoticeBar(PlanController& plan, LocaleController& locale, std::function<void()> onOpen,
                             QWidget* parent)
    : QWidget(parent), m_plan(plan), m_locale(locale), m_onOpen(std::move(onOpen))
{
    setObjectName(QString::fromLatin1(key));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    connect(&m_plan, &PlanController::changed, this, &PlanNoticeBar::rebuild);
    followLanguageAndTheme(this, &m_locale, &PlanNoticeBar::rebuild);
    rebuild();
}

void PlanNoticeBar::rebuild()
{
    // The row may be the one being tapped (opening the plan refreshes it): it goes later.
    while (QLayoutItem* item = m_column->takeAt(0)) {
        if (QWidget* old = item->widget()) {
            old->hide();
            old->deleteLater();
        }
        delete item;
    }
    const QList<PlanNotice> notices = m_plan.notices();
    const bool shown = m_plan.plan() && !notices.isEmpty();
    setVisible(shown);
    if (!shown)
        return;
    std::function<void()> open = m_onOpen;
    auto* row =
        new PlanNoticeRow(notices.first(), *m_plan.plan(), planPalette(this), m_locale.locale(), open, true, this);
    row->setLayoutDirection(m_locale.l10n().layoutDirection());
    m_column->addWidget(row);
    // Shown now, not on a later turn as a layout shows what it is given: the home measures the
    // bar before its first frame.
    row->show();
}

} // namespace velmora
