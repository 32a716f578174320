#include "velmora_foundation/ui/theme/vm_fonts.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFontDatabase>
#include <QHash>

namespace velmora {

namespace {

const QString kCairo = QStringLiteral("Cairo");
const QString kPoppins = QStringLiteral("Poppins");
const QString kNotoArabic = QStringLiteral("Noto Sans Arabic");
const QString kNotoLatin = QStringLiteral("Noto Sans");

// Font file path -> the families Qt registered from it.
QHash<QString, QStringList>& loadedFiles()
{
    static QHash<QString, QStringList> files;
    return files;
}

QString poppinsOfWeight(int weight)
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

// Poppins for `weight`: its own family first when the weight has one here.
QStringList poppins(int weight)
{
    const QString own = poppinsOfWeight(weight);
    if (!own.isEmpty() && QFontDatabase::hasFamily(own))
        return {own, kPoppins};
    return {kPoppins};
}

} // namespace

QString VmFonts::bundledDir()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/data/fonts");
}

QStringList VmFonts::load(const QString& dir)
{
    const QDir folder{dir};
    const QStringList files = folder.entryList(
        {QStringLiteral("*.woff2"), QStringLiteral("*.woff"), QStringLiteral("*.ttf"), QStringLiteral("*.otf")},
        QDir::Files, QDir::Name);
    if (files.isEmpty())
        qDebug().noquote() << "[theme]"
                           << "no bundled fonts in" << dir << "- using the system's";
    for (const QString& name : files) {
        const QString path = folder.absoluteFilePath(name);
        if (loadedFiles().contains(path))
            continue;
        const int id = QFontDatabase::addApplicationFont(path);
        if (id < 0) {
            qDebug().noquote() << "[theme]"
                               << "cannot load font" << path;
            continue;
        }
        loadedFiles().insert(path, QFontDatabase::applicationFontFamilies(id));
    }
    QStringList families;
    for (const QStringList& some : std::as_const(loadedFiles())) {
        for (const QString& family : some) {
            if (!families.contains(family))
                families.append(family);
        }
    }
    families.sort();
    return families;
}

QStringList VmFonts::families(VmScript script, int weight)
{
    QStringList list;
    if (script == VmScript::arabic) {
        list << kCairo << poppins(weight) << kNotoArabic << kNotoLatin;
    } else {
        list << poppins(weight) << kCairo << kNotoLatin << kNotoArabic;
    }
    return list;
}

QFont VmFonts::font(const VmTextSpec& spec, VmScript script)
{
    QFont font;
    font.setFamilies(families(script, spec.weight));
    font.setPixelSize(qRound(spec.size));
    font.setWeight(static_cast<QFont::Weight>(spec.weight));
    if (spec.letterSpacing)
        font.setLetterSpacing(QFont::AbsoluteSpacing, *spec.letterSpacing);
    return font;
}

} // namespace velmora
