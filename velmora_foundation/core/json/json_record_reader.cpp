/*
 * Turns the members of one JSON object into typed C++ values. A strict reader fetches the member
 * once, lets absent or null take its default, checks the JSON type and only then converts, because
 * Qt's own conversions answer a wrong type with a silent default. The converting itself sits in
 * the static helpers further down, which the loose readers call without the throwing check. Times
 * try a fixed-layout reader first and Qt's ISO parser second. No reader changes the object, so
 * members can be read in any order and more than once.
 */
#include "velmora_foundation/core/json/json_record_reader.h"

#include "velmora_foundation/core/json/json_read_error.h"

#include <QJsonDocument>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <limits>

namespace velmora {

JsonRecordReader::JsonRecordReader(QJsonObject object, QString record)
    : m_object{std::move(object)}, m_record{std::move(record)}
{
}

// Does not return, so the readers convert the value right after their check without an else
// branch. `expected` ends the sentence: record "order", key "total" and "a number" give: order
// member "total" is missing or not a number.
void JsonRecordReader::fail(JsonKey key, const char* expected) const
{
    // The three-argument arg() fills its places in one pass, so a "%3" inside a record or member
    // name stays as it is.
    throw JsonReadError(QStringLiteral("%1 member \"%2\" is missing or not %3")
                            .arg(m_record, key.toString(), QLatin1String(expected))
                            .toStdString());
}

QString JsonRecordReader::requiredText(JsonKey key) const
{
    const QJsonValue value = key.in(m_object);
    // Undefined and null are not strings either, so this one test covers missing, null and wrong
    // type. An empty text passes.
    if (!value.isString())
        fail(key, "a text");
    return value.toString();
}

std::optional<QString> JsonRecordReader::optionalText(JsonKey key) const
{
    const QJsonValue value = key.in(m_object);
    // Absence has to be tested before the type: null is not a string and would otherwise throw.
    if (isAbsent(value))
        return std::nullopt;
    if (!value.isString())
        fail(key, "a text");
    return value.toString();
}

QString JsonRecordReader::text(JsonKey key, const QString& fallback) const
{
    // A present empty text is returned as it is; the fallback stands in only for absent or null.
    return optionalText(key).value_or(fallback);
}

QString JsonRecordReader::textForm(JsonKey key) const
{
    const QJsonValue value = key.in(m_object);
    if (isAbsent(value))
        return {};
    const std::optional<QString> text = textOf(value);
    // Booleans, lists and objects end here, where looseTextOf() would turn them into text.
    if (!text)
        fail(key, "a number or a text");
    return *text;
}

void JsonRecordReader::checkText(JsonKey key) const
{
    // Called only for the exception it throws on a value of another type.
    optionalText(key);
}

qint64 JsonRecordReader::requiredInteger(JsonKey key) const
{
    const QJsonValue value = key.in(m_object);
    if (!value.isDouble())
        fail(key, "a number");
    return truncated(value);
}

qint64 JsonRecordReader::integer(JsonKey key, qint64 fallback) const
{
    return optionalInteger(key).value_or(fallback);
}

// Lets a caller tell a sent 0 from an absent member, which integer() with its default fallback
// cannot.
std::optional<qint64> JsonRecordReader::optionalInteger(JsonKey key) const
{
    const QJsonValue value = key.in(m_object);
    if (isAbsent(value))
        return std::nullopt;
    if (!value.isDouble())
        fail(key, "a number");
    return truncated(value);
}

int JsonRecordReader::count(JsonKey key, int fallback) const
{
    return optionalCount(key).value_or(fallback);
}

std::optional<int> JsonRecordReader::optionalCount(JsonKey key) const
{
    const QJsonValue value = key.in(m_object);
    if (isAbsent(value))
        return std::nullopt;
    if (!value.isDouble())
        fail(key, "a number");
    // A number too large for int, such as 3000000000, comes back as 2147483647 instead of failing.
    return countOf(value);
}

qint64 JsonRecordReader::boundedInteger(JsonKey key, qint64 fallback) const
{
    const QJsonValue value = key.in(m_object);
    if (isAbsent(value))
        return fallback;
    if (!value.isDouble())
        fail(key, "a number");
    // The range is tested before truncated() is called, since that would hold a huge number in
    // range silently. The limit lies below 2^63 (about 9.22e18), so a number that passes is never
    // clamped afterwards; 9.0e18 itself passes.
    const double whole = std::trunc(value.toDouble());
    constexpr double limit = 9.0e18;
    if (!std::isfinite(whole) || whole > limit || whole < -limit)
        fail(key, "a number in range");
    return truncated(value);
}

std::optional<double> JsonRecordReader::optionalReal(JsonKey key) const
{
    const QJsonValue value = key.in(m_object);
    if (isAbsent(value))
        return std::nullopt;
    if (!value.isDouble())
        fail(key, "a number");
    return value.toDouble();
}

void JsonRecordReader::checkNumber(JsonKey key) const
{
    optionalReal(key);
}

bool JsonRecordReader::boolean(JsonKey key, bool fallback) const
{
    const QJsonValue value = key.in(m_object);
    if (isAbsent(value))
        return fallback;
    // Nothing is converted: 1 or "true" throws here, where isTrue() answers false.
    if (!value.isBool())
        fail(key, "a boolean");
    return value.toBool();
}

LocalizedText JsonRecordReader::localizedText(JsonKey key) const
{
    const QJsonValue value = key.in(m_object);
    if (!isAbsent(value) && !value.isString() && !value.isObject())
        fail(key, "a text or an object");
    return LocalizedText::parse(value);
}

std::optional<QDateTime> JsonRecordReader::time(JsonKey key) const
{
    return parseTime(key.in(m_object));
}

std::optional<QDateTime> JsonRecordReader::checkedTime(JsonKey key) const
{
    const QJsonValue value = key.in(m_object);
    if (!isAbsent(value) && !value.isString())
        fail(key, "a text");
    // Only the type has been checked, not the content: the text "soon" gives none, not a fault.
    return parseTime(value);
}

QDateTime JsonRecordReader::requiredTime(JsonKey key) const
{
    const std::optional<QDateTime> time = checkedTime(key);
    // Absent, null and a text that is no time all become the same fault here; a value of another
    // type has already thrown in checkedTime().
    if (!time)
        fail(key, "a date-time");
    return *time;
}

QJsonArray JsonRecordReader::list(JsonKey key) const
{
    const QJsonValue value = key.in(m_object);
    if (isAbsent(value))
        return {};
    if (!value.isArray())
        fail(key, "a list");
    return value.toArray();
}

QList<QJsonObject> JsonRecordReader::objects(JsonKey key) const
{
    const QJsonArray array = list(key);
    QList<QJsonObject> result;
    result.reserve(array.size());
    for (const QJsonValue& element : array) {
        // One wrong element, null included, fails the entire list, so a returned list has an
        // object for each element, in the same order.
        if (!element.isObject())
            fail(key, "a list of objects");
        result.append(element.toObject());
    }
    return result;
}

QStringList JsonRecordReader::textList(JsonKey key) const
{
    const QJsonArray array = list(key);
    QStringList result;
    result.reserve(array.size());
    // A null element keeps its place, so indexes match the JSON list: [1, null, "a"] gives "1",
    // "null", "a".
    for (const QJsonValue& element : array)
        result.append(element.isNull() ? QStringLiteral("null") : looseTextOf(element));
    return result;
}

std::optional<QJsonObject> JsonRecordReader::objectOrNone(JsonKey key) const
{
    const QJsonValue value = key.in(m_object);
    if (!value.isObject())
        return std::nullopt;
    return value.toObject();
}

QJsonObject JsonRecordReader::object(JsonKey key) const
{
    const QJsonValue value = key.in(m_object);
    if (isAbsent(value))
        return {};
    if (!value.isObject())
        fail(key, "an object");
    return value.toObject();
}

QJsonObject JsonRecordReader::requiredObject(JsonKey key) const
{
    const QJsonValue value = key.in(m_object);
    if (!value.isObject())
        fail(key, "an object");
    return value.toObject();
}

int JsonRecordReader::looseCount(JsonKey key, int fallback) const
{
    // The clamp works in qint64 and comes before the cast, which would otherwise keep just the low
    // 32 bits: 4294967297 would turn into 1 instead of 2147483647.
    return static_cast<int>(std::clamp<qint64>(looseInteger(key, fallback), std::numeric_limits<int>::min(),
                                               std::numeric_limits<int>::max()));
}

std::optional<QDateTime> JsonRecordReader::localTime(JsonKey key) const
{
    const std::optional<QDateTime> time = parseTime(key.in(m_object));
    if (!time)
        return std::nullopt;
    return time->toLocalTime();
}

QString JsonRecordReader::looseTextOf(const QJsonValue& value)
{
    if (isAbsent(value))
        return {};
    if (value.isBool())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    if (const std::optional<QString> text = textOf(value))
        return *text;
    // Only an object or a list can be left by now, as the earlier returns took absent, null,
    // booleans, texts and numbers. The choice between the two relies on that order.
    const QJsonDocument document = value.isObject() ? QJsonDocument(value.toObject()) : QJsonDocument(value.toArray());
    return QString::fromUtf8(document.toJson(QJsonDocument::Compact));
}

qint64 JsonRecordReader::looseIntegerOf(const QJsonValue& value, qint64 fallback)
{
    if (value.isDouble())
        return truncated(value);
    if (!value.isString())
        return fallback;
    bool ok = false;
    // A text outside the range of qint64 fails to parse and gives the fallback, unlike a JSON
    // number, which is clamped. "1e3" and "0x10" fail as well.
    const qint64 parsed = value.toString().trimmed().toLongLong(&ok, 10);
    return ok ? parsed : fallback;
}

LocalizedText JsonRecordReader::languageMapOf(const QJsonValue& value)
{
    if (!value.isObject())
        return {};
    QMap<QString, QString> values;
    const QJsonObject object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it) {
        // A null leaves its language without an entry, while an empty text is kept as one: {"ar":
        // null, "fr": "", "en": 5} gives "fr" as empty and "en" as "5".
        if (!it.value().isNull())
            values.insert(it.key(), looseTextOf(it.value()));
    }
    return LocalizedText(std::move(values));
}

