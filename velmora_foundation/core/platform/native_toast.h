#pragma once

// No Qt here: toast_sender_win.cpp includes this header and talks to the Windows shell only.

#include <string>

namespace velmora::native {

// The program's identity with the Windows notification service.
inline constexpr const wchar_t* toastAppName = L"Velmora Restaurant";
inline constexpr const wchar_t* toastAppUserModelId = L"Velmora.Restaurant";
inline constexpr const wchar_t* toastActivatorGuid = L"9dead0ce-3f69-43b0-b067-1ff90a6c0435";

// Called on the UI thread when the user activates one of our toasts.
using ToastActivated = void (*)();

// Registers the program with the notification service. False with `error` filled when refused.
bool initializeToasts(ToastActivated onActivated, std::wstring& error) noexcept;

// Shows one silent toast: the title on the first line, the body on the second, no buttons.
bool showToast(int id, const std::wstring& title, const std::wstring& body, std::wstring& error) noexcept;

} // namespace velmora::native
