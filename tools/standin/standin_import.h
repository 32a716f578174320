#pragma once

#include "tests/support/fake_platform.h"
#include "tools/standin/standin_materials.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

namespace velmora::standin {

// The materials import below /organizations/{id}/stock/import: the preview judges each sent row
// against the restaurant's materials (matched by name, whatever the case) and says whether it
// would create a material, update one, change nothing, or cannot be taken and why; the commit
// does the same and keeps what can be taken, new materials with their opening quantity logged,
// prices turned into unit costs by the purchase factor. Only owners and managers import.
class StandinImport
{
public:
    void install(test::FakePlatform& platform, StandinMaterials& materials);

private:
    // The verdict on every row, and with `apply` the rows taken.
    QJsonObject judge(const QString& restaurantId, const QString& defaultKind, const QJsonArray& rows, bool apply);
    test::FakeResponse answer(const test::RecordedRequest& r, bool apply);

    StandinMaterials* m_materials{nullptr};
};

} // namespace velmora::standin
