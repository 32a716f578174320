#include "runner/host_window.h"

#include "runner/register_native_plugins.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

#include <limits>
#include <utility>

namespace velmora {

HostWindow::HostWindow(EngineProject project) : m_project{std::move(project)}
{
    setObjectName(QString::fromLatin1(windowClassName));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The engine goes before the event loop is left, while the application's objects still exist;
    // releasing it from the close event itself could pull the root view out from under the
    // application's own code that closed the window.
    if (QCoreApplication* application = QCoreApplication::instance())
        connect(application, &QCoreApplication::aboutToQuit, this, &HostWindow::stopEngineView);
}

HostWindow::~HostWindow()
{
    stopEngineView();
}

bool HostWindow::open(const QString& title, QPoint origin, QSize size)
{
    stopEngineView();
    hide();

    // Sizes are given at 96 DPI and scaled to the monitor's real DPI by the truncation rule, which
    // gives device pixels. Qt positions and sizes widgets in device-independent pixels and multiplies
    // them by the screen's device pixel ratio itself, so the device rectangle is divided by that
    // ratio here: the window ends up with the computed device size, exactly when the ratio is whole
    // (1 or 2) and within one device pixel when Qt scales by a fraction, as its units are whole.
    // The position is that of the frame, the size that of the content, as the window system places
    // frames itself.
    QScreen* screen = screenNearest(origin);
    const QRect device = scaleForDpi(QRect(origin, size), Engine::monitorDpi(screen));
    const qreal ratio = screen ? screen->devicePixelRatio() : 1.0;
    if (screen)
        setScreen(screen);
    setWindowTitle(title);
    // The window exists from here on, hidden, so the window system knows its frame when it places it.
    // Its native window carries the same name, for the application looking it up through Qt.
    create();
    if (QWindow* native = windowHandle())
        native->setObjectName(QString::fromLatin1(windowClassName));
    move(qRound(device.x() / ratio), qRound(device.y() / ratio));
    resize(qRound(device.width() / ratio), qRound(device.height() / ratio));
    return startEngineView();
}

QRect HostWindow::scaleForDpi(const QRect& logical, int dpi)
{
    const double scale = dpi / 96.0;
    const auto scaled = [scale](int value) { return static_cast<int>(value * scale); };
    return {scaled(logical.x()), scaled(logical.y()), scaled(logical.width()), scaled(logical.height())};
}

QScreen* HostWindow::screenNearest(QPoint point)
{
    QScreen* nearest = nullptr;
    qint64 best = std::numeric_limits<qint64>::max();
    for (QScreen* screen : QGuiApplication::screens()) {
        const QRect area = screen->geometry();
        const qint64 dx = qMax(qMax(qint64(area.left()) - point.x(), qint64(point.x()) - area.right()), qint64(0));
        const qint64 dy = qMax(qMax(qint64(area.top()) - point.y(), qint64(point.y()) - area.bottom()), qint64(0));
        const qint64 distance = dx * dx + dy * dy;
        if (distance < best) {
            best = distance;
            nearest = screen;
        }
    }
    return nearest ? nearest : QGuiApplication::primaryScreen();
}

bool HostWindow::startEngineView()
{
    stopEngineView();
    const QSize client = size() * devicePixelRatioF();
    auto controller = ViewController::create(client.width(), client.height(), std::make_unique<Engine>(m_project));
    if (!controller->engine() || !controller->view())
        return false;
    m_viewController = std::move(controller);

    Engine& engine = *m_viewController->engine();
    registerNativePlugins(engine);
    QWidget* view = m_viewController->view();
    layout()->addWidget(view);
    view->setFocus();
    engine.setNextFrameCallback([this] { showOnFirstFrame(); });
    // A frame rendered from now on finds the callback in place.
    m_viewController->forceRedraw();
    return true;
}

void HostWindow::stopEngineView()
{
    // Cleared first: events sent while the engine goes down no longer reach it.
    if (auto controller = std::move(m_viewController))
        controller.reset();
}

void HostWindow::showOnFirstFrame()
{
    showNormal();
}

bool HostWindow::event(QEvent* event)
{
    if (m_viewController && m_viewController->offerTopLevelEvent(event))
        return true;
    if (event->type() == QEvent::ApplicationFontChange && m_viewController && m_viewController->engine())
        m_viewController->engine()->reloadSystemFonts();
    return QWidget::event(event);
}

void HostWindow::closeEvent(QCloseEvent* event)
{
    event->accept();
    if (m_quitOnClose)
        QCoreApplication::quit();
}

} // namespace velmora
