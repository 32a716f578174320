#pragma once

#include "tests/support/fake_platform.h"
#include "tools/standin/standin_account.h"
#include "tools/standin/standin_estimate.h"
#include "tools/standin/standin_finance.h"
#include "tools/standin/standin_finance_figures.h"
#include "tools/standin/standin_flaky.h"
#include "tools/standin/standin_images.h"
#include "tools/standin/standin_import.h"
#include "tools/standin/standin_inventory.h"
#include "tools/standin/standin_invite.h"
#include "tools/standin/standin_kitchen.h"
#include "tools/standin/standin_materials.h"
#include "tools/standin/standin_menu.h"
#include "tools/standin/standin_onboarding.h"
#include "tools/standin/standin_orders.h"
#include "tools/standin/standin_plan.h"
#include "tools/standin/standin_platform.h"
#include "tools/standin/standin_points.h"
#include "tools/standin/standin_pos.h"
#include "tools/standin/standin_purchases.h"
#include "tools/standin/standin_recipes.h"
#include "tools/standin/standin_requests.h"
#include "tools/standin/standin_reviews.h"
#include "tools/standin/standin_rewards.h"
#include "tools/standin/standin_session_file.h"
#include "tools/standin/standin_settings.h"
#include "tools/standin/standin_shop.h"
#include "tools/standin/standin_staff.h"
#include "tools/standin/standin_stock_report.h"
#include "tools/standin/standin_table_orders.h"
#include "tools/standin/standin_tables.h"
#include "tools/standin/standin_tickets.h"

#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QString>

#include <optional>

namespace velmora::standin {

// The local stand-in of the platform for running the program by hand: it keeps a little state
// (accounts and sessions) and answers like the platform, with its error body for everything it does
// not know. Each area of the platform adds its routes in its own install function.
class Standin : public QObject
{
    Q_OBJECT
public:
    // `pinIterations`: the PBKDF2 rounds of the staff PINs, the platform's unless a test lowers them.
    explicit Standin(quint16 port, QObject* parent = nullptr, int pinIterations = StandinStaff::platformPinIterations);

    bool isListening() const { return m_platform.isListening(); }
    QString baseUrl() const { return m_platform.baseUrl(); }

    // The id of the account of a phone number, made with that name when there is none.
    QString accountFor(const QString& phone, const QString& name);
    // Issues a fresh token pair for a user; used by the sign-in routes.
    QJsonObject issueTokens(const QString& userId);
    // The user of a bearer token, or the empty text.
    QString userForAccessToken(const QByteArray& authorization) const;

    // Sign-in switches for a run: reverse-SMS verification instead of typed codes, and
    // emergency sign-in without verification.
    void setAuthModes(bool reverseSms, bool emergency);
    // Seconds after its challenge that a reverse SMS "arrives" (6 unless set); tests let it arrive
    // at the next status read with 0.
    void setSmsArrivalSeconds(int seconds) { m_smsArrivalSeconds = seconds; }
    // How long the platform takes to approve a new restaurant's registration.
    void setApprovalDelay(int milliseconds) { m_onboarding.setApprovalDelay(milliseconds); }
    // Plans switched off at the platform (the code "PLANS_DISABLED"): every feature open, no offers.
    void setPlansDisabled(bool disabled)
    {
        m_plan.setDisabled(disabled);
        m_onboarding.setPlansDisabled(disabled);
    }
    // How long an agent takes to call about an offer request, and as long again to settle it.
    void setOfferAgentDelay(int milliseconds) { m_onboarding.setAgentDelay(milliseconds); }
    // How long the platform takes to confirm a payment proof.
    void setProofConfirmDelay(int milliseconds) { m_account.setConfirmDelay(milliseconds); }
    // The clock the menus follow (windows, discounts, sold out for the day); tests set another.
    void setMenuClock(std::function<QDateTime()> now) { m_menu.setClock(std::move(now)); }
    // A restaurant's menu items in menu order, as the menu routes keep them.
    QList<StandinMenuItem> menuItems(const QString& restaurantId) { return m_menu.items(restaurantId); }

