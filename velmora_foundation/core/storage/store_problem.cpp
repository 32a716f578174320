/*
 * Gives each storage problem the key of its user text; the final return serves both the unspecific
 * case and a value outside the enum, so the key is never empty.
 */
#include "velmora_foundation/core/storage/store_problem.h"

namespace velmora {

QString textKey(StoreProblem problem)
{
    switch (problem) {
    case StoreProblem::noSpace:
        return QStringLiteral("store_no_space");
    case StoreProblem::notWritable:
        return QStringLiteral("store_not_writable");
    case StoreProblem::locked:
        return QStringLiteral("store_locked");
    case StoreProblem::blocked:
        return QStringLiteral("store_blocked");
    case StoreProblem::other:
        break;
    }
    return QStringLiteral("store_other");
}

} // namespace velmora
