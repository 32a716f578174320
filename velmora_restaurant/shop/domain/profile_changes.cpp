/*
 * Turns the typed change request form into the set of values that really change, and that set into
 * a request body. fromForm() trims each text, compares it with the value in force and checks the
 * lengths; toJson() then writes the members that hold a value. An empty optional means unchanged
 * throughout, whereas an optional holding an empty text is a change of its own.
 */
#include "velmora_restaurant/shop/domain/profile_changes.h"

#include <limits>

namespace velmora {

namespace {

// The typed text when it differs from the value in force (missing counts as empty).
std::optional<QString> changed(const QString& typed, const std::optional<QString>& current)
{
    // QString compares a null and an empty text as equal, so a blank field against a missing value
    // is no change.
    if (typed == current.value_or(QString()))
        return std::nullopt;
    return typed;
}

// As changed(), but an empty field keeps the value in force.
std::optional<QString> changedUnlessEmpty(const QString& typed, const std::optional<QString>& current)
{
    return typed.isEmpty() ? std::nullopt : changed(typed, current);
}

bool within(const std::optional<QString>& value, qsizetype low, qsizetype high)
{
    // An unchanged value passes, so a value in force that breaks the limits does not block the
    // change of another field. Both bounds are included.
    return !value || (value->size() >= low && value->size() <= high);
}

} // namespace

bool ProfileChanges::isEmpty() const
{
    return !displayName && !displayNameFr && !displayNameEn && !address && !phone;
}

QJsonObject ProfileChanges::toJson() const
{
    QJsonObject body;
    const auto put = [&body](const char* key, const std::optional<QString>& value) {
        if (value)
            body.insert(QLatin1String(key), *value);
    };
    put("displayName", displayName);
    put("displayNameFr", displayNameFr);
    put("displayNameEn", displayNameEn);
    put("address", address);
    put("phone", phone);
    return body;
}

std::optional<ProfileChanges> ProfileChanges::fromForm(const ProfileValues& current, const ProfileForm& typed)
{
    const QString nameFr = typed.displayNameFr.trimmed();
    const QString nameEn = typed.displayNameEn.trimmed();
    ProfileChanges changes;
    changes.displayName = changed(typed.displayName.trimmed(), current.displayName);
    changes.displayNameFr = changed(nameFr, current.displayNameFr);
    changes.displayNameEn = changed(nameEn, current.displayNameEn);
    changes.address = changedUnlessEmpty(typed.address.trimmed(), current.address);
    changes.phone = changedUnlessEmpty(typed.phone.trimmed(), current.phone);

    // An emptied Arabic name is a change of length 0 and fails nameMin. The French and English
    // names get no lower bound, because the empty text is how they are cleared.
    const bool valid = within(changes.displayName, nameMin, nameMax) &&
                       within(changes.address, addressMin, addressMax) &&
                       within(changes.phone, phoneMin, std::numeric_limits<qsizetype>::max()) &&
                       nameFr.size() <= nameMax && nameEn.size() <= nameMax && !changes.isEmpty();
    if (!valid)
        return std::nullopt;
    return changes;
}

} // namespace velmora
