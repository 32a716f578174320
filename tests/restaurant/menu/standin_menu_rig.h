#pragma once

#include "tests/support/standin_rig.h"
#include "velmora_restaurant/menu/data/menu_api.h"

#include <QString>
#include <QtTest>

namespace velmora::test {

inline const QString kStandinRestaurant = QStringLiteral("org_dar_el_bahdja");

// The stand-in with the menu API of its client.
struct StandinMenuRig : StandinRig
{
    MenuApi api{client};
};

} // namespace velmora::test
