#pragma once

#include <QWidget>

#include <array>
#include <functional>

class QLabel;
class QPushButton;
class QScrollArea;

namespace velmora {

class InviteCodeCard;
class InviteController;
class InviteHeader;
class InviteRewardCard;
class InviteStatsRow;
class LocaleController;
class LoadFrame;

// "Invite your customers": the yellow header, then, once the invite code is held, the code card, where
// to place the code, the counts, the reward and the welcome message with its editor; before that,
// progress, or the failure with "Try again" (none when the user has no access). Everything comes from
// the controller, which outlives the page; its failures are not shown while the code is held. The
// page updates its parts in place on each change, so a refresh that changed nothing redraws nothing.
class InvitePage : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(InvitePage)

public:
    static constexpr const char* key = "invite-page";
    static constexpr const char* spinnerKey = "invite-loading";
    static constexpr const char* failureKey = "invite-failure";
    static constexpr const char* retryKey = "invite-retry";
    static constexpr const char* planKey = "invite-plan";
    static constexpr const char* editKey = "invite-edit";
    static constexpr int maxContentWidth = 640;

    // `controller` and `locale` must outlive the page. `restaurantName` gives the name in the current
    // language. Without `back` the header has no back button (a tab of the home).
    InvitePage(InviteController& controller, LocaleController& locale, std::function<QString()> restaurantName,
               std::function<void()> back = {}, QWidget* parent = nullptr);
    ~InvitePage() override;

    InviteCodeCard* codeCard() const { return m_codeCard; }

    void rebuild();

private:
    void openEditor();

    InviteController& m_controller;
    LocaleController& m_locale;
    std::function<QString()> m_restaurantName;

    QScrollArea* m_scroll{nullptr};
    InviteHeader* m_header{nullptr};
    LoadFrame* m_frame{nullptr};
    // To the plan page, when the plan locks the invitations.
    QPushButton* m_plan{nullptr};
    QWidget* m_body{nullptr};
    InviteCodeCard* m_codeCard{nullptr};
    QLabel* m_placesHeading{nullptr};
    std::array<QLabel*, 4> m_places{};
    InviteStatsRow* m_stats{nullptr};
    InviteRewardCard* m_reward{nullptr};
    QWidget* m_welcomeCard{nullptr};
    QLabel* m_welcomeTitle{nullptr};
    QLabel* m_welcomeLine{nullptr};
    QPushButton* m_edit{nullptr};
    QLabel* m_note{nullptr};
};

} // namespace velmora
