/*
 * Lays out one plan notice as a coloured band with an icon, the text and, given a handler, a link
 * label. Everything is read once in the constructor, so a changed notice, palette or language
 * needs a new row.
 */
#include "velmora_plans/ui/plan_notice_row.h"

#include "velmora_foundation/ui/bidi_text.h"
#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_plans/l10n/plan_notice_text.h"
#include "velmora_plans/l10n/plan_strings.h"

#include <QHBoxLayout>
#include <QLabel>

namespace velmora {

namespace {

IconName iconOf(PlanNoticeKind kind)
{
    switch (kind) {
    case PlanNoticeKind::giftExpiring:
        return IconName::gift;
    case PlanNoticeKind::trial:
    case PlanNoticeKind::grace:
        return IconName::hourglass;
    // Kinds without a case of their own get the warning sign, so a new kind works here without a
    // change.
    default:
        return IconName::warning;
    }
}

} // namespace

PlanNoticeRow::PlanNoticeRow(const PlanNotice& notice, const PartnerPlan& plan, const PlanPalette& palette,
                             const QString& languageCode, std::function<void()> onTap, bool compact, QWidget* parent)
    : PlanFrame(parent)
{
    setObjectName(QString::fromLatin1(keyPrefix) + toName(notice.kind));
    setFill(notice.urgent ? palette.brand : palette.brandSoft);
    setRadius(compact ? 0 : 12);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, compact ? 6 : 12, 16, compact ? 6 : 12);
    row->setSpacing(10);
    auto* icon = new QLabel(this);
    icon->setPixmap(Icons::icon(iconOf(notice.kind), palette.ink).pixmap(20, 20));
    row->addWidget(icon, 0, Qt::AlignVCenter);
    // Stretch 1 gives the text the spare width and pushes the link to the end of the row.
    row->addWidget(WidgetStyle::bidiText(this, planNoticeText(languageCode, notice, plan), palette.ink, languageCode,
                                         VmTextRole::bodyMedium, true, QString::fromLatin1(textKey)),
                   1);
    if (onTap) {
        // Only looks like a link: a plain label leaves mouse presses to its parent, so the whole
        // row takes the tap through PlanFrame.
        auto* link = new QLabel(this);
        link->setObjectName(QString::fromLatin1(openKey));
        link->setText(PlanStrings::of(languageCode).t(u"n_open"));
        WidgetStyle::setTextStyle(link, palette.ink, languageCode, VmTextRole::labelLarge, true);
        // Copied after the style call, so that call can't overwrite the underline.
        QFont font = link->font();
        font.setUnderline(true);
        link->setFont(font);
        row->addWidget(link, 0, Qt::AlignVCenter);
        setTappable(true);
        connect(this, &PlanFrame::tapped, this, [onTap = std::move(onTap)] { onTap(); });
    }
}

} // namespace velmora
