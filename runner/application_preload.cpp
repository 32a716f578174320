#include "runner/application_preload.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>
#include <utility>

namespace velmora {

ApplicationPreload::ApplicationPreload(std::string path)
    : m_thread{[path = std::move(path)] {
          // The same way the engine loads it (bound lazily, symbols kept local), so that its load
          // shares this one.
          if (!path.empty())
              dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
      }}
{
}

ApplicationPreload::~ApplicationPreload()
{
    m_thread.join();
}

std::string ApplicationPreload::besideProgram(const std::string& relative)
{
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return {};
    return (program.parent_path() / relative).string();
}

} // namespace velmora
