/*
 * Keeps each restaurant's expenses in memory and serves them, their photos and the sales report to
 * owners and managers. Requests go through guarded, which checks the caller's role before the
 * route's own method runs. An expense is stored once, as a first day with a recurrence and an
 * optional end, and its repetitions are worked out by daysOf for the range asked for. Changes pass
 * through read, which checks the whole body before it stores anything. The seed expenses are dated
 * by the clock that install sets, so install comes first.
 */
#include "tools/standin/standin_finance.h"

#include "tools/standin/standin_calendar.h"
#include "tools/standin/standin_images.h"
#include "tools/standin/standin_sales_history.h"

#include <QJsonArray>
#include <QTextStream>

#include <algorithm>

namespace velmora::standin {

using test::FakeResponse;
using test::RecordedRequest;

namespace {

const QStringList kCategories{"RENT", "SALARIES", "UTILITIES", "MAINTENANCE", "MARKETING", "OTHER"};
const QStringList kRecurrences{"NONE", "WEEKLY", "MONTHLY"};
constexpr int kMaxNote = 300;

QDate dayOf(const QJsonValue& value)
{
    return value.isString() ? QDate::fromString(value.toString(), Qt::ISODate) : QDate();
}

FakeResponse invalid(const QString& message)
{
    return FakeResponse::error(400, "VALIDATION_ERROR", message);
}

// The same day of the month `months` later, or the month's last day when it is shorter.
QDate monthsLater(QDate day, int months)
{
    // Going through the first of the month keeps addMonths from clipping the day, and the length
    // of the target month then limits it: 31 January one month later is 1 February plus 27 days,
    // the 28th in a common year.
    const QDate first = QDate(day.year(), day.month(), 1).addMonths(months);
    return first.addDays(std::min(day.day(), first.daysInMonth()) - 1);
}

} // namespace

std::optional<FakeResponse> StandinFinance::readRange(const RecordedRequest& r, QDate& from, QDate& to)
{
    from = QDate::fromString(r.query.queryItemValue("from"), Qt::ISODate);
    to = QDate::fromString(r.query.queryItemValue("to"), Qt::ISODate);
    // Both ends belong to the range, so from and to may be the same day. They have been written
    // even when the range is refused, so callers must return the error before using them.
    if (!from.isValid() || !to.isValid() || to < from)
        return invalid("from and to must be days, from first");
    return std::nullopt;
}

void StandinFinance::install(test::FakePlatform& platform, UserOf userOf, RoleOf roleOf, MenuOf menuOf, Now now)
{
    m_userOf = std::move(userOf);
    m_roleOf = std::move(roleOf);
    m_menuOf = std::move(menuOf);
    m_now = std::move(now);
    const QString base = QStringLiteral("/organizations/{org}/finance/expenses");
    // member is generic because some routes are const methods and others change the expenses. The
    // handler outlives install and so holds its own copy of member, while the inner lambda can
    // take r by reference because guarded calls it before returning.
    const auto route = [this, &platform](const QByteArray& method, const QString& path, auto member) {
        platform.on(method, path, [this, member](const RecordedRequest& r) {
            return guarded(r, [this, member, &r](const QString& org) { return (this->*member)(org, r); });
        });
    };
    route("GET", base, &StandinFinance::list);
    route("POST", base, &StandinFinance::create);
    route("PATCH", base + "/{id}", &StandinFinance::update);
    route("DELETE", base + "/{id}", &StandinFinance::remove);
    route("POST", base + "/{id}/attachment", &StandinFinance::attach);
    route("GET", base + "/{id}/attachment", &StandinFinance::photo);
    route("DELETE", base + "/{id}/attachment", &StandinFinance::removePhoto);
    route("GET", QStringLiteral("/organizations/{org}/reports/sales"), &StandinFinance::sales);
}

// Ids come from one counter for all restaurants, so they stay unique across them. Expenses are
// appended to what is there, so a second call for the same restaurant would add them again.
void StandinFinance::seed(const QStringList& restaurantIds)
{
    const QDate today = algiersDay(m_now());
    for (const QString& org : restaurantIds) {
        const QDate firstOfMonth(today.year(), today.month(), 1);
        QList<Expense>& expenses = m_expenses[org];
        expenses.append({QStringLiteral("exp_%1").arg(m_next++),
                         "RENT",
                         12000000,
                         firstOfMonth.addMonths(-6),
                         "MONTHLY",
                         std::nullopt,
                         QStringLiteral("Local commercial"),
                         std::nullopt,
                         {}});
        // 27 days after the first is the 28th, a day that every month has, so this monthly
        // repetition never moves to an earlier day.
        expenses.append({QStringLiteral("exp_%1").arg(m_next++),
                         "SALARIES",
                         18000000,
                         firstOfMonth.addMonths(-6).addDays(27),
                         "MONTHLY",
                         std::nullopt,
                         std::nullopt,
                         std::nullopt,
                         {}});
        expenses.append({QStringLiteral("exp_%1").arg(m_next++),
                         "UTILITIES",
                         1845050,
                         today.addDays(-3),
                         "NONE",
                         std::nullopt,
                         QStringLiteral("Sonelgaz"),
                         std::nullopt,
                         {}});
    }
}

// The order decides the answer: an unknown user gets 401 before the restaurant is looked at, and
// someone without a role there gets 403 before the kind of role matters.
std::variant<QString, FakeResponse> StandinFinance::readerRole(const RecordedRequest& r) const
{
    const QString user = m_userOf(r.header("authorization"));
    if (user.isEmpty())
        return FakeResponse::error(401, "UNAUTHORIZED", "Sign in first");
    const QString role = m_roleOf(user, r.params.value("org"));
    if (role.isEmpty())
        return FakeResponse::error(403, "FORBIDDEN", "Not a restaurant of yours");
    if (role != u"OWNER" && role != u"MANAGER")
        return FakeResponse::error(403, "FORBIDDEN", "Reports are for owners and managers");
    return role;
}

FakeResponse StandinFinance::guarded(const RecordedRequest& r,
                                     const std::function<FakeResponse(const QString&)>& answer) const
{
    const auto role = readerRole(r);
    if (const auto* refusal = std::get_if<FakeResponse>(&role))
        return *refusal;
    return answer(r.params.value("org"));
}

QList<StandinFinance::ExpenseDay> StandinFinance::expenseDays(const QString& org, QDate from, QDate to) const
{
    QList<ExpenseDay> days;
    for (const Expense& expense : m_expenses.value(org)) {
        for (const QDate day : daysOf(expense, from, to))
            days.append({day, expense.category, expense.amountMinor});
    }
    return days;
}

// Steps from spentOn until it passes the end of the range or of the repetition, whichever comes
// first, and keeps the days from `from` on. A weekly expense of 1 January, asked for 10 to 31
// January, gives the 15th, 22nd and 29th. Each step counts from spentOn, not from the previous
// day, so a monthly expense of the 31st returns to the 31st after a shorter month.
QList<QDate> StandinFinance::daysOf(const Expense& expense, QDate from, QDate to)
{
    const QDate last = expense.until ? std::min(*expense.until, to) : to;
    QList<QDate> days;
    for (int n = 0;; ++n) {
        QDate day = expense.spentOn;
        if (expense.recurrence == u"WEEKLY")
            day = expense.spentOn.addDays(7 * n);
        else if (expense.recurrence == u"MONTHLY")
            day = monthsLater(expense.spentOn, n);
        else if (n > 0)
            break;
        if (day > last)
            break;
        if (day >= from)
            days.append(day);
    }
    return days;
}

// The photo is only announced by hasAttachment; its bytes have their own route. Callers without a
// range pass 0 occurrences, which makes the total 0 as well.
QJsonObject StandinFinance::toJson(const Expense& expense, int occurrences)
{
    return QJsonObject{{"id", expense.id},
                       {"category", expense.category},
                       {"amountMinor", expense.amountMinor},
                       {"spentOn", expense.spentOn.toString(Qt::ISODate)},
                       {"recurrence", expense.recurrence},
                       {"recurrenceUntil", expense.until ? QJsonValue(expense.until->toString(Qt::ISODate))
                                                         : QJsonValue(QJsonValue::Null)},
                       {"note", expense.note ? QJsonValue(*expense.note) : QJsonValue(QJsonValue::Null)},
                       {"hasAttachment", expense.photo.has_value()},
                       {"occurrencesInRange", occurrences},
                       {"totalInRangeMinor", expense.amountMinor * occurrences}};
}

// The pointer leads into the stored list, so it holds only until an expense is added to or removed
// from that restaurant.
StandinFinance::Expense* StandinFinance::find(const QString& org, const QString& id)
{
    for (Expense& expense : m_expenses[org]) {
        if (expense.id == id)
            return &expense;
    }
    return nullptr;
}

FakeResponse StandinFinance::list(const QString& org, const RecordedRequest& r) const
{
    QDate from, to;
    if (const auto error = readRange(r, from, to))
        return *error;
    QList<Expense> shown;
    for (const Expense& expense : m_expenses.value(org)) {
        // A repetition running during the range is listed even when none of its days falls in it.
        const bool running =
            expense.recurrence != u"NONE" && expense.spentOn <= to && (!expense.until || *expense.until >= from);
        // A monthly expense of the 1st is thus shown for the 10th to the 20th, with 0 occurrences
        // and nothing added to the total.
        if (running || occurrences(expense, from, to) > 0)
            shown.append(expense);
    }
    // Sorted by the first day of the expense, not by its days in the range; expenses of the same
    // day keep the order they were added in.
    std::stable_sort(shown.begin(), shown.end(),
                     [](const Expense& a, const Expense& b) { return a.spentOn > b.spentOn; });
    QJsonArray items;
    qint64 total = 0;
    for (const Expense& expense : shown) {
        const int times = occurrences(expense, from, to);
        total += expense.amountMinor * times;
        items.append(toJson(expense, times));
    }
    return FakeResponse::json(QJsonObject{{"items", items}, {"totalInRangeMinor", total}});
}

// Works on local values and fills `into` only after the last check, so a refused body leaves it as
// it was. The id and photo are not touched. An update needs the full body too: a missing category,
// amount, day or recurrence is refused, and a missing note or end clears the stored one.
std::optional<FakeResponse> StandinFinance::read(const QJsonObject& body, Expense& into)
{
    const QString category = body.value("category").toString();
    if (!kCategories.contains(category))
        return invalid("Unknown category");
    const QJsonValue amount = body.value("amountMinor");
    // A fraction such as 12.5 has no integer form, so it yields -1, which differs from the number
    // sent and is refused. Numbers sent as text fail isDouble.
    const qint64 minor = amount.toInteger(-1);
    if (!amount.isDouble() || double(minor) != amount.toDouble() || minor <= 0 || minor > maxAmountMinor)
        return invalid("amountMinor must be a whole number from 1 to 100000000");
    const QDate spentOn = dayOf(body.value("spentOn"));
    if (!spentOn.isValid())
        return invalid("spentOn must be a day");
    const QString recurrence = body.value("recurrence").toString();
    if (!kRecurrences.contains(recurrence))
        return invalid("Unknown recurrence");
    std::optional<QDate> until;
    if (!body.value("recurrenceUntil").isNull() && !body.value("recurrenceUntil").isUndefined()) {
        until = dayOf(body.value("recurrenceUntil"));
        if (!until->isValid() || *until < spentOn)
            return invalid("recurrenceUntil must be a day from spentOn on");
    }
    std::optional<QString> note;
    if (body.value("note").isString()) {
        note = body.value("note").toString();
        if (note->size() > kMaxNote)
            return invalid("The note is limited to 300 characters");
    } else if (!body.value("note").isNull() && !body.value("note").isUndefined()) {
        return invalid("note must be a text");
    }
    into.category = category;
    into.amountMinor = minor;
    into.spentOn = spentOn;
    into.recurrence = recurrence;
    // The end of an expense that doesn't repeat is still checked above, then dropped.
    into.until = recurrence == u"NONE" ? std::nullopt : until;
    into.note = note;
    return std::nullopt;
}

FakeResponse StandinFinance::create(const QString& org, const RecordedRequest& r)
{
    Expense expense;
    if (const auto error = read(r.object(), expense))
        return *error;
    expense.id = QStringLiteral("exp_%1").arg(m_next++);
    m_expenses[org].append(expense);
    QTextStream(stdout) << "standin: expense " << expense.id << " of " << expense.amountMinor << " ("
                        << expense.category << ", " << expense.recurrence << ")" << Qt::endl;
    return FakeResponse::json(201, toJson(expense, 0));
}

FakeResponse StandinFinance::update(const QString& org, const RecordedRequest& r)
{
    Expense* expense = find(org, r.params.value("id"));
    if (!expense)
        return FakeResponse::error(404, "EXPENSE_NOT_FOUND", "No such expense");
    // The copy brings along the id and photo, which read doesn't set, and the stored expense
    // changes only once the body is accepted.
    Expense changed = *expense;
    if (const auto error = read(r.object(), changed))
        return *error;
    *expense = changed;
    return FakeResponse::json(toJson(*expense, 0));
}

FakeResponse StandinFinance::remove(const QString& org, const RecordedRequest& r)
{
    QList<Expense>& expenses = m_expenses[org];
    const QString id = r.params.value("id");
    const auto gone = std::remove_if(expenses.begin(), expenses.end(), [&id](const Expense& e) { return e.id == id; });
    // Has to be tested before erasing, as it is the only sign that no expense had this id.
    if (gone == expenses.end())
        return FakeResponse::error(404, "EXPENSE_NOT_FOUND", "No such expense");
    expenses.erase(gone, expenses.end());
    return FakeResponse::empty(204);
}

FakeResponse StandinFinance::attach(const QString& org, const RecordedRequest& r)
{
    Expense* expense = find(org, r.params.value("id"));
    if (!expense)
        return FakeResponse::error(404, "EXPENSE_NOT_FOUND", "No such expense");
    const QList<MultipartPart> parts = multipartParts(r.header("content-type"), r.body);
    // A part without a filename is a plain form field rather than a file, so it is refused even
    // when it is named file.
    if (parts.size() != 1 || parts.first().name != u"file" || !parts.first().filename)
        return invalid("Send one file part named file");
    if (parts.first().bytes.size() > maxPhotoBytes)
        return FakeResponse::error(413, "FILE_TOO_LARGE", "Photos are limited to 5 MB");
    // Replaces an earlier photo, if there is one; the expense holds one at most.
    expense->photo = parts.first().bytes;
    expense->photoName = *parts.first().filename;
    return FakeResponse::json(toJson(*expense, 0));
}

// An unknown expense and an expense without a photo get the same 404.
FakeResponse StandinFinance::photo(const QString& org, const RecordedRequest& r) const
{
    for (const Expense& expense : m_expenses.value(org)) {
        if (expense.id == r.params.value("id") && expense.photo)
            return FakeResponse::raw(200, *expense.photo, "application/octet-stream");
    }
    return FakeResponse::error(404, "ATTACHMENT_NOT_FOUND", "No photo for this expense");
}

FakeResponse StandinFinance::removePhoto(const QString& org, const RecordedRequest& r)
{
    Expense* expense = find(org, r.params.value("id"));
    if (!expense)
        return FakeResponse::error(404, "EXPENSE_NOT_FOUND", "No such expense");
    // Succeeds as well when there was no photo, so the request can be repeated.
    expense->photo.reset();
    expense->photoName.clear();
    return FakeResponse::empty(204);
}

FakeResponse StandinFinance::sales(const QString& org, const RecordedRequest& r) const
{
    QDate from, to;
    if (const auto error = readRange(r, from, to))
        return *error;
    const QString group = r.query.queryItemValue("group");
    if (group != u"day" && group != u"week")
        return invalid("group is day or week");
    // The report needs the day and hour in Algiers, not in UTC: at 23:30 UTC it is already 0:30 on
    // the next day there, so the date moves on and the hour is 0.
    const QDateTime wall = algiersWallClock(m_now());
    return FakeResponse::json(
        StandinSalesHistory::salesReport(org, from, to, group, wall.date(), wall.time().hour(), m_menuOf(org)));
}

} // namespace velmora::standin
