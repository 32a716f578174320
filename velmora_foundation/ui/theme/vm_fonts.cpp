#include "velmora_foundation/ui/theme/vm_fonts.h"

#include "velmora_foundation/core/text/bundled_typefaces.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFontDatabase>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>
#include <QThread>

#include <memory>

namespace velmora {

namespace {

const QString& kCairo = BundledTypefaces::cairo;
const QString& kPoppins = BundledTypefaces::poppins;
const QString& kNotoArabic = BundledTypefaces::notoArabic;
const QString& kNotoLatin = BundledTypefaces::notoLatin;

// What load() registered: each folder and font file once, and the families Qt made of them. Fonts
// may be built on any thread, so it is read and written under its lock.
struct Registered
{
    QMutex mutex;
    QSet<QString> folders;
    QSet<QString> files;
    QSet<QString> families;
};

Registered& registered()
{
    static Registered fonts;
    return fonts;
}

// Poppins for `weight`: its own family first when the program registered one for that weight.
// Asked of the families the program registered itself, never of the font database: its first
// question reads every font of the system, the largest share of the start-up's font work.
QStringList poppins(int weight)
{
    const QString own = BundledTypefaces::poppinsOfWeight(weight);
    if (!own.isEmpty()) {
        Registered& fonts = registered();
        const QMutexLocker lock{&fonts.mutex};
        if (fonts.families.contains(own))
            return {own, kPoppins};
    }
    return {kPoppins};
}

// The registration prepare() started, while nobody has waited for it yet.
struct Preparation
{
    QMutex mutex;
    std::unique_ptr<QThread> thread;
};

Preparation& preparation()
{
    static Preparation started;
    return started;
}

// Also a routine of the application's end: a start closed while the fonts were being read must not
// leave the thread running into the font database's teardown.
void finishPreparation()
{
    std::unique_ptr<QThread> thread;
    {
        Preparation& started = preparation();
        const QMutexLocker lock{&started.mutex};
        thread = std::move(started.thread);
    }
    if (thread)
        thread->wait();
}

// Whether a Cairo file draws Latin letters too. The build merges Cairo's Latin subset into each of
// its files ("cairo-700-normal.ttf"); without a font converter it ships the web package's Arabic
// subset alone, under that package's name ("cairo-arabic-700-normal.woff2"). Told by the name:
// opening the file here would wait for the system's font database being filled beside the start.
bool drawsLatin(const QString& fileName)
{
    return !fileName.contains(QLatin1String("-arabic-"));
}

// Registers the font files of `folder` with Qt, under the lock of `fonts`.
void registerFiles(const QDir& folder, const QString& dir, Registered& fonts)
{
    const QStringList files = folder.entryList(
        {QStringLiteral("*.woff2"), QStringLiteral("*.woff"), QStringLiteral("*.ttf"), QStringLiteral("*.otf")},
        QDir::Files, QDir::Name);
    if (files.isEmpty())
        qDebug().noquote() << "[theme]"
                           << "no bundled fonts in" << dir << "- using the system's";
    for (const QString& name : files) {
        const QString path = folder.absoluteFilePath(name);
        if (fonts.files.contains(path))
            continue;
        const int id = QFontDatabase::addApplicationFont(path);
        if (id < 0) {
            qDebug().noquote() << "[theme]"
                               << "cannot load font" << path;
            continue;
        }
        fonts.files.insert(path);
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (families.contains(kCairo) && !fonts.families.contains(kCairo))
            BundledTypefaces::setCairoDrawsLatin(drawsLatin(name));
        for (const QString& family : families)
            fonts.families.insert(family);
    }
}

QStringList registerFolder(const QString& dir)
{
    const QDir folder{QDir{QCoreApplication::applicationDirPath()}.filePath(dir)};
    Registered& fonts = registered();
    const QMutexLocker lock{&fonts.mutex};
    // Each folder is read once a run: the program's by the thread prepare() started, whose result
    // the theme then takes without listing the folder again on the UI thread.
    if (!fonts.folders.contains(folder.absolutePath())) {
        fonts.folders.insert(folder.absolutePath());
        registerFiles(folder, dir, fonts);
    }
    QStringList families{fonts.families.cbegin(), fonts.families.cend()};
    families.sort();
    return families;
}

} // namespace

QString VmFonts::bundledDir()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/data/fonts");
}

QStringList VmFonts::load(const QString& dir)
{
    finishPreparation();
    return registerFolder(dir);
}

void VmFonts::prepare(const QString& dir)
{
    Preparation& started = preparation();
    const QMutexLocker lock{&started.mutex};
    if (started.thread)
        return;
    static const bool joinedAtEnd = [] {
        qAddPostRoutine(finishPreparation);
        return true;
    }();
    Q_UNUSED(joinedAtEnd)
    started.thread.reset(QThread::create([dir] { registerFolder(dir); }));
    started.thread->setObjectName(QStringLiteral("bundled fonts"));
    started.thread->start();
}

QStringList VmFonts::families(VmScript script, int weight)
{
    QStringList list;
    if (script == VmScript::arabic) {
        // A family list with fallbacks makes Qt ask the system's font configuration for its own
        // fallbacks at each script's first font, a sort of every installed font: Cairo alone
        // leaves that question for a character Cairo lacks, if one ever shows.
        if (BundledTypefaces::cairoDrawsLatin())
            return {kCairo};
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
