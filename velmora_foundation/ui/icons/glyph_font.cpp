#include "velmora_foundation/ui/icons/glyph_font.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QRawFont>

namespace velmora {

namespace {

constexpr qreal kGrid = 24;

struct Glyph
{
    const char* name;
    char16_t codePoint;
};

// The glyphs the program draws, by their names in the font.
constexpr Glyph kGlyphs[] = {
    {"local_pizza", 0xe552},
    {"lunch_dining", 0xea61},
    {"bakery_dining", 0xea53},
    {"kebab_dining", 0xe842},
    {"outdoor_grill", 0xea47},
    {"set_meal", 0xf1ea},
    {"dinner_dining", 0xea57},
    {"soup_kitchen", 0xe7d3},
    {"eco", 0xea35},
    {"ramen_dining", 0xea64},
    {"rice_bowl", 0xf1f5},
    {"free_breakfast", 0xeb44},
    {"breakfast_dining", 0xea54},
    {"cake", 0xe7e9},
    {"icecream", 0xea69},
    {"coffee", 0xefef},
    {"local_drink", 0xe544},
    {"water_drop", 0xe798},
    {"tapas", 0xf1e9},
    {"pie_chart_outline", 0xf044},
    {"takeout_dining", 0xea74},
    {"restaurant_menu", 0xe561},
    {"grain", 0xe3ea},
    {"visibility_off", 0xe8f5},
    {"photo_camera", 0xe412},
    {"shopping_cart", 0xe8cc},
    {"content_copy", 0xe14d},
};

// What was read of the font, shared by every caller; painting may happen off the main thread (a
// picture drawn for print), so it sits behind a lock.
struct Store
{
    QMutex mutex;
    QStringList files = GlyphFont::defaultFiles();
    bool read = false;
    QHash<QString, QPainterPath> shapes;
};

Store& store()
{
    static Store instance;
    return instance;
}

void readFont(Store& s)
{
    s.read = true;
    for (const QString& file : std::as_const(s.files)) {
        if (!QFileInfo::exists(file))
            continue;
        // At a pixel size of the grid, the font's units are the grid's; the em box starts at the
        // ascent above the baseline.
        const QRawFont font(file, kGrid);
        if (!font.isValid()) {
            qDebug().noquote() << "[icons]"
                               << "cannot read the glyph font" << file;
            continue;
        }
        for (const Glyph& glyph : kGlyphs) {
            const QList<quint32> indexes = font.glyphIndexesForString(QString(QChar(glyph.codePoint)));
            if (indexes.isEmpty() || indexes.first() == 0)
                continue;
            QPainterPath path = font.pathForGlyph(indexes.first());
            path.translate(0, font.ascent());
            s.shapes.insert(QString::fromLatin1(glyph.name), path);
        }
        return;
    }
    qDebug().noquote() << "[icons]"
                       << "no glyph font; the item types show the cloche";
}

} // namespace

QStringList GlyphFont::defaultFiles()
{
    const QString name = QStringLiteral("MaterialIcons-Regular.ttf");
    return {QCoreApplication::applicationDirPath() + QStringLiteral("/data/icons/") + name,
            QStringLiteral("/usr/share/fonts/truetype/material-design-icons-iconfont/") + name};
}

std::optional<QPainterPath> GlyphFont::shape(QStringView name)
{
    Store& s = store();
    const QMutexLocker lock(&s.mutex);
    if (!s.read)
        readFont(s);
    const auto found = s.shapes.constFind(name.toString());
    if (found == s.shapes.constEnd())
        return std::nullopt;
    return *found;
}

void GlyphFont::useFiles(const QStringList& files)
{
    Store& s = store();
    const QMutexLocker lock(&s.mutex);
    s.files = files;
    s.read = false;
    s.shapes.clear();
}

} // namespace velmora
