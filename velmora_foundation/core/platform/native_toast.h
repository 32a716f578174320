#pragma once

// No Qt here: toast_sender_win.cpp includes this header and talks to the Windows shell only;
// toast_sender_unix.cpp serves the same calls through the desktop notification service.

#include <functional>
#include <string>

namespace velmora::native {

// The program's identity with the notification service.
inline constexpr const wchar_t* toastAppName = L"Velmora Restaurant";
inline constexpr const wchar_t* toastAppUserModelId = L"Velmora.Restaurant";
inline constexpr const wchar_t* toastActivatorGuid = L"9dead0ce-3f69-43b0-b067-1ff90a6c0435";

// Called on the UI thread when the user activates one of our toasts.
using ToastActivated = void (*)();

// Told why a toast was not shown: at once, or later from the event loop where the service answers
// later.
using ToastFailed = std::function<void(const std::wstring& error)>;

// Registers the program with the notification service; `onActivated` replaces the one of an
// earlier call. False with `error` filled when refused. Runs on the UI thread.
bool initializeToasts(ToastActivated onActivated, std::wstring& error) noexcept;

// Shows one silent toast: the title on the first line, the body on the second, no buttons. A
// refusal goes to `onFailure` when there is one. Runs on the UI thread.
void showToast(int id, const std::wstring& title, const std::wstring& body, ToastFailed onFailure) noexcept;

} // namespace velmora::native
