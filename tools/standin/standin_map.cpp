/*
 * Answers map tile and geocoding requests from the tables below, with no files or network behind
 * them. A tile request is checked against the grid, then painted in layers on a 256-pixel image
 * and encoded as PNG. Every layer places its points with the same projection, less the tile's own
 * origin, so shapes that cross an edge continue in the next tile. Search folds the query and the
 * names to plain lower-case words and looks for one inside the other; the reverse lookup takes the
 * nearest place by great-circle distance. Nothing is kept between requests.
 */
#include "tools/standin/standin_map.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velmora::standin {

using test::FakeResponse;
using test::RecordedRequest;

namespace {

constexpr int kTile = 256;
// Highest zoom the tile route accepts. It also keeps 1 << zoom in that route far inside an int:
// 262144 tiles a side at 18.
constexpr int kMaxZoom = 18;

// One text in three languages, as UTF-16 literals that have to outlive the struct; it only points
// at them.
struct Texts
{
    const char16_t* ar;
    const char16_t* fr;
    const char16_t* en;

    // Arabic is the fallback, so a missing or unknown language code still gives a text and never
    // an empty one.
    QString in(const QString& language) const
    {
        if (language == QLatin1String("fr"))
            return QString::fromUtf16(fr);
        if (language == QLatin1String("en"))
            return QString::fromUtf16(en);
        return QString::fromUtf16(ar);
    }
};

// Real places with their real positions; `name` is what a search finds, `street` what the reverse
// lookup reads near it.
struct Place
{
    double lat;
    double lng;
    Texts name;
    Texts street;
};

// The order matters to a search, which answers in table order and stops at ten. The reverse lookup
// goes through all entries, and on an exact tie keeps the earlier one.
const Place kPlaces[] = {
    {36.1898,
     5.4108,
     {u"عين الفوارة، سطيف", u"Aïn El Fouara, Sétif", u"Ain El Fouara fountain, Sétif"},
     {u"شارع 8 ماي 1945، سطيف", u"Boulevard du 8 Mai 1945, Sétif", u"8 May 1945 Boulevard, Sétif"}},
    {36.1986,
     5.3620,
     {u"جامعة فرحات عباس، الباز، سطيف", u"Université Ferhat Abbas, El Bez, Sétif",
      u"Ferhat Abbas University, El Bez, Sétif"},
     {u"طريق الباز، سطيف", u"Route d'El Bez, Sétif", u"El Bez Road, Sétif"}},
    {36.1528,
     5.6903,
     {u"وسط مدينة العلمة", u"Centre-ville, El Eulma", u"El Eulma town centre"},
     {u"شارع أول نوفمبر، العلمة", u"Rue du 1er Novembre, El Eulma", u"1 November Street, El Eulma"}},
    {36.7724,
     3.0587,
     {u"البريد المركزي، الجزائر العاصمة", u"Grande Poste, Alger", u"Grande Poste, Algiers"},
     {u"شارع محمد خميستي، الجزائر الوسطى", u"Boulevard Mohamed Khemisti, Alger-Centre",
      u"Mohamed Khemisti Boulevard, Algiers Centre"}},
    {36.7456,
     3.0696,
     {u"مقام الشهيد، الجزائر العاصمة", u"Maqam Echahid, Alger", u"Martyrs' Memorial, Algiers"},
     {u"شارع الاستقلال، المدنية، الجزائر", u"Boulevard de l'Indépendance, El Madania, Alger",
      u"Independence Boulevard, El Madania, Algiers"}},
    {36.7119,
     3.1797,
     {u"جامعة هواري بومدين، باب الزوار", u"USTHB, Bab Ezzouar", u"USTHB University, Bab Ezzouar"},
     {u"طريق الجامعة، باب الزوار", u"Route de l'Université, Bab Ezzouar", u"University Road, Bab Ezzouar"}},
    {35.6987,
     -0.6349,
     {u"واجهة البحر، وهران", u"Front de Mer, Oran", u"Oran seafront"},
     {u"شارع جيش التحرير الوطني، وهران", u"Boulevard de l'ALN, Oran", u"ALN Boulevard, Oran"}},
    {36.3650,
     6.6147,
     {u"جسر سيدي مسيد، قسنطينة", u"Pont de Sidi M'Cid, Constantine", u"Sidi M'Cid Bridge, Constantine"},
     {u"شارع العربي بن مهيدي، قسنطينة", u"Rue Larbi Ben M'hidi, Constantine", u"Larbi Ben M'hidi Street, Constantine"}},
    {36.9003,
     7.7564,
     {u"ساحة الثورة، عنابة", u"Cours de la Révolution, Annaba", u"Revolution Avenue, Annaba"},
     {u"شارع الثورة، عنابة", u"Cours de la Révolution, Annaba", u"Revolution Avenue, Annaba"}},
    {36.7525,
     5.0843,
     {u"ساحة أول نوفمبر، بجاية", u"Place du 1er Novembre, Béjaïa", u"1 November Square, Béjaïa"},
     {u"شارع الحرية، بجاية", u"Rue de la Liberté, Béjaïa", u"Liberty Street, Béjaïa"}},
    {34.8828,
     -1.3167,
     {u"الجامع الكبير، تلمسان", u"Grande Mosquée, Tlemcen", u"Great Mosque, Tlemcen"},
     {u"شارع الاستقلال، تلمسان", u"Rue de l'Indépendance, Tlemcen", u"Independence Street, Tlemcen"}},
    {36.4701,
     2.8287,
     {u"ساحة التوت، البليدة", u"Place Ettoute, Blida", u"Ettoute Square, Blida"},
     {u"شارع العربي التبسي، البليدة", u"Boulevard Larbi Tebessi, Blida", u"Larbi Tebessi Boulevard, Blida"}},
    {36.7118,
     4.0459,
     {u"وسط مدينة تيزي وزو", u"Centre-ville, Tizi Ouzou", u"Tizi Ouzou town centre"},
     {u"شارع عبان رمضان، تيزي وزو", u"Boulevard Abane Ramdane, Tizi Ouzou", u"Abane Ramdane Boulevard, Tizi Ouzou"}},
    {35.5559,
     6.1741,
     {u"ممرات بن بولعيد، باتنة", u"Allées Ben Boulaïd, Batna", u"Ben Boulaid Alleys, Batna"},
     {u"شارع الجمهورية، باتنة", u"Avenue de la République, Batna", u"Republic Avenue, Batna"}},
    {36.0732,
     4.7611,
     {u"وسط مدينة برج بوعريريج", u"Centre-ville, Bordj Bou Arréridj", u"Bordj Bou Arréridj town centre"},
     {u"شارع أول نوفمبر، برج بوعريريج", u"Rue du 1er Novembre, Bordj Bou Arréridj",
      u"1 November Street, Bordj Bou Arréridj"}},
    {36.8762,
     6.9068,
     {u"ساحة أول نوفمبر، سكيكدة", u"Place du 1er Novembre, Skikda", u"1 November Square, Skikda"},
     {u"شارع ديدوش مراد، سكيكدة", u"Rue Didouche Mourad, Skikda", u"Didouche Mourad Street, Skikda"}},
    {36.8209,
     5.7667,
     {u"كورنيش جيجل", u"Corniche de Jijel", u"Jijel seafront"},
     {u"شارع الإخوة بوالسبت، جيجل", u"Rue des Frères Boulesbet, Jijel", u"Boulesbet Brothers Street, Jijel"}},
    {35.9311,
     0.0892,
     {u"وسط مدينة مستغانم", u"Centre-ville, Mostaganem", u"Mostaganem town centre"},
     {u"شارع محمد خميستي، مستغانم", u"Rue Mohamed Khemisti, Mostaganem", u"Mohamed Khemisti Street, Mostaganem"}},
    {34.8504,
     5.7280,
     {u"وسط مدينة بسكرة", u"Centre-ville, Biskra", u"Biskra town centre"},
     {u"شارع الأمير عبد القادر، بسكرة", u"Rue Émir Abdelkader, Biskra", u"Emir Abdelkader Street, Biskra"}},
    {32.4909,
     3.6735,
     {u"وادي ميزاب، غرداية", u"Vallée du M'Zab, Ghardaïa", u"M'Zab Valley, Ghardaïa"},
     {u"شارع أول نوفمبر، غرداية", u"Rue du 1er Novembre, Ghardaïa", u"1 November Street, Ghardaïa"}},
    {22.7850,
     5.5228,
     {u"وسط مدينة تمنراست", u"Centre-ville, Tamanrasset", u"Tamanrasset town centre"},
     {u"الشارع الرئيسي، تمنراست", u"Avenue Principale, Tamanrasset", u"Main Avenue, Tamanrasset"}},
};

// Town names drawn on the tiles, at the real town centres.
struct Town
{
    double lat;
    double lng;
    const char16_t* name;
    int fromZoom; // shown from this zoom on
};

const Town kTowns[] = {
    {36.7538, 3.0588, u"Alger · الجزائر", 5},       {35.6971, -0.6308, u"Oran · وهران", 5},
    {36.3650, 6.6147, u"Constantine · قسنطينة", 5}, {36.1898, 5.4108, u"Sétif · سطيف", 6},
    {36.9000, 7.7667, u"Annaba · عنابة", 6},        {36.7509, 5.0567, u"Béjaïa · بجاية", 7},
    {34.8783, -1.3150, u"Tlemcen · تلمسان", 7},     {36.4703, 2.8277, u"Blida · البليدة", 7},
    {36.7169, 4.0497, u"Tizi Ouzou · تيزي وزو", 7}, {35.5559, 6.1741, u"Batna · باتنة", 7},
    {36.0732, 4.7611, u"Bordj Bou Arréridj", 8},    {36.8762, 6.9068, u"Skikda · سكيكدة", 8},
    {36.8209, 5.7667, u"Jijel · جيجل", 8},          {35.9311, 0.0892, u"Mostaganem · مستغانم", 8},
    {34.8504, 5.7280, u"Biskra · بسكرة", 7},        {32.4909, 3.6735, u"Ghardaïa · غرداية", 6},
    {22.7850, 5.5228, u"Tamanrasset · تمنراست", 5}, {36.1528, 5.6903, u"El Eulma · العلمة", 9},
};

// Latitude comes first, as in the arguments of world(), although it becomes the vertical
// coordinate there.
struct LatLng
{
    double lat;
    double lng;
};

// North Africa from the Atlantic to Libya, with the Algerian coast in some detail.
const LatLng kAfrica[] = {
    {35.78, -5.92}, {35.89, -5.31}, {35.25, -3.93}, {35.17, -2.93},  {35.09, -2.20},  {35.10, -1.86},  {35.30, -1.38},
    {35.71, -0.64}, {35.85, -0.31}, {35.93, 0.09},  {36.51, 1.31},   {36.61, 2.19},   {36.59, 2.45},   {36.80, 2.95},
    {36.77, 3.06},  {36.81, 3.25},  {36.92, 3.91},  {36.89, 4.12},   {36.75, 5.08},   {36.82, 5.77},   {37.08, 6.42},
    {37.00, 6.57},  {36.88, 6.91},  {36.95, 7.25},  {36.90, 7.77},   {36.90, 8.44},   {36.95, 8.76},   {37.27, 9.87},
    {37.08, 11.05}, {36.40, 10.60}, {35.83, 10.64}, {34.74, 10.76},  {33.88, 10.10},  {33.80, 10.90},  {32.90, 13.18},
    {32.50, 15.50}, {31.20, 17.00}, {10.00, 17.00}, {10.00, -17.50}, {21.00, -17.10}, {28.00, -13.00}, {30.40, -9.60},
    {33.60, -7.60},
};

// The outline runs on past Spain along the French and Italian coast to 9 degrees east, and is
// closed along 46 degrees north. What lies north of that line keeps the sea colour.
const LatLng kIberia[] = {
    {36.14, -5.35}, {36.72, -4.42}, {36.84, -2.46}, {36.72, -2.19}, {37.60, -0.98}, {38.35, -0.48},
    {39.47, -0.37}, {40.50, 0.50},  {41.39, 2.17},  {42.32, 3.32},  {43.50, 4.80},  {43.20, 6.50},
    {43.70, 7.40},  {44.40, 8.90},  {46.00, 9.00},  {46.00, -2.00}, {43.40, -1.80}, {43.50, -8.00},
    {42.00, -8.90}, {38.70, -9.50}, {37.00, -8.90}, {37.20, -7.40}, {36.50, -6.20}, {36.00, -5.60},
};

const LatLng kSardinia[] = {
    {41.25, 9.20}, {40.90, 9.80}, {39.20, 9.60}, {38.90, 8.60}, {39.90, 8.40}, {40.90, 8.20},
};

// Projects a position to Web Mercator pixels of the whole map at this zoom, with x growing
// eastwards and y southwards from the top left corner. Latitude 0, longitude 0 at zoom 0 gives
// (128, 128), the middle of the single tile. Callers subtract a tile's origin to get coordinates
// inside that tile.
QPointF world(double lat, double lng, int zoom)
{
    // The side of the whole map in pixels, doubling with each zoom: 256 at zoom 0, 1024 at zoom 2.
    const double size = std::ldexp(double(kTile), zoom);
    // The projection runs to infinity at the poles. Cut at this latitude the map is square, so y
    // stays between 0 and size just as x does.
    const double phi = std::clamp(lat, -85.0511, 85.0511) * std::numbers::pi / 180.0;
    // The logarithm is 0 on the equator and reaches about pi at the northern limit and minus pi at
    // the southern one, which the rest scales to 0.5, 0 and 1 of the height.
    return {(lng + 180.0) / 360.0 * size,
            (1.0 - std::log(std::tan(phi) + 1.0 / std::cos(phi)) / std::numbers::pi) / 2.0 * size};
}

// Turns an outline of count points into a path in the tile's own pixels. The result is empty when
// no part of the land comes near the tile, and painting it then draws nothing.
QPainterPath landPath(const LatLng* points, int count, int zoom, QPointF origin)
{
    QPolygonF polygon;
    for (int i = 0; i < count; ++i)
        polygon << world(points[i].lat, points[i].lng, zoom) - origin;
    // Cut to a little more than the tile first: the painter cannot draw far-away coordinates.
    QPainterPath shape;
    shape.addPolygon(polygon);
    // The tables do not repeat their first point, so the edge from the last point back to it is
    // added here.
    shape.closeSubpath();
    QPainterPath window;
    // The window reaches one tile beyond each side, from -256 to 512. The cut makes new edges
    // along its border, and the coast pen strokes those too; the margin keeps them out of the
    // picture.
    window.addRect(-kTile, -kTile, 3 * kTile, 3 * kTile);
    return shape.intersected(window);
}

// Great-circle distance by the haversine formula on a sphere of 6371 km. One degree of latitude
// comes to about 111.2 km. Inputs are in degrees.
double distanceKm(double lat1, double lng1, double lat2, double lng2)
{
    const double rad = std::numbers::pi / 180.0;
    const double dLat = (lat2 - lat1) * rad;
    const double dLng = (lng2 - lng1) * rad;
    // The squared sines make the sign of a difference irrelevant, and a longitude difference of
    // 359 degrees counts like one of 1 degree, so the date line needs no special case.
    const double a = std::sin(dLat / 2) * std::sin(dLat / 2) +
                     std::cos(lat1 * rad) * std::cos(lat2 * rad) * std::sin(dLng / 2) * std::sin(dLng / 2);
    return 6371.0 * 2 * std::atan2(std::sqrt(a), std::sqrt(1 - a));
}

// Lower case, without accents and punctuation, for a forgiving search.
QString folded(const QString& text)
{
    QString result;
    // Form D splits an accented letter into its base and a combining mark, and the marks are
    // dropped below: "Sétif" becomes "setif". The same holds for an Arabic alef with hamza, which
    // then matches a plain alef.
    for (const QChar c : text.normalized(QString::NormalizationForm_D)) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        // Punctuation becomes a space rather than nothing, so that the words around it stay apart:
        // "M'Cid" gives "m cid".
        result += c.isLetterOrNumber() ? c.toLower() : QChar(u' ');
    }
    // Runs of spaces shrink to one and the ends are trimmed. Text made only of punctuation
    // therefore folds to an empty string, which the search refuses.
    return result.simplified();
}

