#pragma once

#include "velmora_restaurant/domain/localized_text.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

namespace velmora {

// Reads the members of one record's JSON object by the rules every record of the platform shares:
// - a required member must hold a value of its JSON type; a present member of another type than the
//   record allows is a fault. Both throw JsonReadError naming the record and the member;
// - null counts as absent (the platform may write every member of a record);
// - integers come from any JSON number, truncated toward zero and held inside the target's range;
// - times are ISO-8601 texts, kept as UTC instants; a text that does not parse reads as none.
class JsonRecordReader
{
public:
    // `record` names the record in error messages ("order", "order line", ...).
    JsonRecordReader(QJsonObject object, QString record);

    const QJsonObject& object() const { return m_object; }
    QJsonValue value(const QString& key) const { return m_object.value(key); }
    bool has(const QString& key) const { return !isAbsent(m_object.value(key)); }

    QString requiredText(const QString& key) const;
    std::optional<QString> optionalText(const QString& key) const;
    QString text(const QString& key, const QString& fallback) const;
    // A number or a text, as text: a number in its shortest decimal form (1042, 12.5), a text as
    // sent. Absent gives the empty text.
    QString textForm(const QString& key) const;
    // A member that only has to be a text when present; its value is not kept.
    void checkText(const QString& key) const;

    qint64 requiredInteger(const QString& key) const;
    qint64 integer(const QString& key, qint64 fallback = 0) const;
    std::optional<qint64> optionalInteger(const QString& key) const;
    // As integer(), held inside the range of int (counts, minutes, quantities).
    int count(const QString& key, int fallback = 0) const;
    std::optional<int> optionalCount(const QString& key) const;
    std::optional<double> optionalReal(const QString& key) const;
    // A member that only has to be a number when present; its value is not kept.
    void checkNumber(const QString& key) const;

    bool boolean(const QString& key, bool fallback = false) const;

    // A text (the Arabic text) or an object of texts by language; absent gives the empty value.
    LocalizedText localizedText(const QString& key) const;

    // A time by the general rule: a text that parses; anything else (absent, another type, a text
    // that does not parse) is none.
    std::optional<QDateTime> time(const QString& key) const;
    // As time(), but a present value that is not a text is a fault.
    std::optional<QDateTime> checkedTime(const QString& key) const;

    // A list; absent gives the empty list.
    QJsonArray list(const QString& key) const;
    // A list whose every element is an object; absent gives the empty list.
    QList<QJsonObject> objects(const QString& key) const;
    // An object member, or none when it is absent or of any other type (never a fault).
    std::optional<QJsonObject> objectOrNone(const QString& key) const;

    [[noreturn]] void fail(const QString& key, const char* expected) const;

    // Helpers on single values, for lists and nested members.
    static bool isAbsent(const QJsonValue& value) { return value.isUndefined() || value.isNull(); }
    // A number's value truncated toward zero, held inside the range of qint64; integers beyond 2^53
    // that the JSON parser kept exactly keep every digit.
    static qint64 truncated(const QJsonValue& number);
    // A number in its shortest decimal form, or a text as it is; none for other types.
    static std::optional<QString> textOf(const QJsonValue& value);
    // An ISO-8601 date-time text as a UTC instant; none when it is not a text or does not parse.
    static std::optional<QDateTime> parseTime(const QJsonValue& value);

private:
    QJsonObject m_object;
    QString m_record;
};

} // namespace velmora
