#pragma once

#include "engine/engine_embedding.h"
#include "engine/engine_project.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QWidget>

class QScreen;

namespace velmora {

// The program's top-level window. It starts the engine with the application file, registers the
// native plug-ins, holds the engine's view as its only content and stays hidden until the engine
// has rendered its first frame, so the user never sees an empty window. Every event is offered to
// the engine first. It never asks for more room than its screen has: content that needs more is the
// application's to scroll. The application finds this window by its object name.
class HostWindow : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(HostWindow)

public:
    static constexpr const char* windowClassName = "HOST_RUNNER_WIN32_WINDOW";

    explicit HostWindow(EngineProject project);
    ~HostWindow() override;

    // Places the window for the monitor nearest `origin` (origin and size in logical units at 96 DPI),
    // no larger than the room that monitor leaves from the origin on, and starts the engine view in
    // it, still hidden. False when the engine or its view could not be
    // created; the window is then never shown.
    bool open(const QString& title, QPoint origin, QSize size);
    // Closing the window ends the event loop.
    void setQuitWhenClosed(bool quit) { m_quitOnClose = quit; }

    VelmoraViewControllerRef viewController() const { return m_viewController; }

    // Each of x, y, width and height times dpi / 96, truncated toward zero.
    static QRect scaleForDpi(const QRect& logical, int dpi);
    // The screen nearest to `point` (virtual desktop coordinates), also when it lies outside all.
    static QScreen* screenNearest(QPoint point);

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The content's least size, never above the room of the window's screen: a page that needs
    // more scrolls inside the window.
    void fitMinimumToScreen();
    // The largest content the window's screen holds, frame and panels aside.
    QSize room() const;
    bool startEngineView();
    void stopEngineView();
    // The engine's next-frame callback; `self` is the window.
    static void showOnFirstFrame(void* self);

    EngineProject m_project;
    VelmoraViewControllerRef m_viewController{nullptr};
    bool m_quitOnClose{false};
};

} // namespace velmora