// Draws the meridians and parallels that cross the tile. The tile's edges are converted back to
// degrees first, so only lines inside it are visited.
void drawGraticule(QPainter& painter, int zoom, QPointF origin, const QColor& color)
{
    // The step shrinks with the width of a tile. A tile spans 5.6 degrees at zoom 6 and about 0.35
    // at zoom 10, so there are only a few lines on it; from about zoom 16 many tiles have none.
    const double step = zoom <= 6 ? 5.0 : zoom <= 8 ? 1.0 : zoom <= 10 ? 0.25 : zoom <= 12 ? 0.05 : 0.01;
    const QPointF topLeft = origin;
    const double size = std::ldexp(double(kTile), zoom);
    const double west = topLeft.x() / size * 360.0 - 180.0;
    const double east = (topLeft.x() + kTile) / size * 360.0 - 180.0;
    painter.setPen(QPen(color, 1));
    // Starts at the first multiple of the step inside the tile, not at its edge, so that
    // neighbouring tiles agree on the lines. Column 33 at zoom 6 spans 5.625 to 11.25 degrees and
    // gets one line, at 10.
    for (double lng = std::ceil(west / step) * step; lng <= east; lng += step) {
        const double x = world(0, lng, zoom).x() - origin.x();
        painter.drawLine(QPointF(x, 0), QPointF(x, kTile));
    }
    // The inverse of the vertical part of world(): a pixel row of the whole map back to a
    // latitude. Half of size gives 0.
    const auto latOf = [&](double y) {
        const double n = std::numbers::pi * (1.0 - 2.0 * y / size);
        return std::atan(std::sinh(n)) * 180.0 / std::numbers::pi;
    };
    // Rows grow southwards, so the top edge of the tile is the northern limit and the loop below
    // climbs from the bottom edge.
    const double north = latOf(topLeft.y());
    const double south = latOf(topLeft.y() + kTile);
    for (double lat = std::ceil(south / step) * step; lat <= north; lat += step) {
        const double y = world(lat, 0, zoom).y() - origin.y();
        painter.drawLine(QPointF(0, y), QPointF(kTile, y));
    }
}

