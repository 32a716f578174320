#include "velmora_foundation/ui/theme/vm_text_spec.h"

#include <QString>

#include <array>

namespace velmora {

namespace {

constexpr std::size_t kRoleCount = static_cast<std::size_t>(VmTextRole::labelSmall) + 1;

// Arabic keeps fewer, larger steps than Latin: its glyphs need the height at small sizes.
const std::array<VmTextSpec, kRoleCount>& arabicScale()
{
    static const std::array<VmTextSpec, kRoleCount> scale{{
        {26, 1.5385, 700, {}}, // display large
        {26, 1.5385, 700, {}}, // display medium
        {26, 1.5385, 700, {}}, // headline large
        {20, 1.6, 700, {}},    // headline medium
        {20, 1.6, 700, {}},    // headline small
        {20, 1.6, 700, {}},    // title large
        {20, 1.6, 700, {}},    // title medium
        {13, 1.6923, 500, {}}, // title small
        {16, 1.75, 400, {}},   // body large
        {16, 1.75, 400, {}},   // body medium
        {13, 1.6923, 500, {}}, // body small
        {15, 1.3333, 600, {}}, // label large
        {13, 1.6923, 500, {}}, // label medium
        {13, 1.6923, 500, {}}, // label small
    }};
    return scale;
}

const std::array<VmTextSpec, kRoleCount>& latinScale()
{
    static const std::array<VmTextSpec, kRoleCount> scale{{
        {48, 1.0833, 800, -0.5}, // display large
        {36, 1.1667, 700, {}},   // display medium
        {28, 1.2857, 700, {}},   // headline large
        {22, 1.3636, 600, {}},   // headline medium
        {18, 1.4444, 600, {}},   // headline small
        {22, 1.3636, 600, {}},   // title large
        {18, 1.4444, 600, {}},   // title medium
        {14, 1.5714, 400, {}},   // title small
        {16, 1.5, 400, {}},      // body large
        {14, 1.5714, 400, {}},   // body medium
        {12, 1.5, 500, {}},      // body small
        {15, 1.3333, 600, {}},   // label large
        {12, 1.5, 500, {}},      // label medium
        {12, 1.3333, 600, 0.96}, // label small
    }};
    return scale;
}

} // namespace

VmTextSpec VmTextSpec::of(VmScript script, VmTextRole role)
{
    const auto& scale = script == VmScript::arabic ? arabicScale() : latinScale();
    return scale[static_cast<std::size_t>(role)];
}

VmScript scriptOf(const QString& languageCode)
{
    return languageCode == u"ar" ? VmScript::arabic : VmScript::latin;
}

} // namespace velmora
