#pragma once

// The UI engine library's Windows embedding interface, as the host program uses it. The engine
// library is a load-time import of the program; this header only declares what the program calls.

#include <windows.h>

#define VELMORA_ENGINE_IMPORT __declspec(dllimport)

extern "C" {

typedef struct VelmoraEngineState* VelmoraEngineRef;
typedef struct VelmoraViewControllerState* VelmoraViewControllerRef;
typedef struct VelmoraViewState* VelmoraViewRef;
typedef struct VelmoraPluginRegistrarState* VelmoraPluginRegistrarRef;

// Paths may be relative; the engine library decides against which folder it resolves them.
struct VelmoraEngineProject
{
    const wchar_t* assetFolder;
    const wchar_t* icuDataPath;
    const wchar_t* applicationFilePath;
    // Null or empty: the application's default entry.
    const char* entrypointName;
    int entrypointArgc;
    // UTF-8 texts.
    const char* const* entrypointArgv;
};

typedef void (*VelmoraFrameCallback)(void* userData);

// An engine for the project, not yet running; null when the project is unusable.
VELMORA_ENGINE_IMPORT VelmoraEngineRef VelmoraEngineCreate(const VelmoraEngineProject* project);
// Takes over `engine` and starts it in a view of width by height device pixels. When the engine
// cannot start the controller has no engine and no view, and the library writes a diagnostic line
// to standard error.
VELMORA_ENGINE_IMPORT VelmoraViewControllerRef VelmoraViewControllerCreate(int width, int height,
                                                                           VelmoraEngineRef engine);
VELMORA_ENGINE_IMPORT VelmoraEngineRef VelmoraViewControllerGetEngine(VelmoraViewControllerRef controller);
VELMORA_ENGINE_IMPORT VelmoraViewRef VelmoraViewControllerGetView(VelmoraViewControllerRef controller);
VELMORA_ENGINE_IMPORT HWND VelmoraViewGetWindow(VelmoraViewRef view);
// True when the engine handled the message; `result` then holds the message result.
VELMORA_ENGINE_IMPORT bool VelmoraViewControllerHandleTopLevelMessage(VelmoraViewControllerRef controller, HWND window,
                                                                      UINT message, WPARAM wparam, LPARAM lparam,
                                                                      LRESULT* result);
VELMORA_ENGINE_IMPORT void VelmoraEngineReloadSystemFonts(VelmoraEngineRef engine);
// `callback` runs once, on the UI thread, after the next frame has been rendered.
VELMORA_ENGINE_IMPORT void VelmoraEngineSetNextFrameCallback(VelmoraEngineRef engine, VelmoraFrameCallback callback,
                                                             void* userData);
VELMORA_ENGINE_IMPORT void VelmoraViewControllerForceRedraw(VelmoraViewControllerRef controller);
// Null, with a diagnostic on standard error, when the engine is not running.
VELMORA_ENGINE_IMPORT VelmoraPluginRegistrarRef VelmoraEngineGetPluginRegistrar(VelmoraEngineRef engine,
                                                                                const char* pluginName);
VELMORA_ENGINE_IMPORT UINT VelmoraGetDpiForMonitor(HMONITOR monitor);
// After the process's standard streams were pointed at a new console.
VELMORA_ENGINE_IMPORT void VelmoraResyncOutputStreams(void);
// Shuts down and releases the view and the engine.
VELMORA_ENGINE_IMPORT void VelmoraViewControllerDestroy(VelmoraViewControllerRef controller);

} // extern "C"