// A made-up street grid around each town, so that close-up tiles look like a town.
void drawStreets(QPainter& painter, int zoom, QPointF origin)
{
    // At zoom 12 the streets are about 10 pixels apart; farther out they would run together into a
    // blot.
    if (zoom < 12)
        return;
    // Streets about 350 m apart, every third an avenue; close up, lanes between them.
    const double spacing = zoom >= 15 ? 0.0007 : 0.0035;
    // Five lane steps of 0.0007 degrees make one street step of 0.0035, so the streets stay where
    // they were when the lanes appear at zoom 15. Change either spacing and this factor has to
    // follow.
    const int perStreet = zoom >= 15 ? 5 : 1;
    // Nine streets to each side of the centre at every zoom, counted in the finer steps when there
    // are lanes: 9 or 45.
    const int half = 9 * perStreet;
    for (const Town& town : kTowns) {
        const QPointF centre = world(town.lat, town.lng, zoom) - origin;
        const QPointF corner = world(town.lat + half * spacing, town.lng + half * spacing, zoom) - origin;
        // Half the side of the town's grid in pixels. The tile is widened by it on every side, and
        // a town whose centre falls outside that cannot reach the tile, which spares drawing up to
        // 182 lines for it.
        const double reach = std::max(std::abs(corner.x() - centre.x()), std::abs(corner.y() - centre.y()));
        if (!QRectF(-reach, -reach, kTile + 2 * reach, kTile + 2 * reach).contains(centre))
            continue;
        for (int i = -half; i <= half; ++i) {
            // Counted from the centre in both directions. With five steps to a street, 15 is an
            // avenue, 5 a street and 7 a lane.
            const bool avenue = i % (3 * perStreet) == 0;
            const bool street = i % perStreet == 0;
            // Lines widen with the zoom but keep a minimum: an avenue is 3 pixels at zoom 12 and 9
            // at zoom 18. Lanes need no minimum, as they occur only from zoom 15 on, where zoom -
            // 13 is at least 2.
            const double width = avenue ? std::max(3.0, zoom - 9.0) : street ? std::max(1.5, zoom - 12.0) : zoom - 13.0;
            painter.setPen(QPen(avenue ? QColor(0xFF, 0xF4, 0xD6) : QColor(0xFF, 0xFF, 0xFF), width));
            // The first pair of points is a line from west to east at a fixed latitude, the second
            // one from south to north at a fixed longitude.
            const QPointF a = world(town.lat + i * spacing, town.lng - half * spacing, zoom) - origin;
            const QPointF b = world(town.lat + i * spacing, town.lng + half * spacing, zoom) - origin;
            painter.drawLine(a, b);
            const QPointF c = world(town.lat - half * spacing, town.lng + i * spacing, zoom) - origin;
            const QPointF d = world(town.lat + half * spacing, town.lng + i * spacing, zoom) - origin;
            painter.drawLine(c, d);
        }
    }
}

