#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class QToolButton;
class QVBoxLayout;

namespace velmora {

class ChoiceChips;
class InviteController;
class LocaleController;
class PointsController;
class RewardsController;

// Customers and loyalty: inviting customers, the restaurant's commission points and the acceptance
// of customers' rewards, switched by three segments at the top. Without the points and rewards
// controllers (users who are neither owner nor manager) the invite page alone, with the back action
// if any. A tab's
// content exists only while it is chosen, so the rewards page loads again at every visit; choosing
// "My points" refreshes the points quietly. The page starts on the invitations. The controllers
// belong to the home and outlive the page.
class LoyaltyPage : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(LoyaltyPage)

public:
    enum Tab { invite = 0, points = 1, rewards = 2 };

    static constexpr const char* key = "loyalty-page";
    static constexpr const char* backKey = "loyalty-back";
    static constexpr const char* tabsKey = "loyalty-tabs";
    // The segments are keyed "loyalty-tab-invite", "loyalty-tab-points" and "loyalty-tab-rewards".
    static constexpr const char* tabKeyPrefix = "loyalty-tab";

    // `invite`, `points` and `rewards` (both null, or both given) and `locale` must outlive the page.
    // Without `back` there is no back button (the home's tab).
    LoyaltyPage(InviteController& invite, PointsController* points, RewardsController* rewards,
                LocaleController& locale, std::function<QString()> restaurantName, std::function<void()> back = {},
                QWidget* parent = nullptr);
    ~LoyaltyPage() override;

    Tab selected() const { return m_selected; }
    // What the user does by choosing a segment.
    void select(Tab tab);
    // The content of the chosen tab.
    QWidget* content() const { return m_content; }

    void rebuild();

private:
    QWidget* makeContent(Tab tab);

    InviteController& m_invite;
    QPointer<PointsController> m_points;
    QPointer<RewardsController> m_rewards;
    LocaleController& m_locale;
    std::function<QString()> m_restaurantName;
    std::function<void()> m_back;
    Tab m_selected{invite};

    QWidget* m_header{nullptr};
    QToolButton* m_backButton{nullptr};
    ChoiceChips* m_tabs{nullptr};
    QVBoxLayout* m_body{nullptr};
    QWidget* m_content{nullptr};
};

} // namespace velmora
