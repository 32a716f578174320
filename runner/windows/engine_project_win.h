#pragma once

#include <string>
#include <vector>

namespace velmora {

// What the program hands the engine library: where it finds its files and how it starts the
// application. The paths stay relative ("data\app.so") and are passed on unchanged.
struct EngineProject
{
    std::wstring assetFolder;
    std::wstring icuDataPath;
    std::wstring applicationFilePath;
    // Empty: the application's default entry.
    std::string entrypointName;
    // UTF-8 texts.
    std::vector<std::string> entrypointArguments;
};

} // namespace velmora