void drawTowns(QPainter& painter, int zoom, QPointF origin)
{
    // Text needs the fonts of a GUI application; without one the tiles carry no names.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    QFont font;
    font.setPixelSize(zoom >= 12 ? 14 : 11);
    font.setBold(true);
    painter.setFont(font);
    for (const Town& town : kTowns) {
        if (zoom < town.fromZoom)
            continue;
        const QPointF at = world(town.lat, town.lng, zoom) - origin;
        // Names reach into the neighbouring tiles, which draw the same name at the same place.
        if (!QRectF(-160, -40, kTile + 320, kTile + 80).contains(at))
            continue;
        painter.setPen(QPen(QColor(0x5A, 0x4A, 0x3A), 1.5));
        painter.setBrush(QColor(0xD9, 0x3A, 0x2B));
        painter.drawEllipse(at, 4, 4);
        const QString name = QString::fromUtf16(town.name);
        // The label starts just right of the dot, whose radius is 4, and is centred on it
        // vertically.
        const QRectF box(at.x() + 7, at.y() - 9, 300, 18);
        // Four near-white copies, each shifted by one pixel, form a halo that keeps the name
        // readable over streets and coast. They have to come before the dark text, or they would
        // cover it.
        painter.setPen(QColor(255, 255, 255, 220));
        for (const QPointF shift : {QPointF(-1, 0), QPointF(1, 0), QPointF(0, -1), QPointF(0, 1)})
            painter.drawText(box.translated(shift), Qt::AlignLeft | Qt::AlignVCenter, name);
        painter.setPen(QColor(0x33, 0x2A, 0x22));
        painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, name);
    }
}

