#pragma once

#include <QString>

#include <optional>

namespace velmora {

// The two type scales: Arabic script ("ar") and Latin script (French and English).
enum class VmScript { arabic, latin };

// The roles of the type scale, from the largest display text down to the smallest label.
enum class VmTextRole {
    displayLarge,
    displayMedium,
    headlineLarge,
    headlineMedium,
    headlineSmall,
    titleLarge,
    titleMedium,
    titleSmall,
    bodyLarge,
    bodyMedium,
    bodySmall,
    labelLarge,
    labelMedium,
    labelSmall,
};

// One text style token.
struct VmTextSpec
{
    qreal size{0};   // logical pixels
    qreal height{0}; // line height as a multiple of the size
    int weight{400}; // 100..900 in steps of 100
    std::optional<qreal> letterSpacing;

    // The text style of a role in a script.
    static VmTextSpec of(VmScript script, VmTextRole role);

    bool operator==(const VmTextSpec&) const = default;
};

// Arabic for "ar", Latin for every other language code.
VmScript scriptOf(const QString& languageCode);

} // namespace velmora