qint64 JsonRecordReader::truncated(const QJsonValue& number)
{
    const double whole = std::trunc(number.toDouble());
    // A value built in memory may hold what no JSON text can, not a number: it reads as 0, as a
    // value of another type does.
    if (std::isnan(whole))
        return 0;
    // 2^63 is one past the largest qint64, hence >=, while -2^63 is the smallest qint64 itself,
    // hence <. Both tests must precede the cast below, because casting a double outside the range
    // is undefined.
    constexpr double limit = 9223372036854775808.0; // 2^63
    if (whole >= limit)
        return std::numeric_limits<qint64>::max();
    if (whole < -limit)
        return std::numeric_limits<qint64>::min();
    // Integers are kept exactly by the parser; a double's whole part is the fallback.
    return number.toInteger(static_cast<qint64>(whole));
}

int JsonRecordReader::countOf(const QJsonValue& number)
{
    // Clamped twice: 1e30 first becomes the largest qint64, then 2147483647.
    return static_cast<int>(
        std::clamp<qint64>(truncated(number), std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::optional<QString> JsonRecordReader::textOf(const QJsonValue& value)
{
    if (value.isString())
        return value.toString();
    if (!value.isDouble())
        return std::nullopt;
    const double real = value.toDouble();
    // Whole numbers as integers; integers beyond 2^53 that the parser kept exactly keep every digit.
    if (real == std::trunc(real) && std::abs(real) < 9223372036854775808.0)
        return QString::number(value.toInteger(static_cast<qint64>(real)));
    // The C locale writes a point whatever the system's language, and the shortest precision gives
    // the fewest digits that read back as the same double.
    return QLocale::c().toString(real, 'g', QLocale::FloatingPointShortest);
}

namespace {

// The value of `length` ASCII digits at `at`, or -1.
int digitsAt(QStringView text, qsizetype at, int length)
{
    // Checks no bounds: the caller must make sure that at + length lies inside the text.
    int value = 0;
    for (int i = 0; i < length; ++i) {
        const char16_t c = text[at + i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

// The platform's own form of a time, "2026-12-14T12:30:00Z", with one to three decimals of a
// second or an offset "+01:00" in place of "Z", read without Qt's general ISO-8601 parser: a poll
// reads several hundred times and that parser was a good part of its cost. None for any other
// form, which then goes to the general parser.
std::optional<QDateTime> platformTime(QStringView text)
{
    const qsizetype n = text.size();
    // The shortest accepted form has 20 characters, so testing the length first makes the fixed
    // indexes up to 19 valid.
    if (n < 20 || text[4] != u'-' || text[7] != u'-' || text[10] != u'T' || text[13] != u':' || text[16] != u':')
        return std::nullopt;
    const int year = digitsAt(text, 0, 4);
    const int month = digitsAt(text, 5, 2);
    const int day = digitsAt(text, 8, 2);
    const int hour = digitsAt(text, 11, 2);
    const int minute = digitsAt(text, 14, 2);
    const int second = digitsAt(text, 17, 2);
    if (year < 0 || month < 0 || day < 0 || hour < 0 || minute < 0 || second < 0)
        return std::nullopt;
    qsizetype at = 19;
    int ms = 0;
    if (text[at] == u'.') {
        int decimals = 0;
        // Reads as many as four decimals so that a fourth is noticed and the text refused, not cut
        // to three.
        for (++at; at < n && decimals < 4 && text[at] >= u'0' && text[at] <= u'9'; ++at, ++decimals)
            ms = ms * 10 + (text[at].unicode() - u'0');
        if (decimals == 0 || decimals > 3)
            return std::nullopt;
        // Scales to milliseconds: ".5" goes from 5 to 500, ".25" from 25 to 250.
        for (; decimals < 3; ++decimals)
            ms *= 10;
    }
    int offsetSeconds = 0;
    // The length is compared before text[at] is read, since decimals running to the end leave `at`
    // equal to n. Such a text has no zone and gives none.
    if (at + 1 == n && text[at] == u'Z') {
        // UTC
    } else if (at + 6 == n && (text[at] == u'+' || text[at] == u'-') && text[at + 3] == u':') {
        const int offsetHours = digitsAt(text, at + 1, 2);
        const int offsetMinutes = digitsAt(text, at + 4, 2);
        if (offsetHours < 0 || offsetMinutes < 0 || offsetHours > 14 || offsetMinutes > 59)
            return std::nullopt;
        // The sign covers the minutes too: "-05:30" gives -19800.
        offsetSeconds = (offsetHours * 3600 + offsetMinutes * 60) * (text[at] == u'-' ? -1 : 1);
    } else {
        return std::nullopt;
    }
    const QDate date(year, month, day);
    const QTime time(hour, minute, second, ms);
    // Digits alone do not make a date: month 13, February 30, hour 24 or second 60 is turned down
    // here.
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    // An offset tells how far the local clock is ahead of UTC, so it is subtracted: 12:30 at
    // +01:00 is 11:30 UTC.
    return QDateTime(date, time, Qt::UTC).addSecs(-offsetSeconds);
}

} // namespace

std::optional<QDateTime> JsonRecordReader::parseTime(const QJsonValue& value)
{
    if (!value.isString())
        return std::nullopt;
    const QString text = value.toString();
    if (std::optional<QDateTime> quick = platformTime(text))
        return quick;
    // Takes the layouts the quick reader leaves, such as a text without a zone, which Qt reads as
    // local time; toUTC() then gives the same kind of result as the quick path.
    const QDateTime time = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!time.isValid())
        return std::nullopt;
    return time.toUTC();
}

} // namespace velmora