bool readNumber(const QString& text, double* value)
{
    bool ok = false;
    *value = text.toDouble(&ok);
    return ok && std::isfinite(*value);
}

} // namespace

// Paints from the bottom up: sea, land, graticule, streets, names. A later layer covers an earlier
// one, so the order is part of the picture. The zoom and the tile numbers are taken as given; the
// tile route checks them before it calls.
QImage StandinMap::drawTile(int zoom, int x, int y)
{
    QImage image(kTile, kTile, QImage::Format_RGB32);
    image.fill(QColor(0xAA, 0xD3, 0xDF)); // sea
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The tile's top left corner in pixels of the whole map, which each layer subtracts.
    const QPointF origin(double(x) * kTile, double(y) * kTile);

    painter.setPen(QPen(QColor(0x8F, 0xB8, 0xC4), 1.2));
    painter.setBrush(QColor(0xF2, 0xEF, 0xE9)); // land
    painter.drawPath(landPath(kAfrica, int(std::size(kAfrica)), zoom, origin));
    painter.drawPath(landPath(kIberia, int(std::size(kIberia)), zoom, origin));
    painter.drawPath(landPath(kSardinia, int(std::size(kSardinia)), zoom, origin));

    drawGraticule(painter, zoom, origin, QColor(0, 0, 0, 22));
    drawStreets(painter, zoom, origin);
    drawTowns(painter, zoom, origin);
    return image;
}

