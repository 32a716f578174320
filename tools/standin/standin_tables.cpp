// The dine-in tables of the stand-in: see standin_tables.h.

#include "tools/standin/standin_tables.h"

#include <QJsonArray>
#include <QRandomGenerator>
#include <QTextStream>

#include <cmath>

namespace velmora::standin {

using test::FakeResponse;
using test::RecordedRequest;

namespace {

// The 400 answers of create() come from here and differ only in their message.
FakeResponse invalid(const QString& message)
{
    return FakeResponse::error(400, "VALIDATION_ERROR", message);
}

FakeResponse noTable()
{
    return FakeResponse::error(404, "TABLE_NOT_FOUND", "No table with this id");
}

// Times leave in UTC with milliseconds, whatever zone they were kept in: 18:30 at UTC+1 is sent as
// 17:30:00.000Z.
QString isoText(const QDateTime& time)
{
    return time.toUTC().toString(Qt::ISODateWithMs);
}

} // namespace

// The caller passes the clock in, so that one list of tables is measured against a single instant.
QJsonObject StandinTable::toJson(const QDateTime& now) const
{
    // An empty section is sent as null, and so are the session and reservation values below when
    // they do not apply. The keys themselves are present in each answer.
    QJsonObject json{{"id", id},
                     {"label", label},
                     {"seats", seats},
                     {"section", section.isEmpty() ? QJsonValue() : QJsonValue(section)},
                     {"status", status},
                     {"waiterRequested", waiterRequested},
                     {"sessionTotalMinor", sessionTotalMinor},
                     {"sessionOrders", sessionOrders},
                     {"pendingOrders", pendingOrders},
                     {"qrUrl", StandinTables::qrUrl(*this)}};
    // The minutes need both a seated status and a start time, so a seatedAt left on a table that
    // is free again is not reported. Whole minutes are counted and the rest dropped: 1559 seconds
    // give 25.
    const bool seated = status == u"OCCUPIED" || status == u"BILL_REQUESTED";
    json.insert("sessionMinutes", seated && seatedAt ? QJsonValue(int(seatedAt->secsTo(now) / 60)) : QJsonValue());
    json.insert("reservedAt", reservedAt ? QJsonValue(isoText(*reservedAt)) : QJsonValue());
    json.insert("reservedParty", reservedParty ? QJsonValue(*reservedParty) : QJsonValue());
    return json;
}

void StandinTables::seed(const QStringList& restaurantIds)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (const QString& restaurantId : restaurantIds) {
        Restaurant& restaurant = m_restaurants[restaurantId];
        // A restaurant that already has tables is left as it is, so seeding twice neither doubles
        // its tables nor resets their state.
        if (!restaurant.tables.isEmpty())
            continue;
        restaurant.sections = QStringList{QStringLiteral("Salle"), QStringLiteral("Terrasse")};
        // Ids come from one counter shared by the restaurants, so no two tables get the same id.
        // The returned reference holds only until the next append, which may move the list's
        // elements.
        const auto add = [&](const QString& label, int seats, const QString& section) -> StandinTable& {
            StandinTable table;
            table.id = QStringLiteral("tbl_%1").arg(m_nextId++);
            table.label = label;
            table.seats = seats;
            table.section = section;
            table.qrToken = newToken();
            restaurant.tables.append(table);
            return restaurant.tables.last();
        };
        // Tables 1 and 2 get 2 seats, 3 to 6 get 4, and 7 and 8 get 6. They take positions 0 to 7
        // of the list, and the terrace tables T1 to T4 follow at 8 to 11.
        for (int n = 1; n <= 8; ++n)
            add(QString::number(n), n <= 2 ? 2 : (n >= 7 ? 6 : 4), QStringLiteral("Salle"));
        for (int n = 1; n <= 4; ++n)
            add(QStringLiteral("T%1").arg(n), 4, QStringLiteral("Terrasse"));

        // A day under way: two tables seated, one asking for the bill, one calling the waiter and
        // one reserved for the evening (what the seated guests ordered comes with the table
        // orders); the QR figures of those that were used.
        QList<StandinTable>& tables = restaurant.tables;
        // The indexes are list positions, not labels: 1 is table "2", 4 is "5", 9 is "T2" and 6 is
        // "7", whose six seats hold the party of 5. Changing the loops above shifts what these
        // lines reach.
        tables[1].status = QStringLiteral("OCCUPIED");
        tables[1].seatedAt = now.addSecs(-25 * 60);
        tables[4].status = QStringLiteral("BILL_REQUESTED");
        tables[4].seatedAt = now.addSecs(-70 * 60);
        tables[9].status = QStringLiteral("OCCUPIED");
        tables[9].seatedAt = now.addSecs(-8 * 60);
        tables[9].waiterRequested = true;
        tables[6].status = QStringLiteral("RESERVED");
        tables[6].reservedAt = now.addSecs(90 * 60);
        tables[6].reservedParty = 5;
        const struct
        {
            int index;
            int orders;
            int signups;
            qint64 totalMinor;
        } figures[] = {{1, 3, 1, 276000}, {4, 5, 2, 612500}, {9, 1, 0, 62000}, {0, 2, 1, 150000}};
        // Tables not named in the figures keep zeros. For position 1, 276000 over 3 orders makes
        // the stats route answer an average of 92000.
        for (const auto& figure : figures) {
            tables[figure.index].qrOrdersToday = figure.orders;
            tables[figure.index].qrSignups = figure.signups;
            tables[figure.index].qrInvoicesMinor = figure.totalMinor;
        }
    }
}

