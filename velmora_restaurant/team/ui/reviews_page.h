#pragma once

#include "velmora_foundation/core/tasks/next_turn.h"
#include "velmora_foundation/ui/titled_page.h"
#include "velmora_restaurant/team/domain/review.h"
#include "velmora_restaurant/team/ui/reply_dialog.h"

#include <QList>
#include <QPointer>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace velmora {

class ChoiceChips;
class LocaleController;
class ProgressSpinner;
class ReplyDialog;
class ReviewCard;
class ReviewCardColumn;
class ReviewsController;
class ReviewsSummaryCard;

// "Reviews": the summary of the restaurant's reviews, the filter chips (all, unanswered, low), the
// reviews page after page with "Show more", and the reply to each. Everything shown comes from the
// controller, which outlives the page: the filter stays, and the first page loads again each time
// the page opens. A failure shows its text above the list, the reviews already loaded staying.
// The cards are updated in place, so a reply or a new page redraws only what changed; a long list
// makes its cards a page at a time over the turns of the event loop.
class ReviewsPage : public TitledPage
{
    Q_OBJECT
    Q_DISABLE_COPY(ReviewsPage)

public:
    static constexpr const char* key = "reviews-page";
    static constexpr const char* errorKey = "reviews-error";
    static constexpr const char* planKey = "reviews-plan";
    static constexpr const char* emptyKey = "reviews-empty";
    static constexpr const char* moreKey = "reviews-more";
    // New cards made in one turn of the event loop: a long list shows its first cards at once and
    // the others on the next turns.
    static constexpr int cardsPerTurn = 30;

    // `controller` and `locale` must outlive the page.
    ReviewsPage(ReviewsController& controller, LocaleController& locale, QWidget* parent = nullptr);
    ~ReviewsPage() override;

    ReviewsSummaryCard* summary() const { return m_summary; }
    const QList<ReviewCard*>& cards() const { return m_cards; }
    ReplyDialog* dialog() const { return m_dialog; }

    void rebuild();

private:
    void openReply(const Review& review);
    void rebuildCards(const QString& language);
    // The one card of a review just answered shows its reply, or leaves with its review; the other
    // cards keep what they show and where.
    void showReply(const QString& orderId);

    ReviewsController& m_controller;
    LocaleController& m_locale;

    ReviewsSummaryCard* m_summary{nullptr};
    QWidget* m_chipsHolder{nullptr};
    ChoiceChips* m_chips{nullptr};
    QString m_chipsIn;
    QLabel* m_error{nullptr};
    // To the plan page, when the plan locks the replies.
    QPushButton* m_plan{nullptr};
    ProgressSpinner* m_spinner{nullptr};
    QLabel* m_empty{nullptr};
    ReviewCardColumn* m_cardColumn{nullptr};
    QList<ReviewCard*> m_cards;
    QPushButton* m_more{nullptr};
    QPointer<ReplyDialog> m_dialog;
    NextTurn m_moreCards{this, [this] { rebuildCards(m_cardsIn); }};
    QString m_cardsIn;
};

} // namespace velmora
