#pragma once

#include "engine/engine.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QEvent;

namespace velmora {

// Owns a running engine and the view it draws in. When the engine cannot start (the application
// file is missing or has no entry) the controller holds neither engine nor view; the engine has
// written its diagnostic line.
class ViewController
{
public:
    // width and height in device pixels.
    static std::unique_ptr<ViewController> create(int width, int height, std::unique_ptr<Engine> engine);
    // Releases the view (with the application's root view) and then the engine and its plug-ins,
    // so the application's widgets can still reach the plug-ins while they are torn down.
    ~ViewController();
    ViewController(const ViewController&) = delete;
    ViewController& operator=(const ViewController&) = delete;

    Engine* engine() const { return m_engine.get(); }
    QWidget* view() const { return m_view.data(); }

    // The host's top-level window offers each of its events here first; true means the engine
    // took it and the host must not process it further.
    bool offerTopLevelEvent(QEvent* event);
    void forceRedraw();

private:
    ViewController() = default;

    std::unique_ptr<Engine> m_engine;
    QPointer<QWidget> m_view;
};

} // namespace velmora
