/*
 * Turns a brightness and a language code into a finished theme value. The language code is first
 * reduced to a script, then the constructor picks the colour set and derives the palette and the
 * style sheet from it once, so reading them later costs nothing. Fonts are instead worked out at
 * each request, from the stored script and the role's text spec. Nothing here touches the
 * application itself.
 */
#include "velmora_foundation/ui/theme/vm_theme.h"

#include "velmora_foundation/ui/theme/vm_fonts.h"
#include "velmora_foundation/ui/theme/vm_style_sheet.h"

namespace velmora {

namespace {

// The same in both brightnesses: yellow with navy on it, the second navy with white on it.
const QColor kPrimary = QColor::fromRgba(0xFFFDC218);
const QColor kOnPrimary = QColor::fromRgba(0xFF16254F);
const QColor kSecondary = QColor::fromRgba(0xFF203A7E);
const QColor kOnSecondary = QColor::fromRgba(0xFFFFFFFF);

QPalette buildPalette(const VmColors& c)
{
    QPalette p;
    // A colour set may have no small shadow; first() on an empty list is invalid, hence the black
    // fallback.
    const QColor shadow = c.shadowSmall.isEmpty() ? QColor{Qt::black} : c.shadowSmall.first().color;
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(group, QPalette::Window, c.surface);
        p.setColor(group, QPalette::WindowText, c.text);
        p.setColor(group, QPalette::Base, c.surface);
        p.setColor(group, QPalette::AlternateBase, c.surfaceLow);
        p.setColor(group, QPalette::Text, c.text);
        p.setColor(group, QPalette::PlaceholderText, c.textMuted);
        p.setColor(group, QPalette::BrightText, c.onError);
        p.setColor(group, QPalette::Button, c.surfaceLow);
        p.setColor(group, QPalette::ButtonText, c.text);
        p.setColor(group, QPalette::Highlight, kPrimary);
        p.setColor(group, QPalette::HighlightedText, kOnPrimary);
        p.setColor(group, QPalette::Link, c.link);
        p.setColor(group, QPalette::LinkVisited, c.link);
        p.setColor(group, QPalette::ToolTipBase, kSecondary);
        p.setColor(group, QPalette::ToolTipText, kOnSecondary);
        p.setColor(group, QPalette::Light, c.surface);
        p.setColor(group, QPalette::Midlight, c.surfaceLow);
        p.setColor(group, QPalette::Mid, c.outlineVariant);
        p.setColor(group, QPalette::Dark, c.outline);
        p.setColor(group, QPalette::Shadow, shadow);
    }
    // Must follow the loop, which gives the disabled group the normal colours too and would
    // overwrite these. Disabled text ends up the same colour as placeholder text.
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, c.textMuted);
    p.setColor(QPalette::Disabled, QPalette::Button, c.surfaceHigh);
    p.setColor(QPalette::Disabled, QPalette::Base, c.surfaceHigh);
    return p;
}

} // namespace

// Members initialise in their declared order, so m_colors must stay declared before m_palette and
// m_styleSheet, which read through it. The theme doesn't own the colour set: copies point to the
// same one.
VmTheme::VmTheme(VmBrightness brightness, VmScript script)
    : m_brightness{brightness}, m_script{script}, m_colors{brightness == VmBrightness::dark ? &VmColors::dark()
                                                                                            : &VmColors::light()},
      m_palette{buildPalette(*m_colors)}, m_styleSheet{VmStyleSheet::build(*m_colors, script)}
{
}

VmTheme VmTheme::build(VmBrightness brightness, const QString& languageCode)
{
    return VmTheme{brightness, scriptOf(languageCode)};
}

QFont VmTheme::font(VmTextRole role) const
{
    return VmFonts::font(textSpec(role), m_script);
}

} // namespace velmora
