#pragma once

#include "tests/support/async_test.h"
#include "tests/support/standin_rig.h"
#include "velmora_restaurant/menu/data/menu_api.h"

#include <QString>
#include <QtTest>

#include <exception>
#include <type_traits>

namespace velmora::test {

inline const QString kStandinRestaurant = QStringLiteral("org_dar_el_bahdja");

// The stand-in with the menu API of its client; run() awaits a call and hands back its answer
// or rethrows its failure.
struct StandinMenuRig : StandinRig
{
    MenuApi api{client};

    template <class T> T run(QCoro::Task<T> task)
    {
        auto outcome = start(std::move(task));
        [&] { VM_AWAIT(outcome); }();
        if (outcome->error)
            std::rethrow_exception(outcome->error);
        if constexpr (!std::is_void_v<T>)
            return *outcome->value;
    }
};

} // namespace velmora::test