// The pointer leads into the restaurant's own list, so changes through it are kept, but it must
// not be held across an append such as the one in create(). An unknown restaurant gets an empty
// entry from tables() and the answer is null.
StandinTable* StandinTables::table(const QString& restaurantId, const QString& tableId)
{
    for (StandinTable& table : tables(restaurantId)) {
        if (table.id == tableId)
            return &table;
    }
    return nullptr;
}

// Case and outer spaces do not count, so " t2 " finds "T2". create() relies on this to refuse
// labels that differ only in case.
StandinTable* StandinTables::tableByLabel(const QString& restaurantId, const QString& label)
{
    const QString wanted = label.trimmed();
    for (StandinTable& table : tables(restaurantId)) {
        if (table.label.compare(wanted, Qt::CaseInsensitive) == 0)
            return &table;
    }
    return nullptr;
}

// Tokens are compared exactly, case included. Once a table's token is rotated, its former one no
// longer finds it.
StandinTable* StandinTables::tableByQrToken(const QString& restaurantId, const QString& token)
{
    for (StandinTable& table : tables(restaurantId)) {
        if (table.qrToken == token)
            return &table;
    }
    return nullptr;
}

QString StandinTables::newToken()
{
    // The letters l and o and the digits 0 and 1 are left out, as they are easily confused in
    // print. That leaves 32 characters; sizeof also counts the closing zero, hence the minus one,
    // and bounded() excludes its upper limit, so the index runs from 0 to 31.
    static const char alphabet[] = "abcdefghijkmnpqrstuvwxyz23456789";
    QString token;
    for (int i = 0; i < 12; ++i)
        token.append(QLatin1Char(alphabet[QRandomGenerator::global()->bounded(int(sizeof alphabet) - 1)]));
    return token;
}

// An empty result means the request may go on. The session is checked first, because the second
// check needs the user it yields.
std::optional<FakeResponse> StandinTables::refusal(const RecordedRequest& r) const
{
    const QString user = m_userOf(r.header("authorization"));
    if (user.isEmpty())
        return FakeResponse::error(401, "UNAUTHORIZED", "Sign in first");
    if (!m_mayUse(user, r.params.value("org")))
        return FakeResponse::error(403, "FORBIDDEN", "Not a restaurant of yours");
    return std::nullopt;
}

