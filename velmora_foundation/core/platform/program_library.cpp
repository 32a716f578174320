#include "velmora_foundation/core/platform/program_library.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QLibrary>
#include <QMutex>
#include <QSet>

namespace velmora {

namespace {

struct State
{
    QMutex mutex;
    QString folder;
    // The libraries that could not be opened and were said so: said once, not at every use.
    QSet<QString> told;
};

State& state()
{
    static State instance;
    return instance;
}

} // namespace

QString ProgramLibrary::path(const char* baseName)
{
    QString folder;
    {
        const QMutexLocker lock(&state().mutex);
        folder = state().folder;
    }
    if (folder.isEmpty())
        folder = QCoreApplication::applicationDirPath();
    return QDir(folder).filePath(QString::fromLatin1(baseName));
}

QFunctionPointer ProgramLibrary::entry(const QString& path, const char* entry, const QString& logTag)
{
    // Loading an already loaded library only counts it again; it is never unloaded.
    QLibrary library(path);
    if (const QFunctionPointer found = library.resolve(entry))
        return found;
    const QMutexLocker lock(&state().mutex);
    if (!state().told.contains(path)) {
        state().told.insert(path);
        qDebug().noquote() << logTag << "cannot open the library" << path << library.errorString();
    }
    return nullptr;
}

void ProgramLibrary::setFolder(const QString& folder)
{
    const QMutexLocker lock(&state().mutex);
    state().folder = folder;
}

} // namespace velmora