QByteArray StandinMap::tilePng(int zoom, int x, int y)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    drawTile(zoom, x, y).save(&buffer, "PNG");
    return bytes;
}

// Registers the three routes. The geocoding handlers hold their own copy of userOf, because they
// run long after this call has returned.
void StandinMap::install(test::FakePlatform& platform, UserOf userOf)
{
    platform.on("GET", "/map-tiles/{z}/{x}/{file}", [](const RecordedRequest& r) {
        bool zOk = false;
        bool xOk = false;
        bool yOk = false;
        const QString file = r.params.value("file");
        const int zoom = r.params.value("z").toInt(&zOk);
        const int x = r.params.value("x").toInt(&xOk);
        // A name without the .png ending leaves yOk false, and so ends in the 404 below.
        const int y = file.endsWith(QLatin1String(".png")) ? file.chopped(4).toInt(&yOk) : 0;
        // The zoom is tested before the shifts, which are undefined for a negative count. At zoom
        // 2 the tiles run from 0 to 3 in both directions.
        if (!zOk || !xOk || !yOk || zoom < 0 || zoom > kMaxZoom || x < 0 || y < 0 || x >= (1 << zoom) ||
            y >= (1 << zoom))
            return FakeResponse::error(404, "NOT_FOUND", "No such tile");
        return FakeResponse::raw(200, tilePng(zoom, x, y), "image/png");
    });

    platform.on("GET", "/geocode/search", [userOf](const RecordedRequest& r) {
        // An empty user id means nobody is signed in. This comes before the look at the query, so
        // a stranger gets 401 even for a bad one.
        if (userOf(r.header("authorization")).isEmpty())
            return FakeResponse::error(401, "UNAUTHORIZED", "Sign in first");
        const QString language = r.query.queryItemValue("lang");
        const QString query = folded(r.query.queryItemValue("q", QUrl::FullyDecoded));
        if (query.isEmpty())
            return FakeResponse::error(400, "INVALID_QUERY", "Type a place or an address");
        QJsonArray results;
        for (const Place& place : kPlaces) {
            // All six texts are searched whatever the answer's language: "setif" finds places for
            // an Arabic reader too. The query has to occur as one piece, words in the same order.
            // A match on the street still answers with the place's name.
            const QString haystack =
                folded(QStringList{place.name.in("ar"), place.name.in("fr"), place.name.in("en"), place.street.in("ar"),
                                   place.street.in("fr"), place.street.in("en")}
                           .join(u' '));
            if (!haystack.contains(query))
                continue;
            results.append(QJsonObject{{"lat", place.lat}, {"lng", place.lng}, {"text", place.name.in(language)}});
            if (results.size() == 10)
                break;
        }
        return FakeResponse::json(QJsonObject{{"results", results}});
    });

    platform.on("GET", "/geocode/reverse", [userOf](const RecordedRequest& r) {
        if (userOf(r.header("authorization")).isEmpty())
            return FakeResponse::error(401, "UNAUTHORIZED", "Sign in first");
        double lat = 0;
        double lng = 0;
        // The limits themselves are valid: 90 and 180 pass, 90.1 does not.
        if (!readNumber(r.query.queryItemValue("lat"), &lat) || !readNumber(r.query.queryItemValue("lng"), &lng) ||
            std::abs(lat) > 90 || std::abs(lng) > 180)
            return FakeResponse::error(400, "INVALID_COORDINATES", "lat and lng must be numbers in range");
        const Place* nearest = nullptr;
        double best = 0;
        for (const Place& place : kPlaces) {
            const double km = distanceKm(lat, lng, place.lat, place.lng);
            // The first place is taken whatever its distance, since best means nothing until
            // nearest is set.
            if (!nearest || km < best) {
                nearest = &place;
                best = km;
            }
        }
        // Farther than a town's outskirts nothing has a street name.
        if (!nearest || best > 40.0)
            return FakeResponse::json(QJsonObject{{"result", QJsonValue::Null}});
        const QString language = r.query.queryItemValue("lang");
        // Echoes the position asked for, not that of the place found; only the street text comes
        // from the table.
        return FakeResponse::json(
            QJsonObject{{"result", QJsonObject{{"lat", lat}, {"lng", lng}, {"text", nearest->street.in(language)}}}});
    });
}

} // namespace velmora::standin
