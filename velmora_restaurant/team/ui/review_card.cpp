/*
 * Builds the widgets of a review card once and refills them each time display() is called.
 * display() sorts its work into three cases: nothing changed, only the review changed, or the
 * language or theme changed as well, which also renews the styles. m_review, m_language and
 * m_styledFor remember what was last drawn for that comparison. m_revision rises with each redraw
 * and with the layout and style events caught in event(), so a caller can tell when a measured
 * size is out of date.
 */
#include "velmora_restaurant/team/ui/review_card.h"

#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/core/text/display_text.h"
#include "velmora_foundation/ui/card_column.h"
#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/plain_text_label.h"
#include "velmora_foundation/ui/styled_text.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/team/l10n/reviews_texts.h"
#include "velmora_restaurant/team/ui/stars_row.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

constexpr int kStarSize = 18;

} // namespace

ReviewCard::ReviewCard(std::function<void(const Review&)> onReply, QWidget* parent)
    : VmCard(nullptr, QMargins(16, 14, 16, 10), std::nullopt, 1, parent), m_onReply(std::move(onReply))
{
    QVBoxLayout* column = cardColumn(this, 6);
    QWidget* body = column->parentWidget();
    auto* top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    m_stars = new StarsRow(0, kStarSize, body);
    top->addWidget(m_stars, 0, Qt::AlignVCenter);
    top->addStretch(1);
    m_order = WidgetStyle::label(body);
    m_order->setWordWrap(false);
    top->addWidget(m_order);
    column->addLayout(top);
    m_name = addPlainTextLabel(column, "review-name");
    m_comment = addPlainTextLabel(column, "review-comment");
    m_time = WidgetStyle::label(body, "review-time");
    column->addWidget(m_time);
    m_replyBox = new QWidget(body);
    m_replyBox->setObjectName(QStringLiteral("review-reply-box"));
    m_replyBox->setAttribute(Qt::WA_StyledBackground);
    auto* replyColumn = new QVBoxLayout(m_replyBox);
    replyColumn->setContentsMargins(12, 8, 12, 8);
    replyColumn->setSpacing(2);
    m_replyLabel = WidgetStyle::label(m_replyBox);
    m_replyText = plainTextLabel(m_replyBox, "review-reply-text");
    replyColumn->addWidget(m_replyLabel);
    replyColumn->addWidget(m_replyText);
    column->addWidget(m_replyBox);
    m_replyButton = WidgetStyle::button(nullptr, "text", body);
    column->addWidget(m_replyButton, 0, Qt::AlignTrailing);
    // Reads m_review at the time of the click, so a card refilled with another review passes on
    // the one it shows now. An empty callback makes the button do nothing.
    connect(m_replyButton, &QPushButton::clicked, this, [this] {
        if (m_onReply)
            m_onReply(m_review);
    });
}

void ReviewCard::display(const Review& review, const QString& language)
{
    const VmColors& colors = vm(this);
    // The theme is recognised by its text colour, which stands here for the whole palette. The
    // first call always restyles, as m_shown is still false.
    const bool restyle = !m_shown || language != m_language || colors.text != m_styledFor;
    if (m_shown && !restyle && review == m_review)
        return;
    m_shown = true;
    // Raised only past the early return: displaying an equal review again in the same language and
    // theme leaves the revision, and the sizes kept for it, valid.
    ++m_revision;
    m_review = review;
    m_language = language;
    m_styledFor = colors.text;
    // The names follow the order, so a card reused for another review is found under the new
    // order's id.
    setObjectName(QStringLiteral("review-") + review.orderId);
    m_replyButton->setObjectName(QStringLiteral("review-reply-") + review.orderId);

    m_stars->setValue(review.stars);
    // The isolate keeps "#" in front of the digits inside right-to-left text: order number 1042
    // reads "#1042" in either direction.
    WidgetStyle::setText(m_order, reviews_texts::order.pick(language) + u' ' +
                                      ltrIsolate(u'#' + QString::number(review.orderNumber)));
    // A missing name and an empty one both hide the label, so no blank row is left above the
    // comment.
    const bool named = review.customerName && !review.customerName->isEmpty();
    WidgetStyle::setVisible(m_name, named);
    WidgetStyle::setText(m_name, review.customerName.value_or(QString()));
    const bool commented = review.comment.has_value();
    // Styled on every redraw, unlike the other labels, because colour and size depend on whether
    // there is a comment: a card going from none to one must change from muted small text to the
    // normal body style.
    setStyledText(m_comment, commented ? *review.comment : reviews_texts::noComment.pick(language),
                  commented ? colors.text : colors.textMuted, language,
                  commented ? VmTextRole::bodyMedium : VmTextRole::bodySmall);
    WidgetStyle::setVisible(m_time, review.createdAt.has_value());
    // When it was written: the local date and time, year first ("2025-03-07 09:05").
    WidgetStyle::setText(m_time, localTimeText(review.createdAt, QStringLiteral("yyyy-MM-dd HH:mm")));
    const bool answered = review.answered();
    WidgetStyle::setVisible(m_replyBox, answered);
    WidgetStyle::setText(m_replyLabel, reviews_texts::yourReply.pick(language));
    WidgetStyle::setText(m_replyText, review.reply.value_or(QString()));
    WidgetStyle::setText(m_replyButton, (answered ? reviews_texts::editReply : reviews_texts::reply).pick(language));
    // What follows depends on language and theme, not on the review, so a new reply or comment
    // skips it.
    if (!restyle)
        return;
    WidgetStyle::setTextStyle(m_order, colors.textMuted, language, VmTextRole::bodySmall);
    WidgetStyle::setTextStyle(m_name, colors.text, language, VmTextRole::bodyMedium);
    WidgetStyle::setRole(m_name, language, VmTextRole::bodyMedium, 600);
    WidgetStyle::setTextStyle(m_time, colors.textMuted, language, VmTextRole::bodySmall);
    WidgetStyle::setFill(m_replyBox, colors.brandSoft, 10);
    WidgetStyle::setTextStyle(m_replyLabel, colors.textMuted, language, VmTextRole::bodySmall);
    WidgetStyle::setTextStyle(m_replyText, colors.text, language, VmTextRole::bodyMedium);
    // What customers write may be Latin inside an Arabic screen: it still starts at the line's start.
    const Qt::Alignment start =
        Qt::AlignAbsolute | (layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft);
    for (QLabel* label : {m_name, m_comment, m_time, m_replyLabel, m_replyText})
        label->setAlignment(start | Qt::AlignVCenter);
    m_replyButton->setIcon(Icons::icon(IconName::reply, colors.link, layoutDirection()));
}

// One display() can raise the revision more than once, first directly and then through the
// LayoutRequest its new texts cause. Compare revisions for equality; their difference is no count
// of displays. The event still goes on to VmCard, which has to handle it as usual.
bool ReviewCard::event(QEvent* event)
{
    switch (event->type()) {
    // What the card holds asks for another size, or its font, style or direction changed.
    case QEvent::LayoutRequest:
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::LayoutDirectionChange:
        ++m_revision;
        break;
    default:
        break;
    }
    return VmCard::event(event);
}

} // namespace velmora
