#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QString>

namespace velmora {

// What the host hands the engine when it creates it: where the engine finds its files and how it
// starts the application. Relative paths are resolved against the program's own folder, never
// against the working folder, so the program finds its files wherever it is started from.
struct EngineProject
{
    QString assetFolder;
    // Kept for the host's sake; Qt takes its ICU data from the system library.
    QString icuDataPath;
    // The application file ("data/app.so").
    QString applicationFilePath;
    // The exported C function to run; empty means the application's default entry.
    QByteArray entrypointName;
    // UTF-8 texts handed to the application unchanged, in order.
    QByteArrayList entrypointArguments;
};

} // namespace velmora
