#pragma once

#include "velmora_foundation/core/text/localized_text.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace velmora {

// The name of a member: a string literal, read as Latin-1 without building a QString each time (a
// poll of 100 orders reads thousands of members), or a QString that outlives the call.
class JsonKey
{
public:
    template <qsizetype N> constexpr JsonKey(const char (&name)[N]) : m_latin1(name, N - 1) {}
    JsonKey(const QString& name) : m_text(name), m_isText(true) {}

    QJsonValue in(const QJsonObject& object) const { return m_isText ? object.value(m_text) : object.value(m_latin1); }
    QString toString() const { return m_isText ? m_text.toString() : QString(m_latin1); }

private:
    QLatin1StringView m_latin1;
    QStringView m_text;
    bool m_isText{false};
};

// Reads the members of one record's JSON object by the rules every record of the platform shares:
// - a required member must hold a value of its JSON type; a present member of another type than the
//   record allows is a fault. Both throw JsonReadError naming the record and the member;
// - null counts as absent (the platform may write every member of a record);
// - integers come from any JSON number, truncated toward zero and held inside the target's range;
// - times are ISO-8601 texts, kept as UTC instants; a text that does not parse reads as none.
// Some answers write numbers as texts and members of any type: their records read through the
// loose readers below, which never fail.
class JsonRecordReader
{
public:
    // `record` names the record in error messages ("order", "order line", ...).
    JsonRecordReader(QJsonObject object, QString record);

    const QJsonObject& object() const { return m_object; }
    QJsonValue value(JsonKey key) const { return key.in(m_object); }
    bool has(JsonKey key) const { return !isAbsent(key.in(m_object)); }

    QString requiredText(JsonKey key) const;
    std::optional<QString> optionalText(JsonKey key) const;
    QString text(JsonKey key, const QString& fallback) const;
    // A number or a text, as text: a number in its shortest decimal form (1042, 12.5), a text as
    // sent. Absent gives the empty text.
    QString textForm(JsonKey key) const;
    // A member that only has to be a text when present; its value is not kept.
    void checkText(JsonKey key) const;

    qint64 requiredInteger(JsonKey key) const;
    qint64 integer(JsonKey key, qint64 fallback = 0) const;
    std::optional<qint64> optionalInteger(JsonKey key) const;
    // As integer(), held inside the range of int (counts, minutes, quantities).
    int count(JsonKey key, int fallback = 0) const;
    std::optional<int> optionalCount(JsonKey key) const;
    // As integer(), but a number beyond +-9e18 is a fault instead of being held in range: an amount
    // that large is never real, and a held-in figure would be shown as if it were.
    qint64 boundedInteger(JsonKey key, qint64 fallback = 0) const;
    std::optional<double> optionalReal(JsonKey key) const;
    // A member that only has to be a number when present; its value is not kept.
    void checkNumber(JsonKey key) const;

    bool boolean(JsonKey key, bool fallback = false) const;
    // True only for JSON true; anything else ("true", 1, absent) is false, never a fault.
    bool isTrue(JsonKey key) const { return isTrueValue(key.in(m_object)); }

    // A text (the Arabic text) or an object of texts by language; absent gives the empty value.
    LocalizedText localizedText(JsonKey key) const;

    // A time by the general rule: a text that parses; anything else (absent, another type, a text
    // that does not parse) is none.
    std::optional<QDateTime> time(JsonKey key) const;
    // As time(), but a present value that is not a text is a fault.
    std::optional<QDateTime> checkedTime(JsonKey key) const;
    // As checkedTime(), but a time must be there: absent, or a text that does not parse, is a fault.
    QDateTime requiredTime(JsonKey key) const;

    // A list; absent gives the empty list.
    QJsonArray list(JsonKey key) const;
    // A list whose every element is an object; absent gives the empty list.
    QList<QJsonObject> objects(JsonKey key) const;
    // A list, each element in its loose text form (looseTextOf) but a null element as "null": it is
    // an element the list holds, where a null member is one left out. Absent gives the empty list.
    QStringList textList(JsonKey key) const;
    // An object member, or none when it is absent or of any other type (never a fault).
    std::optional<QJsonObject> objectOrNone(JsonKey key) const;
    // An object member; absent gives the empty object, another type is a fault.
    QJsonObject object(JsonKey key) const;
    QJsonObject requiredObject(JsonKey key) const;

    // Loose readers, never a fault.
    // Any value as text: see looseTextOf().
    QString looseText(JsonKey key) const { return looseTextOf(key.in(m_object)); }
    // A whole number: see looseIntegerOf().
    qint64 looseInteger(JsonKey key, qint64 fallback = 0) const { return looseIntegerOf(key.in(m_object), fallback); }
    // As looseInteger(), held inside the range of int (days, months).
    int looseCount(JsonKey key, int fallback = 0) const;
    // A text parsed as a time (one without a zone is local time), in local time; none for anything
    // else (absent, another type, the empty text, a text that does not parse).
    std::optional<QDateTime> localTime(JsonKey key) const;
    // Names by language: see languageMapOf().
    LocalizedText languageMap(JsonKey key) const { return languageMapOf(key.in(m_object)); }

    [[noreturn]] void fail(JsonKey key, const char* expected) const;

    // Helpers on single values, for lists and nested members.
    static bool isAbsent(const QJsonValue& value) { return value.isUndefined() || value.isNull(); }
    // A number's value truncated toward zero, held inside the range of qint64; integers beyond 2^53
    // that the JSON parser kept exactly keep every digit.
    static qint64 truncated(const QJsonValue& number);
    // As truncated(), held inside the range of int: a count, a day or a quantity kept in an int.
    static int countOf(const QJsonValue& number);
    // A number in its shortest decimal form, or a text as it is; none for other types.
    static std::optional<QString> textOf(const QJsonValue& value);
    // An ISO-8601 date-time text as a UTC instant; none when it is not a text or does not parse.
    static std::optional<QDateTime> parseTime(const QJsonValue& value);
    static bool isTrueValue(const QJsonValue& value) { return value.isBool() && value.toBool(); }
    // A text as it is, a number in its shortest decimal form, a boolean as "true"/"false", absent or
    // null as the empty text, an object or a list as compact JSON.
    static QString looseTextOf(const QJsonValue& value);
    // A number truncated toward zero and held inside the range of qint64; a text holding a decimal
    // whole number (spaces around it allowed: " 12 " is 12) parsed; `fallback` for anything else
    // (absent, null, another type, "12.5", "abc").
    static qint64 looseIntegerOf(const QJsonValue& value, qint64 fallback = 0);
    // An object's entries whose value is not null, values in their loose text form; any other value
    // gives the empty map.
    static LocalizedText languageMapOf(const QJsonValue& value);

private:
    QJsonObject m_object;
    QString m_record;
};

} // namespace velmora
