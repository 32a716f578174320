/*
 * Turns staff errors and form findings into text for the user. A refused request arrives as one
 * StaffError and gives one sentence, while the form check can find two faults at once and gives a
 * line for each.
 */
#include "velmora_restaurant/team/l10n/staff_texts.h"

#include "velmora_foundation/core/text/common_words.h"

#include <QStringList>

namespace velmora {

QString staffErrorText(QStringView languageCode, StaffError error)
{
    // Each enumerator is listed and there is no default, so a compiler that checks switches over
    // enums can point out a new error without a text.
    switch (error) {
    case StaffError::already:
        return StaffTexts::errorAlready.pick(languageCode);
    case StaffError::phone:
        return StaffTexts::errorPhone.pick(languageCode);
    case StaffError::pin:
        return StaffTexts::errorWeakPin.pick(languageCode);
    case StaffError::pinFormat:
        return StaffTexts::errorPinFormat.pick(languageCode);
    case StaffError::role:
        return StaffTexts::errorRole.pick(languageCode);
    case StaffError::pinWrong:
        return StaffTexts::errorPinWrong.pick(languageCode);
    case StaffError::pinLocked:
        return StaffTexts::errorPinLocked.pick(languageCode);
    // Network and plan failures use the words shared with other screens; forbidden has a staff
    // text of its own, which names the roles that may enter.
    case StaffError::network:
        return words::errorNetwork.pick(languageCode);
    case StaffError::forbidden:
        return StaffTexts::errorForbidden.pick(languageCode);
    case StaffError::planLocked:
        return words::errorPlanLocked.pick(languageCode);
    case StaffError::none:
    case StaffError::generic:
        break;
    }
    return StaffTexts::errorGeneric.pick(languageCode);
}

QString staffFormCheckText(QStringView languageCode, const StaffFormCheck& check)
{
    // Joining puts a break between lines only: a short name alone gives one line without a
    // trailing break, and no fault gives the empty text.
    QStringList lines;
    if (check.nameTooShort)
        lines.append(StaffTexts::invalidName.pick(languageCode));
    if (check.phoneTooShort)
        lines.append(StaffTexts::invalidPhone.pick(languageCode));
    return lines.join(u'\n');
}

} // namespace velmora
