/*
 * Makes the back button and the load frame that loyalty pages share, and switches that frame
 * between progress and message. The "See my plan" button is created together with the frame but
 * handed out separately, so a page keeps both and passes both to showLoyaltyLoad() each time its
 * state changes.
 */
#include "velmora_restaurant/loyalty/ui/loyalty_page_parts.h"

#include "velmora_foundation/ui/load_frame.h"
#include "velmora_foundation/ui/plan_page_link.h"
#include "velmora_foundation/ui/theme/vm_colors.h"

#include <QPushButton>
#include <QToolButton>

namespace velmora {

QToolButton* makeLoyaltyBackButton(QWidget* parent, const char* key)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(key));
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    // A 24 px icon in a 44 px button leaves 10 px on each side that still takes the tap.
    button->setIconSize(QSize(24, 24));
    button->setMinimumSize(44, 44);
    return button;
}

LoadFrame* makeLoyaltyLoadFrame(QWidget* content, int gap, const char* spinnerKey, const char* failureKey,
                                const char* retryKey, const char* planKey, QPushButton*& plan)
{
    // The same gap goes to the spinner and to the message, so a gap of 24 keeps 24 px above and
    // below in either state. The colour is given as a pointer to a palette member, not as a fixed
    // value.
    auto* frame = new LoadFrame({.spinnerMargins = QMargins(0, gap, 0, gap),
                                 .messageMargins = QMargins(0, gap, 0, gap),
                                 .textColor = &VmColors::textMuted,
                                 .roomOfShown = true},
                                content);
    frame->setKeys(QString::fromLatin1(spinnerKey), QString::fromLatin1(failureKey), QString::fromLatin1(retryKey));
    plan = PlanPageLink::makeButton(frame, planKey);
    frame->addUnderMessage(plan);
    return frame;
}

void showLoyaltyLoad(LoadFrame* frame, QPushButton* plan, bool loading, bool planLocked, const QString& message,
                     const QString& retry, const QString& language)
{
    // Loading wins over the lock: with both true the button is told false, so it does not stand
    // beside the spinner.
    PlanPageLink::follow(plan, !loading && planLocked, language);
    if (loading)
        frame->showLoading();
    else
        frame->showMessage(message, language, retry);
}

} // namespace velmora
