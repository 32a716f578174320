#pragma once

#include <QMetaType>

namespace velmora {

// The state of one verification.
enum class VerifyState {
    pending,
    verified,
    consumed,
    expired,
    locked,
};

} // namespace velmora

Q_DECLARE_METATYPE(velmora::VerifyState)
