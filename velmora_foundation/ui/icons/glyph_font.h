#pragma once

#include <QPainterPath>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace velmora {

// The food glyphs of the Material Icons font (Debian's fonts-material-design-icons-iconfont), the
// pictures of the menu's item types. The font file is read the first time a glyph is asked for,
// never at start. The font holds the filled style only; Icons::paintGlyph draws the outlined one.
class GlyphFont
{
public:
    GlyphFont() = delete;

    // Where the font is looked for, first found wins: data/icons beside the program (the build
    // copies the package's file there), then the package's own place.
    static QStringList defaultFiles();

    // The shape of the glyph called `name` (its Material Icons name) on the 24-unit grid of the
    // icons; none when the font file or that glyph is missing.
    static std::optional<QPainterPath> shape(QStringView name);

    // Looks for the font in `files` from now on, forgetting what was read; tests point it at a
    // missing file to see the fallback.
    static void useFiles(const QStringList& files);
};

} // namespace velmora
