#pragma once

#include "velmora_restaurant/shop/domain/profile_values.h"

#include <QJsonObject>
#include <QString>

#include <optional>

namespace velmora {

// What the user typed in the change request form, one text per value.
struct ProfileForm
{
    QString displayName;
    QString displayNameFr;
    QString displayNameEn;
    QString address;
    QString phone;
};

// The values a change request asks for: only those that change; the others are not sent.
struct ProfileChanges
{
    // Lengths the platform takes, in UTF-16 code units (one per letter of Arabic, French and
    // English text; two for a character outside the basic plane).
    static constexpr int nameMin = 2;
    static constexpr int nameMax = 80;
    static constexpr int addressMin = 5;
    static constexpr int addressMax = 200;
    static constexpr int phoneMin = 6;

    std::optional<QString> displayName;
    std::optional<QString> displayNameFr;
    std::optional<QString> displayNameEn;
    std::optional<QString> address;
    std::optional<QString> phone;

    bool isEmpty() const;
    // The request body: each value given as a text member, the others left out (never null).
    QJsonObject toJson() const;

    // The changes of a typed form against the values in force, each text trimmed first; none when
    // the form is refused. A name differs from a missing one unless it is empty too; an emptied
    // French or English name is a change to the empty text, while an emptied address or phone is
    // no change. Refused: nothing changes; a changed Arabic name outside 2..80 or address outside
    // 5..200; a changed phone under 6; a French or English name over 80, changed or not.
    static std::optional<ProfileChanges> fromForm(const ProfileValues& current, const ProfileForm& typed);
};

} // namespace velmora
