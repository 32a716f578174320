#pragma once

#include "tests/support/fake_platform.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <variant>

namespace velmora::standin {

// The restaurants' finance routes: the sales report over each restaurant's year of orders
// (StandinSalesHistory), and its own expenses, kept for the run, repeated weekly or monthly into
// the range asked for, with their invoice photos. Owners and managers only: any other member of
// the restaurant is refused with 403.
class StandinFinance
{
public:
    using UserOf = std::function<QString(const QByteArray& authorization)>;
    // The user's role in the restaurant ("OWNER", "MANAGER", "CASHIER", ...), empty when none.
    using RoleOf = std::function<QString(const QString& userId, const QString& restaurantId)>;
    using MenuOf = std::function<QList<QJsonObject>(const QString& restaurantId)>;
    // The current instant; tests set it.
    using Now = std::function<QDateTime()>;

    static constexpr qint64 maxAmountMinor = 100000000;
    static constexpr qint64 maxPhotoBytes = 5 * 1024 * 1024;
    // The "from" and "to" days of a report's query, or the answer refusing them: 400
    // "VALIDATION_ERROR" when they are not two days in order.
    static std::optional<test::FakeResponse> readRange(const test::RecordedRequest& r, QDate& from, QDate& to);

    void install(test::FakePlatform& platform, UserOf userOf, RoleOf roleOf, MenuOf menuOf,
                 Now now = &QDateTime::currentDateTimeUtc);
    // A few expenses of each restaurant from before the stand-in started: rent and salaries every
    // month, electricity once.
    void seed(const QStringList& restaurantIds);

    // One day an expense falls on.
    struct ExpenseDay
    {
        QDate day;
        QString category;
        qint64 amountMinor = 0;
    };
    // Every day of [from, to] on which one of the restaurant's expenses falls, with its amount.
    QList<ExpenseDay> expenseDays(const QString& org, QDate from, QDate to) const;
    // The caller's role ("OWNER" or "MANAGER") in the restaurant the request names, or the refusal.
    std::variant<QString, test::FakeResponse> readerRole(const test::RecordedRequest& r) const;
    QList<QJsonObject> menuOf(const QString& org) const { return m_menuOf(org); }
    QDateTime now() const { return m_now(); }

private:
    struct Expense
    {
        QString id;
        QString category;
        qint64 amountMinor = 0;
        QDate spentOn;
        QString recurrence;
        std::optional<QDate> until;
        std::optional<QString> note;
        std::optional<QByteArray> photo;
        QString photoName;
    };

    test::FakeResponse guarded(const test::RecordedRequest& r,
                               const std::function<test::FakeResponse(const QString& org)>& answer) const;
    test::FakeResponse list(const QString& org, const test::RecordedRequest& r) const;
    test::FakeResponse create(const QString& org, const test::RecordedRequest& r);
    test::FakeResponse update(const QString& org, const test::RecordedRequest& r);
    test::FakeResponse remove(const QString& org, const test::RecordedRequest& r);
    test::FakeResponse attach(const QString& org, const test::RecordedRequest& r);
    test::FakeResponse photo(const QString& org, const test::RecordedRequest& r) const;
    test::FakeResponse removePhoto(const QString& org, const test::RecordedRequest& r);
    test::FakeResponse sales(const QString& org, const test::RecordedRequest& r) const;

    // The body's values checked as the platform checks them; the error answer otherwise.
    static std::optional<test::FakeResponse> read(const QJsonObject& body, Expense& into);
    // The days of the expense that fall into [from, to].
    static QList<QDate> daysOf(const Expense& expense, QDate from, QDate to);
    static int occurrences(const Expense& expense, QDate from, QDate to)
    {
        return int(daysOf(expense, from, to).size());
    }
    static QJsonObject toJson(const Expense& expense, int occurrences);
    Expense* find(const QString& org, const QString& id);

    UserOf m_userOf;
    RoleOf m_roleOf;
    MenuOf m_menuOf;
    Now m_now;
    QHash<QString, QList<Expense>> m_expenses; // restaurant id -> expenses, oldest first
    int m_next = 1;
};

} // namespace velmora::standin
