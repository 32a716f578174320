#pragma once

#include "velmora_foundation/ui/vm_card.h"
#include "velmora_restaurant/team/domain/review.h"

#include <QString>

#include <functional>

class QLabel;
class QPushButton;

namespace velmora {

class StarsRow;

// One review: its stars and order number, the customer's name, the comment, when it was written,
// the restaurant's reply in a soft yellow box when there is one, and the button that opens the
// reply ("Reply", or "Edit reply" once answered). Names, comments and replies are plain text.
// display() changes only what differs, so a list of hundreds of cards updates in place.
class ReviewCard : public VmCard
{
    Q_OBJECT
    Q_DISABLE_COPY(ReviewCard)

public:
    explicit ReviewCard(std::function<void(const Review&)> onReply, QWidget* parent = nullptr);

    const Review& review() const { return m_review; }
    void display(const Review& review, const QString& language);
    // Counts the changes of what the card shows and how: sizes kept for the card hold while it
    // stays the same.
    quint64 revision() const { return m_revision; }

protected:
    bool event(QEvent* event) override;

private:
    std::function<void(const Review&)> m_onReply;
    Review m_review;
    QString m_language;
    bool m_shown{false};
    QColor m_styledFor;
    quint64 m_revision{0};

    StarsRow* m_stars{nullptr};
    QLabel* m_order{nullptr};
    QLabel* m_name{nullptr};
    QLabel* m_comment{nullptr};
    QLabel* m_time{nullptr};
    QWidget* m_replyBox{nullptr};
    QLabel* m_replyLabel{nullptr};
    QLabel* m_replyText{nullptr};
    QPushButton* m_replyButton{nullptr};
};

} // namespace velmora
