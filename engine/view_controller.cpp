#include "engine/view_controller.h"

#include <QEvent>
#include <QVBoxLayout>

namespace velmora {

std::unique_ptr<ViewController> ViewController::create(int width, int height, std::unique_ptr<Engine> engine)
{
    std::unique_ptr<ViewController> controller{new ViewController};
    if (!engine)
        return controller;

    auto view = std::make_unique<QWidget>();
    view->setObjectName(QStringLiteral("velmora_engine_view"));
    view->setFocusPolicy(Qt::StrongFocus);
    auto* layout = new QVBoxLayout(view.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Qt lays widgets out in device-independent pixels.
    const qreal ratio = view->devicePixelRatioF();
    view->resize(qRound(width / ratio), qRound(height / ratio));

    if (!engine->run(view.get()))
        return controller;
    controller->m_view = view.release();
    controller->m_engine = std::move(engine);
    return controller;
}

ViewController::~ViewController()
{
    delete m_view.data();
    m_engine.reset();
}

bool ViewController::offerTopLevelEvent(QEvent* event)
{
    // Qt hands input, focus and paint events straight to the view's own widgets, so the engine has
    // no top-level window event of its own to claim: every event goes on to the host.
    Q_UNUSED(event);
    return false;
}

void ViewController::forceRedraw()
{
    if (m_engine)
        m_engine->scheduleFrame();
    if (m_view)
        m_view->update();
}

} // namespace velmora
