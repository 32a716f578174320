#pragma once

// The engine library's embedding interface: the C entry points a host program calls to run the
// application in a window of its own. Both hosts (Windows, and Qt's own windows elsewhere) import
// exactly this list; engine/velmora_engine.def names the same entries for the Windows import library.

#include <stdbool.h>
#include <stdint.h>

#ifdef _WIN32
#include <windows.h>
#ifdef VELMORA_ENGINE_BUILD
#define VELMORA_ENGINE_API __declspec(dllexport)
#else
#define VELMORA_ENGINE_API __declspec(dllimport)
#endif
// The host's native window and message types.
typedef HWND VelmoraWindowHandle;
typedef HMONITOR VelmoraMonitorHandle;
typedef UINT VelmoraMessage;
typedef WPARAM VelmoraWParam;
typedef LPARAM VelmoraLParam;
typedef LRESULT VelmoraMessageResult;
#else
#define VELMORA_ENGINE_API __attribute__((visibility("default")))
// Elsewhere the window is a QWidget, the monitor a QScreen, and a top-level message is a QEvent:
// its type as the message, its address as lParam.
typedef void* VelmoraWindowHandle;
typedef void* VelmoraMonitorHandle;
typedef unsigned int VelmoraMessage;
typedef uintptr_t VelmoraWParam;
typedef intptr_t VelmoraLParam;
typedef intptr_t VelmoraMessageResult;
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef struct VelmoraEngineState* VelmoraEngineRef;
typedef struct VelmoraViewControllerState* VelmoraViewControllerRef;
typedef struct VelmoraViewState* VelmoraViewRef;
typedef struct VelmoraPluginRegistrarState* VelmoraPluginRegistrarRef;

// Paths may be relative; the engine resolves them against the program's own folder.
typedef struct VelmoraEngineProject
{
    const wchar_t* assetFolder;
    const wchar_t* icuDataPath;
    const wchar_t* applicationFilePath;
    // Null or empty: the application's default entry.
    const char* entrypointName;
    int entrypointArgc;
    // UTF-8 texts.
    const char* const* entrypointArgv;
} VelmoraEngineProject;

typedef void (*VelmoraFrameCallback)(void* userData);

// An engine for the project, not yet running; null when there is no project.
VELMORA_ENGINE_API VelmoraEngineRef VelmoraEngineCreate(const VelmoraEngineProject* project);
// Takes over `engine` and starts it in a view of width by height device pixels. When the engine
// cannot start the controller has no engine and no view, and the library writes a diagnostic line
// to standard error.
VELMORA_ENGINE_API VelmoraViewControllerRef VelmoraViewControllerCreate(int width, int height, VelmoraEngineRef engine);
VELMORA_ENGINE_API VelmoraEngineRef VelmoraViewControllerGetEngine(VelmoraViewControllerRef controller);
VELMORA_ENGINE_API VelmoraViewRef VelmoraViewControllerGetView(VelmoraViewControllerRef controller);
VELMORA_ENGINE_API VelmoraWindowHandle VelmoraViewGetWindow(VelmoraViewRef view);
// True when the engine handled the message; `result` then holds the message result.
VELMORA_ENGINE_API bool VelmoraViewControllerHandleTopLevelMessage(VelmoraViewControllerRef controller,
                                                                   VelmoraWindowHandle window, VelmoraMessage message,
                                                                   VelmoraWParam wparam, VelmoraLParam lparam,
                                                                   VelmoraMessageResult* result);
VELMORA_ENGINE_API void VelmoraEngineReloadSystemFonts(VelmoraEngineRef engine);
// `callback` runs once, on the UI thread, after the next frame has been rendered.
VELMORA_ENGINE_API void VelmoraEngineSetNextFrameCallback(VelmoraEngineRef engine, VelmoraFrameCallback callback,
                                                          void* userData);
VELMORA_ENGINE_API void VelmoraViewControllerForceRedraw(VelmoraViewControllerRef controller);
// Null, with a diagnostic on standard error, when the engine is not running.
VELMORA_ENGINE_API VelmoraPluginRegistrarRef VelmoraEngineGetPluginRegistrar(VelmoraEngineRef engine,
                                                                             const char* pluginName);
VELMORA_ENGINE_API unsigned int VelmoraGetDpiForMonitor(VelmoraMonitorHandle monitor);
// After the process's standard streams were pointed at a new console.
VELMORA_ENGINE_API void VelmoraResyncOutputStreams(void);
// Shuts down and releases the view and the engine.
VELMORA_ENGINE_API void VelmoraViewControllerDestroy(VelmoraViewControllerRef controller);

#ifdef __cplusplus
} // extern "C"
#endif
