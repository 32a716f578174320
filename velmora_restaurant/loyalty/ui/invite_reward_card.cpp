/*
 * Switches between two states from a single number: a line of text when there is no reward, or a
 * label with the amount when there is one. All three labels exist from the start and display()
 * only changes their visibility and content. It also stores the language, because explain() runs
 * later, on a click, and picks the dialog's texts then.
 */
#include "velmora_restaurant/loyalty/ui/invite_reward_card.h"

#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/text/display_text.h"
#include "velmora_foundation/ui/flush_layout.h"
#include "velmora_foundation/ui/message_box.h"
#include "velmora_foundation/ui/styled_text.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/loyalty/domain/loyalty_log_tag.h"
#include "velmora_restaurant/loyalty/l10n/invite_texts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

// The explanation with the toolkit's OK button; nothing waits for its answer.
QCoro::Task<> showExplanation(QWidget* parent, QString title, QString text)
{
    // The title and the text are taken by value so that they live in the coroutine's own frame;
    // explain() passes temporaries that are gone once it returns, while the dialog may still be
    // open.
    auto showing = MessageBox::information(parent, std::move(title), std::move(text));
    co_await std::move(showing);
}

} // namespace

InviteRewardCard::InviteRewardCard(QWidget* parent) : VmCard(nullptr, QMargins(16, 14, 12, 14), std::nullopt, 1, parent)
{
    setObjectName(QString::fromLatin1(key));
    // Built without a parent and handed to the card by setChild() once its row is complete.
    auto* body = new QWidget;
    QHBoxLayout* row = flushRow(body, 12);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    m_text = WidgetStyle::label(body, textKey);
    m_label = WidgetStyle::label(body, labelKey);
    m_amount = WidgetStyle::label(body, amountKey);
    for (QLabel* label : {m_text, m_label, m_amount}) {
        label->setTextFormat(Qt::PlainText);
        texts->addWidget(label);
    }
    // Texts and button share the width 3 to 2 as far as their minimum sizes allow: 250 px would
    // split into 150 and 100.
    row->addLayout(texts, 3);
    m_how = WidgetStyle::button(howKey, "text", body);
    row->addWidget(m_how, 2);
    setChild(body);
    connect(m_how, &QPushButton::clicked, this, &InviteRewardCard::explain);
}

void InviteRewardCard::display(qint64 rewardMinor, const QString& language)
{
    m_language = language;
    const VmColors& colors = vm(this);
    // Zero and negative amounts both count as no reward. With 0 only m_text shows; with 500 minor
    // units m_label and m_amount show instead.
    const bool rewarded = rewardMinor > 0;
    WidgetStyle::setVisible(m_text, !rewarded);
    WidgetStyle::setVisible(m_label, rewarded);
    WidgetStyle::setVisible(m_amount, rewarded);
    setStyledText(m_text, invite_texts::rewardNone.pick(language), colors.text, language, VmTextRole::bodyMedium);
    setStyledText(m_label, invite_texts::rewardLabel.pick(language), colors.textMuted, language,
                  VmTextRole::labelLarge);
    // Emptied when there is no reward, so the hidden label does not keep an earlier sum.
    setStyledText(m_amount, rewarded ? money(language, rewardMinor) : QString(), colors.text, language,
                  VmTextRole::headlineSmall, true);
    WidgetStyle::setText(m_how, invite_texts::rewardHow.pick(language));
}

void InviteRewardCard::explain()
{
    // The dialog's title is the same text as the button that opens it.
    launchTask(
        showExplanation(this, invite_texts::rewardHow.pick(m_language), invite_texts::rewardExplained.pick(m_language)),
        kLoyaltyLogTag, this);
}

} // namespace velmora
