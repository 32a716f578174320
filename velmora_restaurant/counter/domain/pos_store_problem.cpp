/*
 * Maps a storage problem to the key under which its text is looked up, as posStoreProblemText
 * does.
 */
#include "velmora_restaurant/counter/domain/pos_store_problem.h"

namespace velmora {

QString textKey(PosStoreProblem problem)
{
    switch (problem) {
    case PosStoreProblem::noSpace:
        return QStringLiteral("store_no_space");
    case PosStoreProblem::notWritable:
        return QStringLiteral("store_not_writable");
    case PosStoreProblem::locked:
        return QStringLiteral("store_locked");
    case PosStoreProblem::blocked:
        return QStringLiteral("store_blocked");
    case PosStoreProblem::other:
        break;
    }
    // Reached for other and for a value outside the enumerators, so the key is never empty.
    return QStringLiteral("store_other");
}

} // namespace velmora
