#pragma once

#include <QList>
#include <QString>

#include <utility>

namespace velmora {

// The members of a query, in the order they are sent.
using FormQuery = QList<std::pair<QString, QString>>;

// HTML-form encoding of one key or value: UTF-8, percent-encoded except the unreserved
// characters, a space as "+" (so a "+" of the text itself travels as "%2B").
QString formComponent(const QString& text);

// `path`, then "?" and the members as "key=value" joined by "&", each key and value form-encoded;
// `path` alone when there are no members.
QString withFormQuery(const QString& path, const FormQuery& members);

} // namespace velmora
