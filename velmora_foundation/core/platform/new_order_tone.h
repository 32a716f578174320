#pragma once

#include <QList>
#include <QString>
#include <QStringView>

namespace velmora {

// The new-order tones the user can choose from, in the order the settings offer them. A tone is
// stored by its name ("classic", "bell", ...).
enum class NewOrderTone { classic, bell, chime, marimba, pulse, horn };

// Every tone, in the order offered.
QList<NewOrderTone> allNewOrderTones();

QString toName(NewOrderTone tone);

// The tone of that name; `classic` for an empty or unknown name.
NewOrderTone newOrderToneFromName(QStringView name);

} // namespace velmora
