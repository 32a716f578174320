#pragma once

#include "velmora_foundation/ui/theme/vm_colors.h"
#include "velmora_foundation/ui/theme/vm_text_spec.h"

#include <QFont>
#include <QMetaType>
#include <QPalette>
#include <QString>

namespace velmora {

enum class VmBrightness { light, dark };

// Everything the application draws with for one brightness and one language: the colour tokens,
// the type scale of the language's script, and what Qt takes from them (palette, style sheet,
// fonts). A plain value; VmThemeContext applies it to the application.
class VmTheme
{
public:
    // The theme for light or dark and for "ar" (Arabic script) or any other language (Latin).
    static VmTheme build(VmBrightness brightness, const QString& languageCode);

    VmBrightness brightness() const { return m_brightness; }
    VmScript script() const { return m_script; }
    const VmColors& colors() const { return *m_colors; }

    VmTextSpec textSpec(VmTextRole role) const { return VmTextSpec::of(m_script, role); }
    // The font of a role in this theme's script, with its fallbacks.
    QFont font(VmTextRole role) const;
    // The font of text that names no role: body medium.
    QFont defaultFont() const { return font(VmTextRole::bodyMedium); }

    const QPalette& palette() const { return m_palette; }
    const QString& styleSheet() const { return m_styleSheet; }

private:
    VmTheme(VmBrightness brightness, VmScript script);

    VmBrightness m_brightness;
    VmScript m_script;
    const VmColors* m_colors;
    QPalette m_palette;
    QString m_styleSheet;
};

} // namespace velmora

Q_DECLARE_METATYPE(velmora::VmBrightness)