// The handlers capture this object, so it must live as long as the platform can call them. The two
// callbacks are stored before the first route exists, since each route starts with refusal(),
// which calls them.
void StandinTables::install(test::FakePlatform& platform, UserOf userOf, MayUse mayUse)
{
    m_userOf = std::move(userOf);
    m_mayUse = std::move(mayUse);
    const QString base = QStringLiteral("/organizations/{org}/dine-in/tables");

    platform.on("GET", base, [this](const RecordedRequest& r) {
        if (auto refused = refusal(r))
            return *refused;
        // The hook is optional and may change the tables, so it runs before the list is read, and
        // only for a caller who passed the checks.
        if (m_beforeRead)
            m_beforeRead(r.params.value("org"));
        const Restaurant& restaurant = m_restaurants[r.params.value("org")];
        const QDateTime now = QDateTime::currentDateTimeUtc();
        QJsonArray tables;
        for (const StandinTable& table : restaurant.tables)
            tables.append(table.toJson(now));
        return FakeResponse::json(
            QJsonObject{{"tables", tables}, {"sections", QJsonArray::fromStringList(restaurant.sections)}});
    });
    platform.on("POST", base, [this](const RecordedRequest& r) {
        if (auto refused = refusal(r))
            return *refused;
        return create(r);
    });
    platform.on("GET", base + "/{table}/stats", [this](const RecordedRequest& r) {
        if (auto refused = refusal(r))
            return *refused;
        // The search stays within the restaurant of the path, so another restaurant's table id
        // answers 404.
        const StandinTable* found = table(r.params.value("org"), r.params.value("table"));
        if (!found)
            return noTable();
        // A table without orders averages 0 instead of dividing by zero. The division is between
        // integers and drops any fraction.
        const qint64 average = found->qrOrdersToday > 0 ? found->qrInvoicesMinor / found->qrOrdersToday : 0;
        return FakeResponse::json(QJsonObject{
            {"ordersToday", found->qrOrdersToday}, {"signups", found->qrSignups}, {"averageInvoiceMinor", average}});
    });
    platform.on("POST", base + "/{table}/qr/rotate", [this](const RecordedRequest& r) {
        if (auto refused = refusal(r))
            return *refused;
        StandinTable* found = table(r.params.value("org"), r.params.value("table"));
        if (!found)
            return noTable();
        // The old URL, and every sticker printed with it, stops working now.
        found->qrToken = newToken();
        QTextStream(stdout) << "standin: table " << found->label << " has a new QR code " << qrUrl(*found) << Qt::endl;
        return FakeResponse::json(QJsonObject{{"qrUrl", qrUrl(*found)}});
    });
}

// All checks come before the first change, so a refused request leaves the tables, the sections
// and the id counter untouched.
FakeResponse StandinTables::create(const RecordedRequest& r)
{
    const QString org = r.params.value("org");
    const QJsonObject body = r.object();
    // A missing label or one that is not text reads as empty and is refused by the same test as a
    // blank one.
    const QString label = body.value("label").toString().trimmed();
    if (label.isEmpty() || label.size() > 40)
        return invalid("label is 1 to 40 characters");
    const QJsonValue seats = body.value("seats");
    // JSON has one number type, so 4.0 passes as 4 while 2.5 and the text "4" are refused. Once
    // the value is known to be whole and in range, toInt() below gives it exactly.
    if (!seats.isDouble() || seats.toDouble() != std::floor(seats.toDouble()) || seats.toDouble() < 1 ||
        seats.toDouble() > 100)
        return invalid("seats is a whole number from 1 to 100");
    const QJsonValue sectionValue = body.value("section");
    // Missing and null both mean no section and read as empty text below; a number or an object is
    // refused instead of being dropped silently.
    if (!sectionValue.isUndefined() && !sectionValue.isNull() && !sectionValue.isString())
        return invalid("section is a text");
    const QString section = sectionValue.toString().trimmed();
    if (section.size() > 40)
        return invalid("section is at most 40 characters");
    // This comes after the body checks, so a faulty body answers 400 even when its label is taken.
    if (tableByLabel(org, label))
        return FakeResponse::error(409, "TABLE_EXISTS", "A table with this label exists");

    Restaurant& restaurant = m_restaurants[org];
    StandinTable table;
    table.id = QStringLiteral("tbl_%1").arg(m_nextId++);
    table.label = label;
    table.seats = seats.toInt();
    table.section = section;
    table.qrToken = newToken();
    restaurant.tables.append(table);
    // A section seen for the first time goes to the end of the list. The comparison is exact, so
    // "salle" is listed beside "Salle".
    if (!section.isEmpty() && !restaurant.sections.contains(section))
        restaurant.sections.append(section);
    QTextStream(stdout) << "standin: table " << label << " added to " << org << Qt::endl;
    return FakeResponse::json(201, table.toJson(QDateTime::currentDateTimeUtc()));
}

} // namespace velmora::standin
