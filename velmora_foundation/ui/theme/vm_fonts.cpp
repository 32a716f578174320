#include "velmora_foundation/ui/theme/vm_fonts.h"

#include "velmora_foundation/core/text/bundled_typefaces.h"

#include <QDebug>
#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>

namespace velmora {

namespace {

const QString& kCairo = BundledTypefaces::cairo;
const QString& kPoppins = BundledTypefaces::poppins;
const QString& kNotoArabic = BundledTypefaces::notoArabic;
const QString& kNotoLatin = BundledTypefaces::notoLatin;

// Font file path -> the families Qt registered from it.
QHash<QString, QStringList>& loadedFiles()
{
    static QHash<QString, QStringList> files;
    return files;
}

// Poppins for `weight`: its own family first when the weight has one here.
QStringList poppins(int weight)
{
    const QString own = BundledTypefaces::poppinsOfWeight(weight);
    if (!own.isEmpty() && QFontDatabase::hasFamily(own))
        return {own, kPoppins};
    return {kPoppins};
}

QStringList familiesOf(VmScript script, int weight)
{
    QStringList list;
    if (script == VmScript::arabic) {
        list << kCairo << poppins(weight) << kNotoArabic << kNotoLatin;
    } else {
        list << poppins(weight) << kCairo << kNotoLatin << kNotoArabic;
    }
    return list;
}

// The families of each script and weight asked for. Asking the font database whether a family
// exists is slow and every font of every rebuilt widget needs the answer, so it is asked once per
// script and weight, and again after the database changes (fonts added or removed).
class FamilyCache
{
public:
    QStringList families(VmScript script, int weight)
    {
        const int key = (script == VmScript::arabic ? 10000 : 0) + weight;
        int generation = 0;
        {
            const QMutexLocker lock{&m_mutex};
            watchDatabase();
            const auto found = m_families.constFind(key);
            if (found != m_families.constEnd())
                return *found;
            generation = m_generation;
        }
        // Asked without the lock, as the database may tell of a change while it answers; an
        // answer that a change overtook is not kept.
        const QStringList list = familiesOf(script, weight);
        const QMutexLocker lock{&m_mutex};
        if (generation == m_generation)
            m_families.insert(key, list);
        return list;
    }

private:
    // Follows the font database of the running application; without one nothing is kept, as
    // nothing would say when the answers go stale.
    void watchDatabase()
    {
        if (m_app == qGuiApp && m_app)
            return;
        forget();
        m_app = qGuiApp;
        if (m_app) {
            QObject::connect(m_app, &QGuiApplication::fontDatabaseChanged, m_app, [this] {
                const QMutexLocker lock{&m_mutex};
                forget();
            });
        }
    }

    void forget()
    {
        m_families.clear();
        ++m_generation;
    }

    QMutex m_mutex;
    QPointer<QGuiApplication> m_app;
    QHash<int, QStringList> m_families;
    int m_generation{0};
};

FamilyCache& familyCache()
{
    static FamilyCache cache;
    return cache;
}

} // namespace

QString VmFonts::bundledDir()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/data/fonts");
}

QStringList VmFonts::load(const QString& dir)
{
    const QDir folder{QDir{QCoreApplication::applicationDirPath()}.filePath(dir)};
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
    if (!qGuiApp)
        return familiesOf(script, weight);
    return familyCache().families(script, weight);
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