    // The counter: the manager PIN that approves discounts and refunds (1234 unless set).
    void setManagerPin(const QString& pin) { m_pos.setManagerPin(pin); }
    const QString& managerPin() const { return m_pos.managerPin(); }
    // Seconds the counter's operations wait for their answer (they are taken at once); 0: none.
    void setSlowCounter(int seconds) { m_pos.setAnswerDelay(seconds * 1000); }
    // The counter's clock runs this far ahead: its next business day in tests.
    void setCounterClockShift(qint64 seconds) { m_pos.setClockShift(seconds); }
    // The share of requests, in percent, that lose their connection (and half as many that get
    // 503), on every route.
    void setFlaky(int percent) { m_platform.setFlakyPercent(percent); }
    // From `afterSeconds` on, for `forSeconds` (0: for good), a captive portal answers every request.
    void setCaptivePortal(int afterSeconds, int forSeconds) { m_platform.setCaptivePortal(afterSeconds, forSeconds); }
    // Seconds between the orders that arrive by themselves; 0: none arrive.
    void setArrivalSeconds(int seconds) { m_orders.setArrivalPeriod(seconds * 1000); }
    // The first demo restaurant has this many live orders from now on (none are taken away).
    void fillLiveOrders(int count) { m_orders.fillLiveOrders(count); }
    // A large menu: the first demo restaurant's menu grown to `count` items (none when smaller).
    void growMenu(int count) { m_menu.growTo(QStringLiteral("org_dar_el_bahdja"), count); }
    // The sales reports of that restaurant fail with 500 (standin_report_outage.cpp).
    void failSalesReports(const QString& restaurantId);
    // The demo restaurants take orders at every hour (until hours are set on the hours page).
    void openAtAllHours() { m_shop.openAtAllHours(); }
    // The dine-in tables of every restaurant (the table orders change their state).
    StandinTables& tables() { return m_tables; }
    // Keeps the sessions in `file` from now on, so that they outlive a restart: the refresh tokens
    // stored there by an earlier run sign in again (those of accounts this run does not know are
    // dropped), and every session opened, renewed or ended later is written there. Gives how many
    // were taken back.
    int keepSessionsIn(const QString& file);

private:
    // The stock of the demo restaurants' menus: a few items tracked, one low and one out.
    void seedInventory();

    // ---- sign-in and identity (standin_auth.cpp) ----
    struct Account
    {
        QString id;
        QString phone; // empty once the SIM's owner took the number for another account
        QString name;
        QString phoneVerification; // "SIM_VERIFIED" or "UNVERIFIED"
        bool phoneReassigned = false;
        bool suspended = false;
        QString deviceId;       // the device of an emergency sign-up
        qint64 pointsMinor = 0; // loyalty points lost with the account
    };
    // A typed code sent by "SMS" (printed on the console).
    struct CodeChallenge
    {
        QString phone;
        QString code;
        QString purpose; // "signin", "phone", "delete"
        QString userId;  // the signed-in user of "phone" and "delete"
        QDateTime issuedAt;
        int wrongAttempts = 0;
    };
    // A reverse SMS the user is to send; it "arrives" a few seconds after the challenge.
    struct SmsRequest
    {
        QString pollToken;
        QString phone;
        QString code;
        QString op; // "OOREDOO", "MOBILIS", "DJEZZY"
        QString purpose;
        QString userId;
        QDateTime createdAt;
        QDateTime expiresAt;
        bool delivered = false;
    };

