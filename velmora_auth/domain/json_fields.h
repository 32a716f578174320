#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

namespace velmora {

// Readers of the members of a server answer. A required member that is missing, or any member of
// another JSON type, throws ApiFormatError: the server answered, but not as agreed.

// A text member that must be there.
QString requiredText(const QJsonObject& object, const QString& key);
// A text member; absent or null gives none.
std::optional<QString> optionalText(const QJsonObject& object, const QString& key);
// An object member that must be there.
QJsonObject requiredObject(const QJsonObject& object, const QString& key);
// A number member as whole units, the fraction dropped; absent or null gives `fallback`.
int wholeNumber(const QJsonObject& object, const QString& key, int fallback);
// True only when the member is the JSON literal true.
bool isJsonTrue(const QJsonObject& object, const QString& key);

} // namespace velmora
