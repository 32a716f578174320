#include "runner/beside_start.h"

#include <QFontDatabase>
#include <QStringList>

#include <dlfcn.h>

#include <filesystem>
#include <system_error>
#include <utility>

namespace velmora {

BesideStart::BesideStart(std::function<void()> work) : m_thread{std::move(work)} {}

BesideStart::~BesideStart()
{
    finish();
}

void BesideStart::finish()
{
    if (m_thread.joinable())
        m_thread.join();
}

void loadApplicationFile(const std::string& path)
{
    if (!path.empty())
        dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
}

void readFontConfiguration()
{
    // Looked up rather than linked: the program needs no fontconfig of its own, and Qt's library
    // brought it in. A second reading of the configuration at the same time would be thrown away,
    // so the database is filled only after this one.
    using Init = int (*)();
    if (const auto init = reinterpret_cast<Init>(dlsym(RTLD_DEFAULT, "FcInit")))
        init();
}

void fillFontDatabase()
{
    // Any question about the families makes Qt fill its database; the answer itself is not needed.
    QFontDatabase::families();
}

std::string besideProgram(const std::string& relative)
{
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return {};
    return (program.parent_path() / relative).string();
}

} // namespace velmora