    void installAuthRoutes();
    void seedAccounts();
    test::FakeResponse authMethods() const;
    test::FakeResponse requestOtp(const test::RecordedRequest& r);
    test::FakeResponse verifyOtp(const test::RecordedRequest& r);
    test::FakeResponse verifyStart(const test::RecordedRequest& r);
    test::FakeResponse verifyStatus(const test::RecordedRequest& r);
    test::FakeResponse verifySwitch(const test::RecordedRequest& r);
    test::FakeResponse partnerCode(const test::RecordedRequest& r);
    test::FakeResponse emergencyStart(const test::RecordedRequest& r);
    test::FakeResponse me(const test::RecordedRequest& r) const;
    test::FakeResponse refresh(const test::RecordedRequest& r);
    test::FakeResponse logout(const test::RecordedRequest& r);
    test::FakeResponse phoneStart(const test::RecordedRequest& r);
    test::FakeResponse phoneConfirm(const test::RecordedRequest& r);
    test::FakeResponse deletionPreview(const test::RecordedRequest& r) const;
    test::FakeResponse deletionStart(const test::RecordedRequest& r);
    test::FakeResponse deletionConfirm(const test::RecordedRequest& r);
    test::FakeResponse deletionStatus(const test::RecordedRequest& r);
    test::FakeResponse deletionFinalize(const test::RecordedRequest& r);
    test::FakeResponse registerDevice(const test::RecordedRequest& r);
    // Deletes a verified account, unless it holds points whose loss was not accepted: then asks.
    QJsonObject deleteOrAskLoss(const QString& userId, const QJsonObject& body);

    // A reverse-SMS or typed-code challenge for `phone`, as the verification starts answer it.
    test::FakeResponse startChallenge(const QString& phone, const QString& purpose, const QString& userId);
    QJsonObject sendCode(const QString& phone, const QString& purpose, const QString& userId);
    QJsonObject reverseChallenge(const QString& requestId, const SmsRequest& sms) const;
    // The account with this phone, or null.
    Account* accountByPhone(const QString& phone);
    Account& createAccount(const QString& phone, const QString& verification);
    // {"accessToken", "refreshToken", "user": {"id", "phone"}} for a new session of `account`.
    QJsonObject sessionFor(const Account& account);
    // The signed-in account of a request, or null.
    Account* caller(const test::RecordedRequest& r);
    void revokeSessions(const QString& userId, const QString& keepAccess = {});
    // Writes the refresh tokens to the session file, when there is one.
    void saveSessions();
    // Applies a verified reverse SMS or typed code: the account it signs in, changes or deletes.
    Account* completeVerification(const QString& purpose, const QString& userId, const QString& phone);

    FlakyPlatform m_platform;
    StandinImages m_images;
    StandinOrders m_orders{this};
    StandinShop m_shop;
    StandinRequests m_requests;
    StandinInventory m_inventory;
    StandinMaterials m_materials;
    StandinRecipes m_recipes;
    StandinPurchases m_purchases;
    StandinImport m_import;
    StandinEstimate m_estimate;
    StandinStockReport m_stockReport;
    StandinMenu m_menu;
    StandinTickets m_tickets;
    StandinOnboarding m_onboarding{m_orders, this};
    StandinSettings m_settings;
    StandinPos m_pos;
    StandinKitchen m_kitchen;
    StandinPlan m_plan;
    StandinTables m_tables;
    StandinTableOrders m_tableOrders{m_tables, m_orders, m_pos, this};
    StandinAccount m_account{m_orders, this};
    StandinFinance m_finance;
    StandinFinanceFigures m_figures{m_finance};
    StandinStaff m_staff;
    StandinReviews m_reviews;
    StandinInvite m_invite;
    StandinRewards m_rewards;
    StandinPoints m_points;
    QHash<QString, QString> m_accessTokens;    // token -> user id
    QHash<QString, QString> m_refreshTokens;   // token -> user id
    QHash<QString, QString> m_refreshOfAccess; // access token -> its refresh token
    QHash<QString, Account> m_accounts;        // id -> account
    QHash<QString, CodeChallenge> m_codes;     // challenge id -> code
    QHash<QString, SmsRequest> m_smsRequests;  // request id -> reverse SMS
    QHash<QString, QDateTime> m_lastCodeAt;    // phone -> when its last code went out
    QHash<QString, QString> m_lossTickets;     // points-loss ticket -> user id
    std::optional<StandinSessionFile> m_sessionFile;
    QString m_staffCode = QStringLiteral("246810");
    bool m_reverseSms = false;
    bool m_emergency = false;
    int m_smsArrivalSeconds = 6;
    int m_nextAccount = 1;
};

} // namespace velmora::standin
