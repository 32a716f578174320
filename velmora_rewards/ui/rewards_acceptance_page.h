#pragma once

#include "velmora_rewards/ui/rewards_ui_kit.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QSlider;
class QVBoxLayout;

namespace velmora {

class BidiText;
class ChoiceChips;
class LocaleController;
class LoadFrame;
class RewardsBalanceCard;
class RewardsHowCard;
class RewardsController;
class RewardsRecentCard;
struct VmColors;

// Accepting customers' rewards as payment: whether the partner accepts them and up to which share
// of each amount, how the bonus is counted, the rewards balance, this month's figures and the
// latest operations. The page shows the account and form of the controller it is handed, with the
// money formatter of whoever shows it. It loads the account when first shown.
class RewardsAcceptancePage : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(RewardsAcceptancePage)

public:
    static constexpr const char* key = "rewards-page";
    static constexpr const char* spinnerKey = "rewards-loading";
    static constexpr const char* failedKey = "rewards-load-failed";
    static constexpr const char* retryKey = "rewards-retry";
    static constexpr const char* subtitleKey = "rewards-subtitle";
    static constexpr const char* notKindKey = "rewards-not-kind";
    static constexpr const char* featureOffKey = "rewards-feature-off";
    static constexpr const char* switchKey = "rewards-switch";
    static constexpr const char* switchHelpKey = "rewards-switch-help";
    static constexpr const char* percentKey = "rewards-percent";
    static constexpr const char* percentValueKey = "rewards-percent-value";
    // The share chips are keyed "rewards-share-25" ... "rewards-share-100".
    static constexpr const char* sharesKey = "rewards-share";
    static constexpr const char* saveKey = "rewards-save";
    static constexpr const char* ownerOnlyKey = "rewards-owner-only";
    static constexpr const char* noticeKey = "rewards-notice";
    static constexpr int maxContentWidth = 720;

    // `rewards` and `locale` must outlive the page.
    RewardsAcceptancePage(RewardsController& rewards, rewards_ui::Money money, LocaleController& locale,
                          QWidget* parent = nullptr);
    ~RewardsAcceptancePage() override;

    // Loads the account again (also the "Retry" of a failed load).
    void reload();
    void rebuild();

private:
    void buildSettings(QWidget* parent, QVBoxLayout* column);
    void rebuildSettings(const QString& language, const VmColors& colors);
    void saveEnded(bool saved);

    RewardsController& m_rewards;
    rewards_ui::Money m_money;
    LocaleController& m_locale;

    LoadFrame* m_frame{nullptr};
    QScrollArea* m_scroll{nullptr};
    QLabel* m_subtitle{nullptr};
    QWidget* m_notKind{nullptr};
    QLabel* m_notKindText{nullptr};
    QLabel* m_featureOff{nullptr};
    QWidget* m_settings{nullptr};
    QCheckBox* m_switch{nullptr};
    QLabel* m_switchTitle{nullptr};
    BidiText* m_switchHelp{nullptr};
    QWidget* m_share{nullptr};
    QLabel* m_percentTitle{nullptr};
    QSlider* m_slider{nullptr};
    QLabel* m_percentValue{nullptr};
    ChoiceChips* m_chips{nullptr};
    BidiText* m_percentHelp{nullptr};
    QPushButton* m_saveButton{nullptr};
    QLabel* m_ownerOnly{nullptr};
    RewardsHowCard* m_how{nullptr};
    RewardsBalanceCard* m_balance{nullptr};
    RewardsRecentCard* m_recent{nullptr};
};

} // namespace velmora
