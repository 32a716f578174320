// The counter of the stand-in: see standin_pos.h.

#include "tools/standin/standin_pos.h"

#include "tools/standin/standin_calendar.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QTextStream>

#include <algorithm>

namespace velmora::standin {

using test::FakeResponse;
using test::RecordedRequest;

namespace {

// The hour of the Algiers day at which the restaurant's business day starts (its numbering
// setting; 4 when unset): a sale at 01:30 belongs to the evening before.
int dayStartHour(const QJsonObject& settings)
{
    // With no numbering object, or no number in it, the lookup ends in an undefined value and the
    // hour is 4. A number outside the day is pulled to the nearest end, so 30 counts as 23 and -2
    // as 0.
    const QJsonValue hour = settings.value("numbering").toObject().value("dayStartHour");
    return hour.isDouble() ? std::clamp(hour.toInt(), 0, 23) : 4;
}

// The restaurant's business day at the instant `at`.
QDate businessDay(const QJsonObject& settings, const QDateTime& at)
{
    // Moving the instant back by the start hour lets the plain calendar day give the answer: with
    // a start of 4, 01:30 on the 10th becomes 21:30 on the 9th, while 04:00 on the 10th becomes
    // midnight and stays on the 10th.
    return algiersDay(at.addSecs(-3600 * dayStartHour(settings)));
}

// The first instant of a business day, the counterpart of businessDay(): with a start of 4, the
// 10th begins at 04:00 on the 10th. Both must shift by the same hour, or an instant could fall
// before the start of its own day.
QDateTime businessDayStart(const QJsonObject& settings, QDate day)
{
    return algiersDayStart(day).addSecs(3600 * dayStartHour(settings));
}

// The restaurant's business day of a time as the counter's records carry it.
QDate counterDay(const QJsonObject& settings, const QJsonValue& isoTime)
{
    // Expects the text nowText() writes; the parsed instant then goes through the same shift as a
    // live one, so stored and current times compare by the same day.
    return businessDay(settings, QDateTime::fromString(isoTime.toString(), Qt::ISODateWithMs));
}

// Brings a name to the form of a map from language to text. A plain string is filed under "ar", so
// "Pizza" becomes {"ar": "Pizza"}, and readers of an order line can count on an object.
QJsonObject languageMap(const QJsonValue& name)
{
    return name.isObject() ? name.toObject() : QJsonObject{{"ar", name.toString()}};
}

// The kitchen station of a menu category.
QString stationOf(const QString& category)
{
    // Drinks and desserts must match the whole category name, while "Salade" may stand anywhere in
    // it, so "Salades froides" goes to COLD. The match is case-sensitive, and what matches
    // nothing, an empty category included, goes to HOT.
    if (category == u"Boissons")
        return QStringLiteral("DRINKS");
    if (category == u"Desserts")
        return QStringLiteral("DESSERT");
    if (category.contains(u"Salade"))
        return QStringLiteral("COLD");
    return QStringLiteral("HOT");
}

// One status and code for a body whose values cannot be taken; the message tells which rule it
// broke.
FakeResponse invalid(const QString& message)
{
    return FakeResponse::error(400, "VALIDATION_ERROR", message);
}

// The settings a counter starts with. The nested "settings" object holds the flat values a
// settings update merges into, while the numbering, the kitchen mode and the waiter notice sit
// beside it. createOrder() reads the cashier limits from the inner object and dayStartHour() reads
// "numbering", so the nesting must stay as it is.
QJsonObject defaultSettings()
{
    return QJsonObject{
        {"settings", QJsonObject{{"maxCashierDiscountPercent", 10},
                                 {"maxCashierDiscountAmountMinor", 50000},
                                 {"kitchenCapacity", 6},
                                 {"baseMinutes", 15},
                                 {"warnMinutes", 8},
                                 {"lateMinutes", 15},
                                 {"maxConcurrentOnline", 0},
                                 {"copies", QJsonObject{{"sale", 1}, {"kitchen", 1}, {"delivery", 1}}},
                                 {"showLogo", false},
                                 {"footer", "Merci de votre visite"},
                                 {"groupSimilarItems", false}}},
        {"numbering", QJsonObject{{"reset", "DAILY"}, {"dayStartHour", 4}}},
        {"kitchenMode", "KDS"},
        {"notifyWaiterReady", true},
    };
}

// Why the platform refuses a settings body, or nothing when it takes it: every number in its
// range, a known kitchen mode, a short footer, and an order late only after it was flagged waiting.
QString settingsRefusal(const QJsonObject& flat)
{
    struct Range
    {
        const char* key;
        qint64 minimum;
        qint64 maximum;
    };
    // Both ends are allowed. The keys must be spelled as in defaultSettings(), since a key is
    // looked up in the body by this exact text.
    static constexpr Range ranges[]{
        {"maxCashierDiscountPercent", 0, 100},
        {"maxCashierDiscountAmountMinor", 0, 100'000'000},
        {"kitchenCapacity", 1, 200},
        {"baseMinutes", 1, 240},
        {"warnMinutes", 1, 120},
        {"lateMinutes", 2, 240},
        {"maxConcurrentOnline", 0, 500},
    };
    for (const Range& range : ranges) {
        // A key the body leaves out is skipped, so an update may carry only some of the numbers.
        const QJsonValue value = flat.value(QLatin1String(range.key));
        if (value.isUndefined())
            continue;
        // A fraction such as 7.5 cannot be read as an integer and gives -1, which is below each
        // minimum in the table; text and null fail the isDouble() test.
        const qint64 number = value.toInteger(-1);
        if (!value.isDouble() || number < range.minimum || number > range.maximum)
            return QStringLiteral("%1 must be between %2 and %3").arg(range.key).arg(range.minimum).arg(range.maximum);
    }
    const QJsonObject copies = flat.value("copies").toObject();
    // Whatever the kind of copy, its count must be a whole number from 0 to 5. Text and fractions
    // read as -1 and are refused; without a copies object the loop has nothing to check.
    for (auto it = copies.begin(); it != copies.end(); ++it) {
        if (it.value().toInteger(-1) < 0 || it.value().toInteger(-1) > 5)
            return QStringLiteral("Copies are 0 to 5");
    }
    const QJsonValue mode = flat.value("kitchenMode");
    // A missing mode passes here, and the handler that stores the settings then falls back to KDS.
    // A null is not missing and is refused.
    if (!mode.isUndefined() && mode != QLatin1String("KDS") && mode != QLatin1String("PRINT_ONLY"))
        return QStringLiteral("The kitchen mode is KDS or PRINT_ONLY");
    if (flat.value("footer").toString().size() > 160)
        return QStringLiteral("The footer holds at most 160 characters");
    // Equal values are refused too: 8 and 8 would flag an order as waiting and late at the same
    // moment, while 8 and 9 pass.
    if (flat.contains("warnMinutes") && flat.contains("lateMinutes") &&
        flat.value("lateMinutes").toInteger() <= flat.value("warnMinutes").toInteger())
        return QStringLiteral("An order is late only after it was flagged as waiting");
    return {};
}

} // namespace

QDateTime StandinPos::now() const
{
    // The real time moved by m_clockShiftSecs. Stored times, business days and the PIN lock all
    // read the clock through here, so a shift moves them together.
    return QDateTime::currentDateTimeUtc().addSecs(m_clockShiftSecs);
}

QString StandinPos::nowText() const
{
    // The one text form of the times kept in orders, payments and holds. It is written in UTC, so
    // counterDay() can read the same instant back.
    return now().toString(Qt::ISODateWithMs);
}

qint64 StandinPos::Shift::expectedMinor() const
{
    // Only cash counts, since cards and transfers never reach the drawer. With a float of 1000000,
    // cash sales of 2400, 500 put in and 1000 taken out, 1001900 is expected. Sales hold the
    // amounts due and not the notes handed over, so change needs no term of its own.
    return openingFloatMinor + salesByMethod.value("CASH") - cashRefundsMinor + movesInMinor - movesOutMinor;
}

// Finds the restaurant's counter or creates it on first use, with its id and the default settings.
// The reference points into m_counters, so use it for the request at hand and don't store it.
StandinPos::Counter& StandinPos::counterOf(const QString& restaurantId)
{
    auto found = m_counters.find(restaurantId);
    if (found == m_counters.end()) {
        found = m_counters.insert(restaurantId, Counter{});
        found->restaurantId = restaurantId;
        found->settings = defaultSettings();
    }
    return *found;
}

// The shift that takes money now, or null when none is open. openShiftFor() refuses a second one
// while this finds a first, which is why the first match is enough. The pointer is into
// counter.shifts and must not be used after a shift is appended.
StandinPos::Shift* StandinPos::openShift(Counter& counter)
{
    for (Shift& shift : counter.shifts) {
        if (shift.isOpen())
            return &shift;
    }
    return nullptr;
}

// Gives a pointer into counter.orders, so changes through it are changes to the stored order.
// Appending an order may move the list and leave the pointer dangling. Null when the id is
// unknown.
QJsonObject* StandinPos::findOrder(Counter& counter, const QString& orderId)
{
    for (QJsonObject& order : counter.orders) {
        if (order.value("id").toString() == orderId)
            return &order;
    }
    return nullptr;
}

QList<QJsonObject> StandinPos::orders(const QString& restaurantId) const
{
    // value() yields an empty counter for an unknown restaurant, so reading the orders creates
    // nothing.
    return m_counters.value(restaurantId).orders;
}

bool StandinPos::markReady(const QString& restaurantId, const QString& orderId)
{
    QJsonObject* order = findOrder(counterOf(restaurantId), orderId);
    // Stricter than the overload that takes an order: only an ACCEPTED one passes, so a second
    // call for the same order returns false.
    if (!order || order->value("status").toString() != u"ACCEPTED")
        return false;
    // The order may end up COMPLETED and not READY if it was paid before; true only tells that the
    // step was made.
    markReady(*order);
    return true;
}

std::optional<QJsonObject> StandinPos::order(const QString& restaurantId, const QString& orderId) const
{
    // A const lookup that adds no counter. The caller gets a copy of the order, so editing it
    // leaves the stored one alone.
    const auto counter = m_counters.constFind(restaurantId);
    if (counter == m_counters.cend())
        return std::nullopt;
    for (const QJsonObject& order : counter->orders) {
        if (order.value("id").toString() == orderId)
            return order;
    }
    return std::nullopt;
}

// An open order can still take lines and payments and holds its table. An order paid while the
// kitchen still works on it is ACCEPTED but no longer open, so it takes neither, though it can
// still be marked ready or cancelled.
bool StandinPos::isOpen(const QJsonObject& order)
{
    const QString status = order.value("status").toString();
    return !order.value("paid").toBool() && (status == u"ACCEPTED" || status == u"READY");
}

// Tells two cases apart for an id the counter doesn't know: an order that came in online exists
// but can't be handled here (409), any other id is unknown (404).
FakeResponse StandinPos::notFound(const QString& restaurantId, const QString& orderId) const
{
    for (const QJsonObject& order : m_sources.onlineOrdersOf(restaurantId)) {
        if (order.value("id").toString() == orderId)
            return FakeResponse::error(409, "NOT_IN_STORE_ORDER", "This order was not taken at the counter");
    }
    return FakeResponse::error(404, "ORDER_NOT_FOUND", "No such counter order");
}

// Looks up the order named in the path and hands it to `act` as a reference into the counter's
// list, so what `act` changes is stored at once. `act` must not append orders, or its reference
// may break.
FakeResponse StandinPos::withOrder(Counter& counter, const RecordedRequest& r,
                                   const std::function<FakeResponse(QJsonObject&)>& act) const
{
    const QString orderId = r.params.value("order");
    QJsonObject* order = findOrder(counter, orderId);
    return order ? act(*order) : notFound(counter.restaurantId, orderId);
}

QJsonObject StandinPos::shiftJson(const Counter& counter, const Shift& shift) const
{
    // Orders are counted in the shift they were placed in, cancelled ones included, while the
    // money fields follow the shift that took the payment. An order placed in shift A and paid in
    // shift B adds to A's ordersCount and to B's sales.
    qint64 orders = 0;
    qint64 openTabs = 0;
    for (const QJsonObject& order : counter.orders) {
        if (order.value("shiftId").toString() != shift.id)
            continue;
        ++orders;
        if (isOpen(order))
            ++openTabs;
    }
    qint64 sales = 0;
    for (const qint64 amount : shift.salesByMethod)
        sales += amount;
    // An absent number goes out as null and not as 0, because a drawer not yet counted differs
    // from one counted and found empty.
    const auto orNull = [](const std::optional<qint64>& value) { return value ? QJsonValue(*value) : QJsonValue(); };
    // The difference is counted less expected, so it is negative when cash is missing: 1001400
    // counted against 1001900 expected gives -500. It is worked out anew at each call and stays
    // put after closing, since payments and cash moves go to the open shift and cancel() refuses
    // refunds from a closed one.
    return QJsonObject{
        {"id", shift.id},
        {"cashierName", shift.cashierName},
        {"openedAt", shift.openedAt.toString(Qt::ISODateWithMs)},
        {"closedAt", shift.closedAt ? QJsonValue(shift.closedAt->toString(Qt::ISODateWithMs)) : QJsonValue()},
        {"openingFloatMinor", shift.openingFloatMinor},
        {"expectedMinor", shift.expectedMinor()},
        {"countedMinor", orNull(shift.countedMinor)},
        {"differenceMinor",
         orNull(shift.countedMinor ? std::optional<qint64>(*shift.countedMinor - shift.expectedMinor())
                                   : std::nullopt)},
        {"salesByMethod", QJsonObject{{"CASH", shift.salesByMethod.value("CASH")},
                                      {"CARD", shift.salesByMethod.value("CARD")},
                                      {"TRANSFER", shift.salesByMethod.value("TRANSFER")}}},
        {"salesNetMinor", sales - shift.refundsMinor},
        {"refundsMinor", shift.refundsMinor},
        {"cashMovesInMinor", shift.movesInMinor},
        {"cashMovesOutMinor", shift.movesOutMinor},
        {"ordersCount", orders},
        {"openTabs", openTabs},
    };
}

// Works out the derived amounts of an order from its lines, discount and payments, and moves its
// status on when it is both ready and paid. Call it after any change to these, because isOpen(),
// pay() and the Z report read the stored results.
void StandinPos::total(QJsonObject& order)
{
    qint64 lines = 0;
    for (const QJsonValue& line : order.value("lines").toArray())
        lines += line.toObject().value("totalMinor").toInteger();
    qint64 discount = 0;
    const QJsonObject draft = order.value("discount").toObject();
    if (!draft.isEmpty() && lines > 0) {
        // Division drops the remainder, so 10 percent of 1255 is 125. The discount is worked out
        // again whenever lines are added: a percentage grows with the order, a fixed amount stays
        // the same.
        discount = draft.value("kind").toString() == u"PERCENT" ? lines * draft.value("percent").toInteger() / 100
                                                                : draft.value("amountMinor").toInteger();
        // A discount leaves at least one unit to pay: 100 percent of 2000 becomes 1999, and the
        // total is 1. Without this, an order could count as paid with no payment made.
        if (discount >= lines)
            discount = lines - 1;
    }
    qint64 paid = 0;
    for (const QJsonValue& payment : order.value("payments").toArray())
        paid += payment.toObject().value("amountMinor").toInteger();
    const qint64 totalMinor = lines - discount;
    order.insert("linesTotalMinor", lines);
    order.insert("discountMinor", discount);
    order.insert("totalMinor", totalMinor);
    order.insert("paidMinor", paid);
    order.insert("dueMinor", std::max<qint64>(0, totalMinor - paid));
    // The test on the lines keeps an order without any value from counting as paid, as 0 paid
    // against a total of 0 would otherwise do.
    order.insert("paid", lines > 0 && paid >= totalMinor);
    // Paying and marking ready can come in either order. Both end in this method, so whichever
    // comes last completes the order.
    if (order.value("paid").toBool() && order.value("status").toString() == u"READY")
        order.insert("status", "COMPLETED");
}

// Checks the lines asked for against the current menu and appends them to `out` as priced order
// lines. Names and prices come from the menu; the body only chooses the dish, size, options,
// quantity and note. It stops at the first refusal, when `out` may already hold earlier lines, so
// callers pass a fresh array and drop it on refusal.
std::optional<FakeResponse> StandinPos::readLines(const QString& restaurantId, const QJsonValue& lines, qint64 round,
                                                  QJsonArray& out)
{
    if (!lines.isArray() || lines.toArray().isEmpty())
        return invalid("An order needs at least one line");
    const QList<QJsonObject> menu = m_sources.menuOf(restaurantId);
    for (const QJsonValue& value : lines.toArray()) {
        const QJsonObject line = value.toObject();
        // Ids are compared as JSON values, type included: the number 5 and the text "5" don't
        // match.
        const auto item = std::find_if(menu.cbegin(), menu.cend(), [&line](const QJsonObject& entry) {
            return entry.value("id") == line.value("itemId");
        });
        // A flag the menu entry leaves out counts in the dish's favour: active, not sold out and
        // available now.
        if (item == menu.cend() || !item->value("active").toBool(true) || item->value("soldOut").toBool() ||
            !item->value("availableNow").toBool(true))
            return FakeResponse::error(409, "ITEM_UNAVAILABLE", "An item is not available now");
        // A missing quantity or a fraction reads as 0 and is refused by the range below.
        const qint64 quantity = line.value("quantity").toInteger();
        if (quantity < 1 || quantity > 99)
            return invalid("Quantities go from 1 to 99");
        // The size carries the base price, so a line must name one even when the dish has a single
        // size.
        std::optional<QJsonObject> size;
        for (const QJsonValue& s : item->value("sizes").toArray()) {
            if (s.toObject().value("id") == line.value("sizeId"))
                size = s.toObject();
        }
        if (!size)
            return FakeResponse::error(400, "INVALID_SELECTION", "No such size");
        // The price of one piece builds up in a fixed order: the size, then the chosen options,
        // then the dish's current discount on the sum of both.
        qint64 unit = size->value("priceMinor").toInteger();
        QJsonArray optionNames;
        const QJsonArray chosen = line.value("optionIds").toArray();
        qint64 known = 0;
        // Walks through the groups of the dish and not only the chosen options, so a group that
        // needs at least one choice is checked even when nothing in it was chosen.
        for (const QJsonValue& group : item->value("optionGroups").toArray()) {
            qint64 inGroup = 0;
            for (const QJsonValue& option : group.toObject().value("options").toArray()) {
                if (!chosen.contains(option.toObject().value("id")))
                    continue;
                ++inGroup;
                unit += option.toObject().value("priceMinor").toInteger();
                optionNames.append(languageMap(option.toObject().value("name")));
            }
            const QJsonObject rules = group.toObject();
            // A group without limits takes from 0 to 99 options.
            if (inGroup < rules.value("min").toInteger() || inGroup > rules.value("max").toInteger(99))
                return FakeResponse::error(400, "INVALID_SELECTION", "The options break a group's limits");
            known += inGroup;
        }
        // An id found in no group leaves the count short. So does an id sent twice: for [7, 7] the
        // option is met once, 1 differs from 2, and the line is refused.
        if (known != chosen.size())
            return FakeResponse::error(400, "INVALID_SELECTION", "No such option");
        // The discount is rounded down on a single piece before the quantity is applied: 1255 at
        // 10 percent loses 125 and costs 1130, so three cost 3390.
        unit -= unit * item->value("discountPercentNow").toInteger() / 100;
        const QString note = line.value("note").toString().trimmed();
        // Line ids are plain numbers from m_nextId, the counter that orders, shifts, holds and
        // approval codes also draw from. Gaps in it are normal, as a refused request may have used
        // some numbers. The unit price is fixed here, so a later menu change doesn't touch lines
        // already ordered.
        out.append(QJsonObject{
            {"id", m_nextId++},
            {"itemId", item->value("id")},
            {"name", languageMap(item->value("name"))},
            {"sizeId", size->value("id")},
            {"sizeName", languageMap(size->value("name"))},
            {"optionIds", chosen},
            {"optionNames", optionNames},
            {"quantity", quantity},
            {"unitPriceMinor", unit},
            {"totalMinor", unit * quantity},
            {"note", note.isEmpty() ? QJsonValue() : QJsonValue(note)},
            {"station", stationOf(item->value("category").toString())},
            {"kdsStatus", "NEW"},
            {"round", round},
        });
    }
    return std::nullopt;
}

// Decides whether a step that needs a manager may go on, and sets `approvalCode` when it may. An
// owner or manager who sends no PIN approves the step in person; anyone else needs the manager
// PIN. Callers must return the refusal before changing anything, because wrong tries are counted
// here all the same.
std::optional<FakeResponse> StandinPos::approve(Counter& counter, const QString& user, const QJsonObject& body,
                                                const QString& purpose, QString& approvalCode)
{
    const QDateTime at = now();
    // The role source is optional: without it the role is empty and each approval needs the PIN.
    const QString role = m_sources.roleOf ? m_sources.roleOf(user, counter.restaurantId) : QString();
    const bool approvesItself = role == u"OWNER" || role == u"MANAGER";
    // An owner or manager who does send a PIN has it checked like anyone else's.
    if (approvesItself && !body.contains("managerPin")) {
        // The number is padded to six digits, so 42 gives APR-000042.
        approvalCode = QStringLiteral("APR-%1").arg(m_nextId++, 6, 10, QLatin1Char('0'));
        QTextStream(stdout) << "standin: " << role.toLower() << " approved " << purpose << " (" << approvalCode
                            << ")" << Qt::endl;
        return std::nullopt;
    }
    // The lock comes before the PIN is looked at, so even the right one is refused until the time
    // is over. It belongs to the counter and not to a user, and it ends by itself as the clock
    // passes lockedUntil.
    if (counter.lockedUntil.isValid() && at < counter.lockedUntil)
        return FakeResponse::error(423, "APPROVAL_LOCKED", "Too many wrong PINs; try again later");
    // Asking without a PIN isn't a wrong try and leaves the count alone.
    if (!body.contains("managerPin"))
        return FakeResponse::error(403, "MANAGER_APPROVAL_REQUIRED", "A manager must approve this");
    if (body.value("managerPin").toString() != m_managerPin) {
        // The try that reaches maxWrongPins already gets the lock as its answer. The count goes
        // back to zero so that a full set of tries is there once the lock ends.
        if (++counter.wrongPins >= maxWrongPins) {
            counter.wrongPins = 0;
            counter.lockedUntil = at.addSecs(lockSeconds);
            return FakeResponse::error(423, "APPROVAL_LOCKED", "Too many wrong PINs; try again later");
        }
        return FakeResponse::error(403, "INVALID_MANAGER_PIN", "Wrong manager PIN");
    }
    // A right PIN clears the count, so only wrong tries with no right one between them add up to a
    // lock.
    counter.wrongPins = 0;
    approvalCode = QStringLiteral("APR-%1").arg(m_nextId++, 6, 10, QLatin1Char('0'));
    QTextStream(stdout) << "standin: manager approval " << approvalCode << " for " << purpose << Qt::endl;
    return std::nullopt;
}

// Checks the request step by step and appends the order as the last act, so a refusal at any step
// leaves no order behind. It needs an open shift, because the order is counted in that shift.
FakeResponse StandinPos::createOrder(Counter& counter, const QString& user, const QJsonObject& body)
{
    Shift* shift = openShift(counter);
    if (!shift)
        return FakeResponse::error(409, "NO_OPEN_SHIFT", "Open a shift first");
    const QString type = body.value("type").toString(QStringLiteral("PICKUP"));
    if (type != u"PICKUP" && type != u"TABLE")
        return invalid("The type is PICKUP or TABLE");
    // Trimmed before it is compared or stored, so " 3 " and "3" are the same table.
    const QString table = body.value("tableLabel").toString().trimmed();
    if (type == u"TABLE") {
        if (table.isEmpty())
            return invalid("A table order needs its table");
        // A table has at most one open tab. Once the tab is paid or cancelled it no longer counts,
        // and the table can start a new one.
        for (const QJsonObject& other : counter.orders) {
            if (other.value("type").toString() == u"TABLE" && other.value("tableLabel").toString() == table &&
                isOpen(other))
                return FakeResponse::error(409, "TABLE_HAS_OPEN_TAB", "This table has an open tab");
        }
    }
    const QString restaurantId = counter.restaurantId;
    QJsonArray lines;
    // The lines are read before a number is given out, so an unavailable dish or a bad quantity
    // uses up no order number.
    if (const auto refused = readLines(restaurantId, body.value("lines"), 1, lines))
        return *refused;
    // Numbered from 1 again each business day, unless the restaurant numbers continuously.
    const QDate today = businessDay(counter.settings, now());
    // With a day that starts at 4, an order at 01:30 still follows the evening's 57 as 58, and the
    // first one after 04:00 is number 1 again.
    if (counter.settings.value("numbering").toObject().value("reset").toString() != u"CONTINUOUS" &&
        today != counter.numberedDay) {
        // On a counter's first order numberedDay is still unset: only the day is noted, and
        // nextNumber keeps its starting value.
        if (counter.numberedDay.isValid())
            counter.nextNumber = 1;
        counter.numberedDay = today;
    }
    // The totals and the paid flag are missing until total() adds them below. A label sent with a
    // pickup is dropped, and an absent name or note is stored as null.
    QJsonObject order{
        {"id", QStringLiteral("pos-%1").arg(m_nextId++)},
        {"number", counter.nextNumber++},
        {"channel", "IN_STORE"},
        {"source", "POS"},
        {"type", type},
        {"tableLabel", type == u"TABLE" ? QJsonValue(table) : QJsonValue()},
        {"status", "ACCEPTED"},
        {"guestName", body.contains("guestName") ? body.value("guestName") : QJsonValue()},
        {"note", body.contains("note") ? body.value("note") : QJsonValue()},
        {"rush", body.value("rush").toBool()},
        {"lines", lines},
        {"payments", QJsonArray()},
        {"placedAt", nowText()},
        {"changeMinor", 0},
        {"shiftId", shift->id},
        {"placedBy", user},
    };
    if (body.contains("discount")) {
        const QJsonObject discount = body.value("discount").toObject();
        const QJsonObject limits = counter.settings.value("settings").toObject();
        bool beyond = false;
        if (discount.value("kind").toString() == u"PERCENT") {
            const qint64 percent = discount.value("percent").toInteger();
            if (percent < 1 || percent > 100)
                return invalid("A percent discount goes from 1 to 100");
            // The limit itself is still within the cashier's right: with a maximum of 10, a
            // discount of 10 percent passes and 11 needs a manager.
            beyond = percent > limits.value("maxCashierDiscountPercent").toInteger();
        } else {
            const qint64 amount = discount.value("amountMinor").toInteger();
            if (amount < 1)
                return invalid("A discount must be above zero");
            beyond = amount > limits.value("maxCashierDiscountAmountMinor").toInteger();
        }
        // A PIN sent with a small discount is checked too, so a wrong one refuses an order that
        // would have passed without it.
        if (beyond || body.contains("managerPin")) {
            QString code;
            if (const auto refused = approve(counter, user, body, QStringLiteral("a discount"), code))
                return *refused;
            order.insert("approvalCode", code);
        }
        // Kept as it was asked for; total() turns it into an amount, now and again when lines are
        // added.
        order.insert("discount", discount);
    }
    total(order);
    counter.orders.append(order);
    return FakeResponse::json(order);
}

FakeResponse StandinPos::addLines(Counter& counter, QJsonObject& order, const QJsonObject& body)
{
    if (!isOpen(order))
        return FakeResponse::error(409, "ORDER_CLOSED", "The order is closed");
    // One above the highest round so far, so the kitchen can tell later dishes from earlier ones:
    // lines of rounds 1, 1 and 2 make the new ones round 3.
    qint64 round = 1;
    for (const QJsonValue& line : order.value("lines").toArray())
        round = std::max(round, line.toObject().value("round").toInteger() + 1);
    // Read into an array of their own, so a refused line leaves the order as it was.
    QJsonArray added;
    if (const auto refused = readLines(counter.restaurantId, body.value("lines"), round, added))
        return *refused;
    QJsonArray lines = order.value("lines").toArray();
    for (const QJsonValue& line : added)
        lines.append(line);
    order.insert("lines", lines);
    // New dishes go back to the kitchen.
    if (order.value("status").toString() == u"READY")
        order.insert("status", "ACCEPTED");
    // The new lines raise the amount due and may change a percentage discount.
    total(order);
    return FakeResponse::json(order);
}

// Takes one payment made of one or more parts, such as some cash and some by card. The parts are
// checked first and recorded only after the last one has passed, so a refusal leaves the order and
// the shift untouched. It may cover less than what is due; the order then stays open for the rest.
FakeResponse StandinPos::pay(Counter& counter, QJsonObject& order, const QJsonObject& body)
{
    if (!isOpen(order))
        return FakeResponse::error(409, "ORDER_CLOSED", "The order is closed");
    Shift* shift = openShift(counter);
    if (!shift)
        return FakeResponse::error(409, "NO_OPEN_SHIFT", "Open a shift first");
    const QJsonArray payments = body.value("payments").toArray();
    if (payments.isEmpty())
        return invalid("A payment needs at least one part");
    // The lines that earlier payments already covered, against the lines the order has; a line can
    // be paid by name only once.
    QList<qint64> paidLines;
    QList<qint64> orderLines;
    for (const QJsonValue& payment : order.value("payments").toArray()) {
        for (const QJsonValue& id : payment.toObject().value("lineIds").toArray())
            paidLines.append(id.toInteger());
    }
    for (const QJsonValue& line : order.value("lines").toArray())
        orderLines.append(line.toObject().value("id").toInteger());
    qint64 sum = 0;
    qint64 change = 0;
    QJsonArray added;
    for (const QJsonValue& value : payments) {
        const QJsonObject part = value.toObject();
        const QString method = part.value("method").toString();
        if (method != u"CASH" && method != u"CARD" && method != u"TRANSFER")
            return invalid("The method is CASH, CARD or TRANSFER");
        const qint64 amount = part.value("amountMinor").toInteger();
        if (amount < 1)
            return invalid("A payment must be above zero");
        qint64 partChange = 0;
        // The change is what was handed over less the amount: 2000 for 1500 gives 500 back.
        // Without tenderedMinor the part counts as paid exactly.
        if (part.contains("tenderedMinor")) {
            const qint64 tendered = part.value("tenderedMinor").toInteger();
            if (method != u"CASH" || tendered < amount)
                return invalid("Only cash is tendered, and at least the amount");
            partChange = tendered - amount;
        }
        for (const QJsonValue& id : part.value("lineIds").toArray()) {
            if (!orderLines.contains(id.toInteger()) || paidLines.contains(id.toInteger()))
                return FakeResponse::error(400, "INVALID_SELECTION", "A line is not in the order or already paid");
            // Noted at once, so the same line named twice in this payment, in one part or in two,
            // is refused as well.
            paidLines.append(id.toInteger());
        }
        sum += amount;
        change += partChange;
        // The shift id tells cancel() which drawer must give the money back, and the time lets the
        // Z report count the payment on the day it was taken, which may not be the day the order
        // was placed.
        QJsonObject entry{{"kind", "SALE"},
                          {"method", method},
                          {"amountMinor", amount},
                          {"tenderedMinor", part.contains("tenderedMinor") ? part.value("tenderedMinor") : amount},
                          {"changeMinor", partChange},
                          {"label", part.contains("label") ? part.value("label") : QJsonValue()},
                          {"lineIds", part.value("lineIds").toArray()},
                          {"at", nowText()},
                          {"shiftId", shift->id}};
        added.append(entry);
    }
    // The parts are checked together: with 3000 due, 2000 and 1500 would each fit but their sum
    // doesn't. Change plays no part, since only the amounts count.
    if (sum > order.value("dueMinor").toInteger())
        return invalid("The payment exceeds what is due");
    QJsonArray recorded = order.value("payments").toArray();
    for (const QJsonValue& entry : added) {
        const QJsonObject part = entry.toObject();
        // Only the amount enters the shift's sales and not the cash handed over, as the change
        // leaves the drawer again.
        shift->salesByMethod[part.value("method").toString()] += part.value("amountMinor").toInteger();
        recorded.append(part);
    }
    order.insert("payments", recorded);
    // The change of this payment alone; it replaces that of an earlier one.
    order.insert("changeMinor", change);
    // Sets what is still due, and completes the order if it was ready and is now paid.
    total(order);
    return FakeResponse::json(order);
}

// Cancels an order and, when something was paid, books the refund. The checks come before any
// booking, so a refused cancellation moves no money.
FakeResponse StandinPos::cancel(Counter& counter, const QString& user, QJsonObject& order, const QJsonObject& body)
{
    // isOpen() isn't used here on purpose of the paid case: an order already paid but still
    // ACCEPTED can be cancelled, with its refund.
    const QString status = order.value("status").toString();
    if (status == u"CANCELLED" || status == u"COMPLETED")
        return FakeResponse::error(409, "ORDER_CLOSED", "The order is closed");
    if (body.value("reason").toString().trimmed().isEmpty())
        return invalid("Say why the order is cancelled");
    const qint64 paid = order.value("paidMinor").toInteger();
    if (paid > 0) {
        // The money goes back from the drawer of the shift that took it.
        for (const QJsonValue& payment : order.value("payments").toArray()) {
            const QString shiftId = payment.toObject().value("shiftId").toString();
            // All the payments are looked at before the first refund is booked. One from a closed
            // shift refuses the whole cancellation, because that drawer is counted and a refund
            // would change its difference afterwards.
            const auto shift = std::find_if(counter.shifts.cbegin(), counter.shifts.cend(),
                                            [&shiftId](const Shift& s) { return s.id == shiftId; });
            if (shift == counter.shifts.cend() || !shift->isOpen())
                return FakeResponse::error(409, "REFUND_NEEDED", "Paid in a closed shift: refund it first");
        }
        QString code;
        // Giving money back needs an approval whatever the amount; it is asked for only once the
        // shifts are known to be open.
        if (const auto refused = approve(counter, user, body, QStringLiteral("a refund"), code))
            return *refused;
        order.insert("approvalCode", code);
        for (const QJsonValue& value : order.value("payments").toArray()) {
            const QJsonObject payment = value.toObject();
            for (Shift& shift : counter.shifts) {
                if (shift.id != payment.value("shiftId").toString())
                    continue;
                shift.refundsMinor += payment.value("amountMinor").toInteger();
                // A refund by card or transfer lowers the shift's net sales but leaves its drawer
                // as it is. Only cash refunds enter expectedMinor().
                if (payment.value("method").toString() == u"CASH")
                    shift.cashRefundsMinor += payment.value("amountMinor").toInteger();
            }
        }
        // The Z report takes the refund from here, on the day of the cancellation.
        order.insert("refundedMinor", paid);
    } else if (body.contains("managerPin")) {
        // An unpaid order can be cancelled without a manager, but a PIN that is sent must be
        // right.
        QString code;
        if (const auto refused = approve(counter, user, body, QStringLiteral("a cancellation"), code))
            return *refused;
        order.insert("approvalCode", code);
    }
    // The lines and payments stay in the order; the Z report still needs them for the sales by
    // method and the voided lines.
    order.insert("status", "CANCELLED");
    order.insert("cancelReason", body.value("reason"));
    order.insert("cancelledAt", nowText());
    return FakeResponse::json(order);
}

// Marks the food as ready. Doing so again on an order that is still READY changes nothing and
// answers the same.
FakeResponse StandinPos::markReady(QJsonObject& order)
{
    const QString status = order.value("status").toString();
    if (status == u"CANCELLED" || status == u"COMPLETED")
        return FakeResponse::error(409, "ORDER_CLOSED", "The order is closed");
    order.insert("status", "READY");
    // Completes the order if it was paid beforehand, so the status answered below can be
    // COMPLETED.
    total(order);
    return FakeResponse::json(QJsonObject{{"id", order.value("id")}, {"status", order.value("status")}});
}

// Works out who would pay what, by equal parts or by chosen lines, and changes nothing in the
// order; the shares are paid through pay(). If a body has both, "parts" wins.
FakeResponse StandinPos::splitPreview(QJsonObject& order, const QJsonObject& body)
{
    const qint64 due = order.value("dueMinor").toInteger();
    if (body.contains("parts")) {
        const qint64 parts = body.value("parts").toInteger();
        if (parts < 2 || parts > 20)
            return invalid("Split in 2 to 20 parts");
        // Equal shares; the first parts take the remainder's units.
        QJsonArray amounts;
        // A due amount of 1000 in 3 parts gives 334, 333 and 333. The shares add up to exactly
        // what is due, which plain division would miss by 1 here.
        for (qint64 i = 0; i < parts; ++i)
            amounts.append(due / parts + (i < due % parts ? 1 : 0));
        return FakeResponse::json(QJsonObject{{"dueMinor", due}, {"amountsMinor", amounts}});
    }
    const QJsonArray ids = body.value("lineIds").toArray();
    if (ids.isEmpty())
        return invalid("Give parts or lines");
    qint64 share = 0;
    for (const QJsonValue& line : order.value("lines").toArray()) {
        if (ids.contains(line.toObject().value("id")))
            share += line.toObject().value("totalMinor").toInteger();
    }
    // The order's discount is shared in proportion.
    const qint64 lines = order.value("linesTotalMinor").toInteger();
    // On lines worth 3000 with a discount of 300, a share of 1000 gives up 100 and costs 900. The
    // test above avoids a division by zero.
    if (lines > 0)
        share -= share * order.value("discountMinor").toInteger() / lines;
    // The share can't exceed what is left: if only 400 is still due, a share of 900 is shown as
    // 400, the most that pay() would take.
    return FakeResponse::json(QJsonObject{{"dueMinor", due}, {"shareMinor", std::min(share, due)}});
}

// Opens the one shift a counter can have at a time. Without it no order, payment or cash move is
// taken.
FakeResponse StandinPos::openShiftFor(Counter& counter, const QString& user, const QJsonObject& body)
{
    if (openShift(counter))
        return FakeResponse::error(409, "SHIFT_ALREADY_OPEN", "A shift is open already");
    // A missing float reads as -1 and is refused, so that an empty drawer has to be stated as 0.
    const qint64 opening = body.value("openingFloatMinor").toInteger(-1);
    if (opening < 0)
        return invalid("The opening float is zero or more");
    Shift shift;
    shift.id = QStringLiteral("shift-%1").arg(m_nextId++);
    shift.cashierName = m_sources.nameOf(user);
    shift.openedAt = now();
    shift.openingFloatMinor = opening;
    counter.shifts.append(shift);
    return FakeResponse::json(QJsonObject{{"shift", shiftJson(counter, shift)}});
}

FakeResponse StandinPos::closeShift(Counter& counter, const QString& shiftId, const QJsonObject& body)
{
    // Looked up by the id from the path and not through openShift(), so that an unknown shift and
    // one closed before get different answers.
    const auto shift = std::find_if(counter.shifts.begin(), counter.shifts.end(),
                                    [&shiftId](const Shift& s) { return s.id == shiftId; });
    if (shift == counter.shifts.end())
        return FakeResponse::error(404, "SHIFT_NOT_FOUND", "No such shift");
    if (!shift->isOpen())
        return FakeResponse::error(409, "SHIFT_CLOSED", "The shift is closed already");
    // As with the opening float, 0 is a valid count and a missing one is not.
    const qint64 counted = body.value("countedMinor").toInteger(-1);
    if (counted < 0)
        return invalid("The counted cash is zero or more");
    // The count and the closing time are set before the JSON is built, so the answer already holds
    // the difference. Tabs still open don't hold up the closing and can be paid in the next shift.
    shift->countedMinor = counted;
    shift->closedAt = now();
    QJsonObject json = shiftJson(counter, *shift);
    // The note goes back in this answer only; the shift doesn't keep it.
    json.insert("note", body.value("note"));
    return FakeResponse::json(QJsonObject{{"shift", json}});
}

// Cash put into or taken out of the drawer apart from sales. Only the two running totals are kept
// in the shift; the move with its reason appears in the answer alone.
FakeResponse StandinPos::cashMove(Counter& counter, const QJsonObject& body)
{
    Shift* shift = openShift(counter);
    if (!shift)
        return FakeResponse::error(409, "NO_OPEN_SHIFT", "Open a shift first");
    const QString kind = body.value("kind").toString();
    const qint64 amount = body.value("amountMinor").toInteger();
    if ((kind != u"IN" && kind != u"OUT") || amount < 1)
        return invalid("A cash move is IN or OUT, above zero");
    (kind == u"IN" ? shift->movesInMinor : shift->movesOutMinor) += amount;
    return FakeResponse::json(QJsonObject{
        {"move",
         QJsonObject{{"kind", kind}, {"amountMinor", amount}, {"reason", body.value("reason")}, {"at", nowText()}}},
        {"shift", shiftJson(counter, *shift)}});
}

// Adds up one business day. Each kind of figure follows its own date: payments the day they were
// taken, refunds and voided lines the day of the cancellation, orders the day they were placed,
// and shifts the day they were opened. An order placed on the 9th and paid on the 10th is thus in
// the net of the 9th and in the sales by method of the 10th.
FakeResponse StandinPos::zReport(const QString& restaurantId, Counter& counter, const QString& day) const
{
    const QDate date = day.isEmpty() ? businessDay(counter.settings, now()) : QDate::fromString(day, Qt::ISODate);
    qint64 orders = 0, gross = 0, discounts = 0, net = 0, cancelled = 0, refunds = 0, voided = 0;
    QHash<QString, qint64> byMethod;
    for (const QJsonObject& order : counter.orders) {
        // Comes before the status is looked at, so payments of an order cancelled later still
        // count as taken; the refund stands against them in its own figure.
        for (const QJsonValue& payment : order.value("payments").toArray()) {
            if (counterDay(counter.settings, payment.toObject().value("at")) == date)
                byMethod[payment.toObject().value("method").toString()] +=
                    payment.toObject().value("amountMinor").toInteger();
        }
        if (order.contains("cancelledAt") && counterDay(counter.settings, order.value("cancelledAt")) == date) {
            refunds += order.value("refundedMinor").toInteger();
            // A cancelled order's lines were rung up and never sold: voided that day.
            voided += order.value("lines").toArray().size();
        }
        if (counterDay(counter.settings, order.value("placedAt")) != date)
            continue;
        // A cancelled order adds to the cancelled count only, not to the gross, discounts or net.
        if (order.value("status").toString() == u"CANCELLED") {
            ++cancelled;
            continue;
        }
        ++orders;
        gross += order.value("linesTotalMinor").toInteger();
        discounts += order.value("discountMinor").toInteger();
        // The net comes from the totals of the orders and not from payments, so tabs not yet paid
        // are in it.
        net += order.value("totalMinor").toInteger();
    }
    qint64 opening = 0, movesIn = 0, movesOut = 0, expected = 0, counted = 0, difference = 0, open = 0;
    QJsonArray shifts;
    for (const Shift& shift : counter.shifts) {
        // A shift counts whole on the day it was opened, even if it runs past the start of the
        // next one.
        if (businessDay(counter.settings, shift.openedAt) != date)
            continue;
        opening += shift.openingFloatMinor;
        movesIn += shift.movesInMinor;
        movesOut += shift.movesOutMinor;
        expected += shift.expectedMinor();
        // A shift not yet counted adds to what is expected but not to the difference. With one
        // shift expecting 5000 and counted at 4900, and an open one expecting 2000, the day shows
        // 7000 expected, 4900 counted and a difference of -100.
        if (shift.countedMinor) {
            counted += *shift.countedMinor;
            difference += *shift.countedMinor - shift.expectedMinor();
        }
        if (shift.isOpen())
            ++open;
        shifts.append(shiftJson(counter, shift));
    }
    // The platform's orders of the day, for information.
    qint64 onlineCount = 0;
    qint64 onlineTotal = 0;
    for (const QJsonObject& order : m_sources.onlineOrdersOf(restaurantId)) {
        const QString status = order.value("status").toString();
        // Online orders are placed on a business day by the same rule as the counter's, and stay
        // apart from the in-store sums.
        if (counterDay(counter.settings, order.value("placedAt")) != date || status == u"REJECTED" ||
            status == u"CANCELLED")
            continue;
        ++onlineCount;
        onlineTotal += order.value("totalMinor").toInteger();
    }
    return FakeResponse::json(QJsonObject{
        {"date", date.toString(Qt::ISODate)},
        {"inStore", QJsonObject{{"ordersCount", orders},
                                {"grossMinor", gross},
                                {"discountsMinor", discounts},
                                {"netMinor", net},
                                {"cancelledCount", cancelled},
                                {"voidedLines", voided},
                                {"refundsMinor", refunds},
                                {"salesByMethod", QJsonObject{{"CASH", byMethod.value("CASH")},
                                                              {"CARD", byMethod.value("CARD")},
                                                              {"TRANSFER", byMethod.value("TRANSFER")}}}}},
        {"cash", QJsonObject{{"openingMinor", opening},
                             {"movesInMinor", movesIn},
                             {"movesOutMinor", movesOut},
                             {"expectedMinor", expected},
                             {"countedMinor", counted},
                             {"differenceMinor", difference},
                             {"openShifts", open}}},
        {"online", QJsonObject{{"ordersCount", onlineCount}, {"totalMinor", onlineTotal}}},
        {"shifts", shifts},
    });
}

// Wraps a handler in the checks its path needs: first a signed-in user, then that user's right to
// the restaurant. The counter is looked up only after both, so a refused request creates none. The
// stored function holds `this`, so this object must live as long as the platform may call it.
void StandinPos::route(test::FakePlatform& platform, const QByteArray& method, const QString& path, Handler handler)
{
    platform.on(method, path, [this, handler](const RecordedRequest& r) {
        const QString user = m_sources.userOf(r.header("authorization"));
        if (user.isEmpty())
            return FakeResponse::error(401, "UNAUTHORIZED", "Sign in first");
        const QString org = r.params.value("org");
        if (!m_sources.mayUse(user, org))
            return FakeResponse::error(403, "FORBIDDEN", "Not a restaurant of yours");
        return handler(counterOf(org), user, r);
    });
}

// A POST route that can be repeated without doing its work twice. A request that arrives again
// with the same opKey gets the stored answer, and the handler doesn't run.
void StandinPos::operation(test::FakePlatform& platform, const QString& path, Handler handler)
{
    route(platform, "POST", path, [this, handler](Counter& counter, const QString& user, const RecordedRequest& r) {
        // Keys are kept per counter and shared by its operations, so a key used to place an order
        // can't be used again to pay it: the payment would get the order's answer.
        const QString key = r.object().value("opKey").toString();
        if (key.isEmpty())
            return invalid("Every counter operation carries its opKey");
        // The same key is the same operation: its first answer, and nothing changes.
        const auto done = counter.answers.constFind(key);
        if (done != counter.answers.cend())
            return done->after(m_answerDelayMs);
        // Refusals are stored like successes. A request refused for want of a manager's PIN
        // therefore needs a new opKey when it is sent again with one.
        const FakeResponse answer = handler(counter, user, r);
        // Stored without the delay, so a repeat is answered with the delay set at that time.
        counter.answers.insert(key, answer);
        return answer.after(m_answerDelayMs);
    });
}

void StandinPos::install(test::FakePlatform& platform, Sources sources)
{
    // The sources must be in place before a request comes in or seed() is called, since both read
    // the menu through them.
    m_sources = std::move(sources);
    const QString pos = QStringLiteral("/organizations/{org}/pos");

    route(platform, "GET", pos + "/menu", [this](Counter& counter, const QString&, const RecordedRequest&) {
        QJsonArray items;
        for (const QJsonObject& item : m_sources.menuOf(counter.restaurantId)) {
            // Sold-out dishes stay in the list; only inactive ones are left out. readLines() is
            // what refuses a dish that can't be ordered now.
            if (item.value("active").toBool(true))
                items.append(item);
        }
        return FakeResponse::json(items);
    });
    route(platform, "GET", pos + "/orders", [this](Counter& counter, const QString&, const RecordedRequest& r) {
        const QString scope = r.query.queryItemValue("scope");
        if (scope != u"open" && scope != u"today")
            return invalid("The scope is open or today");
        // A limit that isn't a number reads as 0 and gives an empty list.
        const qint64 limit = r.query.hasQueryItem("limit") ? r.query.queryItemValue("limit").toLongLong() : 100;
        QJsonArray list;
        const QDate today = businessDay(counter.settings, now());
        // Goes from the newest order back and stops once enough have matched; orders outside the
        // scope don't use up the limit. The open scope has no date, so a tab left from an earlier
        // day is still listed.
        for (auto it = counter.orders.crbegin(); it != counter.orders.crend() && list.size() < limit; ++it) {
            const bool wanted =
                scope == u"open" ? isOpen(*it) : counterDay(counter.settings, it->value("placedAt")) == today;
            if (wanted)
                list.append(*it);
        }
        return FakeResponse::json(list);
    });
    route(platform, "GET", pos + "/shifts/current", [this](Counter& counter, const QString&, const RecordedRequest&) {
        const Shift* shift = openShift(counter);
        // With no open shift the answer is still a success, with a null shift.
        return FakeResponse::json(
            QJsonObject{{"shift", shift ? QJsonValue(shiftJson(counter, *shift)) : QJsonValue()}});
    });
    operation(platform, pos + "/orders", [this](Counter& counter, const QString& user, const RecordedRequest& r) {
        return createOrder(counter, user, r.object());
    });
    operation(
        platform, pos + "/orders/{order}/lines", [this](Counter& counter, const QString&, const RecordedRequest& r) {
            return withOrder(counter, r, [&](QJsonObject& order) { return addLines(counter, order, r.object()); });
        });
    operation(platform, pos + "/orders/{order}/pay",
              [this](Counter& counter, const QString&, const RecordedRequest& r) {
                  return withOrder(counter, r, [&](QJsonObject& order) { return pay(counter, order, r.object()); });
              });
    operation(platform, pos + "/orders/{order}/cancel",
              [this](Counter& counter, const QString& user, const RecordedRequest& r) {
                  return withOrder(counter, r,
                                   [&](QJsonObject& order) { return cancel(counter, user, order, r.object()); });
              });
    // A plain route: it asks for no opKey and keeps no answer to repeat.
    route(platform, "POST", pos + "/orders/{order}/ready",
          [this](Counter& counter, const QString&, const RecordedRequest& r) {
              return withOrder(counter, r, [&](QJsonObject& order) { return markReady(order); });
          });
    route(platform, "POST", pos + "/orders/{order}/split-preview",
          [this](Counter& counter, const QString&, const RecordedRequest& r) {
              return withOrder(counter, r, [&](QJsonObject& order) { return splitPreview(order, r.object()); });
          });
    operation(platform, pos + "/shifts/open", [this](Counter& counter, const QString& user, const RecordedRequest& r) {
        return openShiftFor(counter, user, r.object());
    });
    operation(platform, pos + "/shifts/{shift}/close",
              [this](Counter& counter, const QString&, const RecordedRequest& r) {
                  return closeShift(counter, r.params.value("shift"), r.object());
              });
    operation(platform, pos + "/shifts/cash-moves", [this](Counter& counter, const QString&, const RecordedRequest& r) {
        return cashMove(counter, r.object());
    });
    route(platform, "GET", pos + "/holds", [](Counter& counter, const QString&, const RecordedRequest&) {
        QJsonArray holds;
        for (const QJsonObject& hold : counter.holds)
            holds.append(hold);
        return FakeResponse::json(holds);
    });
    // Puts a cart aside just as it was sent. Nothing is checked against the menu or priced until
    // it is placed as an order.
    route(platform, "POST", pos + "/holds", [this](Counter& counter, const QString&, const RecordedRequest& r) {
        const QJsonObject body = r.object();
        if (!body.value("cart").isObject())
            return invalid("A hold keeps a cart");
        const QJsonObject hold{{"id", QStringLiteral("hold-%1").arg(m_nextId++)},
                               {"label", body.value("label").toString()},
                               {"cart", body.value("cart")},
                               {"createdAt", nowText()}};
        counter.holds.append(hold);
        return FakeResponse::json(hold);
    });
    route(platform, "POST", pos + "/holds/{hold}/take", [](Counter& counter, const QString&, const RecordedRequest& r) {
        for (qsizetype i = 0; i < counter.holds.size(); ++i) {
            // Taking a cart removes it in the same step, so of two tills that ask for it only the
            // first gets it and the second is told it is gone.
            if (counter.holds[i].value("id").toString() == r.params.value("hold"))
                return FakeResponse::json(counter.holds.takeAt(i));
        }
        return FakeResponse::error(404, "HOLD_NOT_FOUND", "This cart was taken back already");
    });
    route(platform, "GET", pos + "/z-report", [this](Counter& counter, const QString&, const RecordedRequest& r) {
        const QString day = r.query.queryItemValue("date");
        // Checked here because zReport() parses the day without a test of its own; an empty one
        // means the current business day.
        if (!day.isEmpty() && !QDate::fromString(day, Qt::ISODate).isValid())
            return FakeResponse::error(400, "INVALID_DATE", "The day must read YYYY-MM-DD");
        return zReport(counter.restaurantId, counter, day);
    });

    const QString kitchen = QStringLiteral("/organizations/{org}/kitchen");
    route(platform, "GET", kitchen + "/settings", [](Counter& counter, const QString&, const RecordedRequest&) {
        return FakeResponse::json(counter.settings);
    });
    route(platform, "PUT", kitchen + "/settings", [](Counter& counter, const QString&, const RecordedRequest& r) {
        QJsonObject flat = r.object();
        if (const QString refusal = settingsRefusal(flat); !refusal.isEmpty())
            return FakeResponse::error(400, "INVALID_SETTINGS", refusal);
        // These two sit beside the inner "settings" object, so they are taken out of the flat body
        // before the rest is merged. A body without them stores KDS and true.
        counter.settings.insert("kitchenMode", flat.take("kitchenMode").toString(QStringLiteral("KDS")));
        counter.settings.insert("notifyWaiterReady", flat.take("notifyWaiterReady").toBool(true));
        QJsonObject settings = counter.settings.value("settings").toObject();
        // Keys that are sent replace the stored ones and the others keep their values. The copies
        // object is replaced as a whole.
        for (auto it = flat.begin(); it != flat.end(); ++it)
            settings.insert(it.key(), it.value());
        counter.settings.insert("settings", settings);
        return FakeResponse::json(counter.settings);
    });
    route(platform, "PUT", kitchen + "/numbering", [](Counter& counter, const QString&, const RecordedRequest& r) {
        const QString reset = r.object().value("reset").toString();
        if (reset != u"CONTINUOUS" && reset != u"DAILY")
            return invalid("Numbering is CONTINUOUS or DAILY");
        // A JSON object read out of another is a copy, so it must be put back after the change.
        // Only the reset rule changes; the hour at which the day starts stays.
        QJsonObject numbering = counter.settings.value("numbering").toObject();
        numbering.insert("reset", reset);
        counter.settings.insert("numbering", numbering);
        return FakeResponse::json(counter.settings);
    });
}

void StandinPos::seed(const QStringList& restaurantIds)
{
    for (const QString& restaurantId : restaurantIds) {
        Counter& counter = counterOf(restaurantId);
        const QList<QJsonObject> menu = m_sources.menuOf(restaurantId);
        // The orders below use the first four dishes, so a restaurant with a shorter menu gets a
        // counter but no shift and no orders.
        if (menu.size() < 4)
            continue;
        Shift shift;
        shift.id = QStringLiteral("shift-%1").arg(m_nextId++);
        shift.cashierName = QStringLiteral("Samir");
        // Opened three hours ago, or when the business day began if it is younger: the day's Z
        // report holds it whatever the hour.
        const QDateTime at = now();
        // With a day that starts at 4, at 05:00 three hours ago would be 02:00 and belong to the
        // day before, so the shift opens at 04:00 instead.
        shift.openedAt =
            std::max(at.addSecs(-3 * 3600), businessDayStart(counter.settings, businessDay(counter.settings, at)));
        shift.openingFloatMinor = 1000000;
        // The shift must be in place first, as createOrder() and pay() refuse without an open one.
        counter.shifts.append(shift);
        // A paid sale, an open tab at table 3 and a pickup waiting for its payment.
        const auto lineOf = [&menu](int index, int quantity) {
            // Takes the first size and no options. The index must be below the menu size tested
            // above.
            const QJsonObject item = menu[index];
            return QJsonObject{{"itemId", item.value("id")},
                               {"sizeId", item.value("sizes").toArray().first().toObject().value("id")},
                               {"optionIds", QJsonArray()},
                               {"quantity", quantity}};
        };
        // Goes through createOrder(), so the seeded orders get their ids, numbers and totals the
        // way real ones do. It hands back the id of the new order.
        const auto place = [&](const QJsonObject& body) {
            const FakeResponse answer = createOrder(counter, QStringLiteral("seed"), body);
            return QJsonDocument::fromJson(answer.body).object().value("id").toString();
        };
        const QString sale = place({{"type", "PICKUP"}, {"guestName", "Amine"}, {"lines", QJsonArray{lineOf(0, 2)}}});
        // If the sale was refused there is no such order, and the payment is skipped. Otherwise
        // the guest hands over 500 more than is due, so the sale shows some change.
        if (QJsonObject* order = findOrder(counter, sale))
            pay(counter, *order,
                {{"payments", QJsonArray{QJsonObject{{"method", "CASH"},
                                                     {"amountMinor", order->value("dueMinor")},
                                                     {"tenderedMinor", order->value("dueMinor").toInteger() + 500}}}}});
        place({{"type", "TABLE"}, {"tableLabel", "3"}, {"lines", QJsonArray{lineOf(1, 1), lineOf(3, 2)}}});
        place({{"type", "PICKUP"}, {"guestName", "Lina"}, {"lines", QJsonArray{lineOf(2, 1)}}});
    }
}

// The waiters' table orders.

FakeResponse StandinPos::placeTableOrder(const QString& restaurantId, const QString& user, const QJsonObject& body)
{
    // Adds to the table's open tab when there is one and opens a new tab otherwise, so waiters
    // needn't know which applies; "joined" tells them which it was.
    Counter& counter = counterOf(restaurantId);
    const QString table = body.value("tableLabel").toString().trimmed();
    for (QJsonObject& open : counter.orders) {
        if (open.value("type").toString() != u"TABLE" || open.value("tableLabel").toString() != table || !isOpen(open))
            continue;
        // Works on the stored order itself, so the lines read below already include the new ones.
        const FakeResponse added = addLines(counter, open, body);
        if (added.status != 200)
            return added;
        // The highest round in the order is now the one addLines() just gave out.
        qint64 round = 1;
        for (const QJsonValue& line : open.value("lines").toArray())
            round = std::max(round, line.toObject().value("round").toInteger());
        return FakeResponse::json(QJsonObject{{"orderId", open.value("id")},
                                              {"number", open.value("number")},
                                              {"round", round},
                                              {"tableLabel", table},
                                              {"joined", true}});
    }
    QJsonObject order = body;
    // Whatever type the body has, this is a table order. createOrder() then checks the label, so
    // an empty one is refused there.
    order.insert("type", "TABLE");
    const FakeResponse made = createOrder(counter, user, order);
    if (made.status != 200)
        return made;
    // createOrder() answers with the full order as JSON, so its id and number are read back from
    // that answer.
    const QJsonObject created = QJsonDocument::fromJson(made.body).object();
    return FakeResponse::json(QJsonObject{{"orderId", created.value("id")},
                                          {"number", created.value("number")},
                                          {"round", 1},
                                          {"tableLabel", table},
                                          {"joined", false}});
}

QList<QJsonObject> StandinPos::openTableOrders(const QString& restaurantId) const
{
    QList<QJsonObject> open;
    // A read that creates no counter: a restaurant without one has no open tables.
    const auto counter = m_counters.constFind(restaurantId);
    if (counter == m_counters.cend())
        return open;
    for (const QJsonObject& order : counter->orders) {
        if (order.value("type").toString() == u"TABLE" && isOpen(order))
            open.append(order);
    }
    return open;
}

FakeResponse StandinPos::markTableOrderReady(const QString& restaurantId, const QString& orderId)
{
    QJsonObject* order = findOrder(counterOf(restaurantId), orderId);
    // A pickup order's id is answered as unknown, since this way in is for table orders only.
    if (!order || order->value("type").toString() != u"TABLE")
        return FakeResponse::error(404, "ORDER_NOT_FOUND", "No table order with this id");
    const FakeResponse answer = markReady(*order);
    // Success is answered with an empty object in place of the id and status; a refusal for a
    // closed order is passed on unchanged.
    return answer.status == 200 ? FakeResponse::json(QJsonObject{}) : answer;
}

} // namespace velmora::standin
