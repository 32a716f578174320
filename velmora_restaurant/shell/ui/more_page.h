#pragma once

#include "velmora_foundation/core/app/feature_entry.h"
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
class AuthController;
class ListRow;
class LocaleController;
class PlanController;
class OrdersController;
class RestaurantSelection;
struct UiText;

// The "more" tab of the home: one card listing the plan, the features' entries this user has (by
// their rank), switching restaurant among them, then the user's own: phone change, the legal pages,
// account deletion, language and sign-out. It holds no state of its own; a language switch changes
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
        // The user's restaurants, for the switch entry.
        OrdersController& orders;
        // What the features' entries open their pages with.
        HomeContext& context;
        // The features' entries; those this user has are listed by their rank.
        QList<FeatureTile> tiles;
        // The restaurant's name in the interface language.
        QString restaurantName;
        // The restaurant's plan (none: no plan entry) and the home's plan page.
        PlanController* plan{nullptr};
        std::function<void()> openPlan{};
    };

    // Test keys.
    static constexpr const char* planKey = "more-plan";
    static constexpr const char* switchRestaurantKey = "more-switch-restaurant";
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
    void addTiles(QVBoxLayout* list);
    void retranslate();
    void divider(QVBoxLayout* list);
    void openSwitcher();
    // The plan entry: shown while the plan is active, named after the plan.
    void updatePlanEntry();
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
