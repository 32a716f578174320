#pragma once

#include <QString>

#include <optional>

namespace velmora {

// The member form's own check before anything is sent: a name of at least 2 characters and, for a
// new member, a phone of at least 6, both counted after trimming blanks at both ends. The PIN, the
// phone's form and the right to give a role are the platform's to judge.
struct StaffFormCheck
{
    bool nameTooShort{false};
    bool phoneTooShort{false};

    bool passes() const { return !nameTooShort && !phoneTooShort; }

    // `phone` is none when editing: an existing member's phone is not changed.
    static StaffFormCheck of(const QString& name, const std::optional<QString>& phone);
};

} // namespace velmora
