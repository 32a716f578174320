#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

namespace velmora {

// One supplier of the restaurant.
struct Supplier
{
    QString id;
    QString name;
    std::optional<QString> phone;
    std::optional<QString> note;
    // False only when the server sends exactly false.
    bool active{true};

    static Supplier fromJson(const QJsonObject& json);

    bool operator==(const Supplier&) const = default;
};

} // namespace velmora
