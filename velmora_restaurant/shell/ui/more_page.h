#pragma once

#include "velmora_foundation/core/restaurant/permissions.h"

#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace velmora {

class AccountDeletionTile;
class AlertController;
class ApiClient;
class Clock;
class AuthController;
class HistoryController;
class ListRow;
class LocaleController;
class LockedFeatureView;
class OnboardingApi;
class PlanController;
class OrdersController;
class RestaurantSelection;
class ShopApi;
class ShopController;
struct UiText;

// The "more" tab of the home: one card listing the secondary pages the user's roles and the home's
// controllers allow (tables, alert settings, history, fines, help from the agent, the account with
// the platform, switching restaurant, the restaurant's details, phone change, the legal pages,
// account deletion, language and sign-out). It holds no state of its own; a language switch changes
// its texts in place, and the home builds it afresh when the user's roles change.
class MorePage : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(MorePage)

public:
    // What the home hands the page. The controllers belong to the home and outlive the page.
    struct Inputs
    {
        AuthController& auth;
        LocaleController& locale;
        RestaurantSelection& selection;
        Permissions permissions;
        AlertController& alerts;
        OrdersController& orders;
        // None until the home creates it.
        HistoryController* history{nullptr};
        // The restaurant's name in the interface language.
        QString restaurantName;
        // Selects the tables tab; given when a tables controller or a table board exists.
        std::function<void()> openTables;
        // The restaurant's settings, details and help pages: the shop controller and the shop's API.
        // No such entries without them.
        ShopController* shop{nullptr};
        ShopApi* shopApi{nullptr};
        // The restaurant's plan (none: no plan entry, nothing gated), the home's plan page, and the
        // locked view of a feature with the home's actions.
        PlanController* plan{nullptr};
        std::function<void()> openPlan{};
        std::function<LockedFeatureView*(const QString& feature)> lockedView{};
        // The offer requests, for the free plan's request-offer action.
        OnboardingApi* onboardingApi{nullptr};
        // The account statement and payment proofs go through the client; no account entry
        // without it. The clock gives the account page its month (none: the machine's).
        ApiClient* api{nullptr};
        const Clock* clock{nullptr};
    };

    // Test keys.
    static constexpr const char* planKey = "more-plan";
    static constexpr const char* tablesKey = "more-tables";
    static constexpr const char* alertsKey = "more-alerts";
    static constexpr const char* historyKey = "more-history";
    static constexpr const char* finesKey = "more-fines";
    static constexpr const char* accountKey = "more-account";
    static constexpr const char* agentHelpKey = "more-agent-help";
    static constexpr const char* switchRestaurantKey = "more-switch-restaurant";
    static constexpr const char* profileKey = "more-profile";
    static constexpr const char* autoAcceptKey = "more-auto-accept";
    static constexpr const char* hoursKey = "more-hours";
    static constexpr const char* receiptKey = "more-receipt";
    static constexpr const char* settingsKey = "more-settings";
    static constexpr const char* deliveryKey = "more-delivery";
    static constexpr const char* languageKey = "more-language";
    static constexpr const char* logoutKey = "logout-button";

    explicit MorePage(Inputs inputs, QWidget* parent = nullptr);
    ~MorePage() override;

    // The restaurant's name in the interface language, under the switch entry.
    void setRestaurantName(const QString& name);

private:
    struct Entry
    {
        ListRow* row;
        const UiText* title;
    };

    QString language() const;
    std::optional<QString> userPhone() const;
    ListRow* entry(QVBoxLayout* list, const char* key, int icon, const UiText* title);
    void retranslate();
    void divider(QVBoxLayout* list);
    void openAlertSettings();
    void openHistory();
    void openFines();
    void openAccount();
    void openSwitcher();
    QString restaurantId() const;
    void openAgentHelp();
    void openProfile();
    void openAutoAccept();
    void openHours();
    void openReceiptSettings();
    void openRestaurantSettings();
    void openDeliverySettings();
    // The plan entry: shown while the plan is active, named after the plan.
    void updatePlanEntry();
    // `page`, or a page with an empty title bar around the locked view while the plan locks
    // `feature` (`page` is then discarded).
    QWidget* gated(const QString& feature, QWidget* page);
    std::function<void()> requestOfferAction();
    static QCoro::Task<> runSwitcher(QPointer<MorePage> self);
    static QCoro::Task<> runLogout(QPointer<AuthController> auth);
    static QCoro::Task<> adoptSession(QPointer<AuthController> auth, QJsonObject session);

    Inputs m_in;
    QList<Entry> m_entries;
    ListRow* m_switcher{nullptr};
    QWidget* m_planEntry{nullptr};
    ListRow* m_planRow{nullptr};
    ListRow* m_logout{nullptr};
    AccountDeletionTile* m_deletion{nullptr};
};

} // namespace velmora
