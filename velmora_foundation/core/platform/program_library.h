#pragma once

#include <QFunctionPointer>
#include <QString>

namespace velmora {

// The program's own libraries beside it (the camera and its code reader, the workbook reader, the
// system's printers): each links a large system library that the first screens never use, so it is
// opened on its first use instead of when the program starts, and then stays loaded for the rest of
// the run (the objects it made live on, and the libraries under it keep state of their own).
class ProgramLibrary
{
public:
    ProgramLibrary() = delete;

    // Where the library `baseName` lies: in the program's folder, unless a test gave another. The
    // system's prefix and suffix are added on loading.
    static QString path(const char* baseName);

    // The entry `entry` of the library at `path`, which is opened on the first call; nullptr when it
    // cannot be opened or lacks the entry, said once in the log under `logTag`. Any thread.
    static QFunctionPointer entry(const QString& path, const char* entry, const QString& logTag);

    template <typename Function> static Function entryAs(const QString& path, const char* name, const QString& logTag)
    {
        return reinterpret_cast<Function>(entry(path, name, logTag));
    }

    // Test hook: the folder `path` looks in; empty for the program's own.
    static void setFolder(const QString& folder);
};

} // namespace velmora
