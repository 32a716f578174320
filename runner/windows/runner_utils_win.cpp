/*
 * Gives the program a debug console and its command line as UTF-8. Every argument passes through
 * the same two-step conversion, which asks for the size first and then fills a text of that size.
 */
#include "runner/windows/runner_utils_win.h"

#include "engine/engine_embedding.h"

#include <windows.h>

#include <shellapi.h>

#include <cstdio>
#include <cwchar>
#include <io.h>
#include <iostream>

namespace velmora {

namespace {

// The longest argument converted, in UTF-16 code units; a longer one is cut there.
constexpr size_t maxArgumentLength = 0x7FFF;

} // namespace

void AttachDebugConsole()
{
    if (!AllocConsole())
        return;
    // The new console does not change where the C streams already point, so both are reopened on
    // its output device.
    FILE* stream = nullptr;
    if (freopen_s(&stream, "CONOUT$", "w", stdout) != 0)
        _dup2(_fileno(stdout), 1);
    if (freopen_s(&stream, "CONOUT$", "w", stderr) != 0)
        _dup2(_fileno(stdout), 2);
    std::ios::sync_with_stdio();
    VelmoraResyncOutputStreams();
}

std::vector<std::string> CommandLineArgsUtf8()
{
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!arguments)
        return {};
    std::vector<std::string> result;
    // Index 0 holds the program path, so the copy starts at 1.
    for (int i = 1; i < count; ++i)
        result.push_back(Utf16ToUtf8(arguments[i]));
    LocalFree(arguments);
    return result;
}

std::string Utf16ToUtf8(const wchar_t* text)
{
    if (!text)
        return {};
    const int length = static_cast<int>(wcsnlen(text, maxArgumentLength));
    // WC_ERR_INVALID_CHARS turns an unpaired surrogate into an error instead of a replacement.
    const int bytes = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, length, nullptr, 0, nullptr, nullptr);
    if (bytes == 0)
        return {};
    // With an explicit length no terminator is counted: a lone "é" is one unit and gives 2 bytes.
    std::string result(static_cast<size_t>(bytes), '\0');
    if (WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, length, result.data(), bytes, nullptr, nullptr) == 0)
        return {};
    return result;
}

} // namespace velmora
