// Windows only: the toasts of the program through the shell's notification area. Windows shows a
// notification-area balloon as a toast credited to the process's application user model id, so
// the program registers that id, adds one icon identified by the program's activator GUID and
// hears the user's click on the toast through a message-only window on the UI thread.
#include "velmora_foundation/core/platform/native_toast.h"

#include <windows.h>

#include <shellapi.h>
#include <shobjidl.h>

#include <cwchar>

namespace velmora::native {

namespace {

// 9dead0ce-3f69-43b0-b067-1ff90a6c0435, the program's toast activator.
constexpr GUID activatorGuid{0x9dead0ce, 0x3f69, 0x43b0, {0xb0, 0x67, 0x1f, 0xf9, 0x0a, 0x6c, 0x04, 0x35}};
constexpr UINT trayCallbackMessage = WM_APP + 0x5a;
constexpr const wchar_t* windowClassName = L"VelmoraToastSink";

HWND g_sink = nullptr;
ToastActivated g_onActivated = nullptr;

LRESULT CALLBACK sinkProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == trayCallbackMessage) {
        // With NOTIFYICON_VERSION_4 the event is in the low word of lParam.
        const UINT event = LOWORD(lParam);
        if ((event == NIN_BALLOONUSERCLICK || event == NIN_SELECT || event == WM_LBUTTONUP) && g_onActivated)
            g_onActivated();
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void describeLastError(const wchar_t* what, std::wstring& error)
{
    wchar_t text[64];
    std::swprintf(text, sizeof text / sizeof text[0], L" (error %lu)", static_cast<unsigned long>(GetLastError()));
    error = std::wstring(what) + text;
}

NOTIFYICONDATAW iconData()
{
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof data;
    data.hWnd = g_sink;
    data.uFlags = NIF_GUID;
    data.guidItem = activatorGuid;
    return data;
}

void copyText(wchar_t* target, std::size_t capacity, const std::wstring& text)
{
    // The shell takes bounded texts; a long body is cut rather than refused.
    std::wcsncpy(target, text.c_str(), capacity - 1);
    target[capacity - 1] = L'\0';
}

} // namespace

bool initializeToasts(ToastActivated onActivated, std::wstring& error) noexcept
{
    if (FAILED(SetCurrentProcessExplicitAppUserModelID(toastAppUserModelId))) {
        error = L"the application id was refused";
        return false;
    }
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = sinkProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = windowClassName;
    if (!RegisterClassExW(&windowClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
        describeLastError(L"cannot register the toast window class", error);
        return false;
    }
    g_sink = CreateWindowExW(0, windowClassName, toastAppName, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance, nullptr);
    if (!g_sink) {
        describeLastError(L"cannot create the toast window", error);
        return false;
    }
    NOTIFYICONDATAW data = iconData();
    data.uFlags |= NIF_MESSAGE | NIF_TIP | NIF_ICON;
    data.uCallbackMessage = trayCallbackMessage;
    data.hIcon = LoadIconW(nullptr, MAKEINTRESOURCEW(32512)); // IDI_APPLICATION
    copyText(data.szTip, sizeof data.szTip / sizeof data.szTip[0], toastAppName);
    // An icon of this GUID left behind by an earlier run that ended abruptly would refuse the add.
    Shell_NotifyIconW(NIM_DELETE, &data);
    if (!Shell_NotifyIconW(NIM_ADD, &data)) {
        describeLastError(L"the notification area refused the program", error);
        DestroyWindow(g_sink);
        g_sink = nullptr;
        return false;
    }
    data.uVersion = NOTIFYICON_VERSION_4;
    Shell_NotifyIconW(NIM_SETVERSION, &data);
    g_onActivated = onActivated;
    return true;
}

void showToast(int id, const std::wstring& title, const std::wstring& body, ToastFailed onFailure) noexcept
{
    (void)id; // Each balloon replaces the one before; the id only orders them on our side.
    std::wstring error;
    if (!g_sink) {
        error = L"toasts are not initialised";
    } else {
        NOTIFYICONDATAW data = iconData();
        data.uFlags |= NIF_INFO;
        // The program plays its own tones: the toast itself is silent.
        data.dwInfoFlags = NIIF_NONE | NIIF_NOSOUND | NIIF_RESPECT_QUIET_TIME;
        copyText(data.szInfoTitle, sizeof data.szInfoTitle / sizeof data.szInfoTitle[0], title);
        copyText(data.szInfo, sizeof data.szInfo / sizeof data.szInfo[0], body);
        if (Shell_NotifyIconW(NIM_MODIFY, &data))
            return;
        describeLastError(L"the toast was refused", error);
    }
    if (onFailure)
        onFailure(error);
}

} // namespace velmora::native
