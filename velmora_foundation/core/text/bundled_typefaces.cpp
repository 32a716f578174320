/*
 * Names the font families and builds the ordered list in which Qt should try them for Arabic text.
 * One process-wide flag, set through setCairoDrawsLatin(), decides between Cairo alone and the
 * full list; a list returned before the flag changes keeps its old content.
 */
#include "velmora_foundation/core/text/bundled_typefaces.h"

#include <atomic>

namespace velmora {

namespace {
constexpr int extraBold = 800;
std::atomic<bool> cairoWithLatin{false};
} // namespace

const QString BundledTypefaces::cairo = QStringLiteral("Cairo");
const QString BundledTypefaces::poppins = QStringLiteral("Poppins");
const QString BundledTypefaces::notoArabic = QStringLiteral("Noto Sans Arabic");
const QString BundledTypefaces::notoLatin = QStringLiteral("Noto Sans");

QString BundledTypefaces::poppinsOfWeight(int weight)
{
    switch (weight) {
    case 100:
        return QStringLiteral("Poppins Thin");
    case 200:
        return QStringLiteral("Poppins ExtraLight");
    case 300:
        return QStringLiteral("Poppins Light");
    case 500:
        return QStringLiteral("Poppins Medium");
    case 600:
        return QStringLiteral("Poppins SemiBold");
    case 800:
        return QStringLiteral("Poppins ExtraBold");
    case 900:
        return QStringLiteral("Poppins Black");
    default:
        return {};
    }
}

bool BundledTypefaces::cairoDrawsLatin()
{
    // Pairs with the release store in the setter: a thread that reads true also sees what the
    // setting thread wrote before it.
    return cairoWithLatin.load(std::memory_order_acquire);
}

void BundledTypefaces::setCairoDrawsLatin(bool drawsLatin)
{
    cairoWithLatin.store(drawsLatin, std::memory_order_release);
}

QStringList BundledTypefaces::arabicFirst(int weight)
{
    if (cairoDrawsLatin())
        return {cairo};
    QStringList list{cairo};
    // Weight 600 gives Cairo, Poppins SemiBold, Poppins, then the two Noto families; 400 has no
    // family of its own and goes straight from Cairo to Poppins.
    const QString own = poppinsOfWeight(weight);
    if (!own.isEmpty())
        list << own;
    // Heavier than extra bold, the heaviest Poppins file shipped draws what Cairo lacks (the black
    // one is not shipped); without it Qt would take the plain family's bold.
    if (weight > extraBold)
        list << poppinsOfWeight(extraBold);
    list << poppins << notoArabic << notoLatin;
    return list;
}

} // namespace velmora
