#pragma once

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
class LazyRows;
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
// makes only the cards scrolled near, a batch at a time as the user scrolls down.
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
    // Makes the cards of the first `end` reviews held that are not made yet, each showing its review.
    void makeCards(int end);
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
    LazyRows* m_lazy{nullptr};
    QPushButton* m_more{nullptr};
    QPointer<ReplyDialog> m_dialog;
    QString m_cardsIn;
};

} // namespace velmora
