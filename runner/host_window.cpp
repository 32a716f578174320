#include "runner/host_window.h"

#include "runner/paint_trace.h"
#include "runner/register_native_plugins.h"
#include "runner/startup_trace.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace velmora {

HostWindow::HostWindow(EngineProject project) : m_project{std::move(project)}
{
    setObjectName(QString::fromLatin1(windowClassName));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The window's least size is the content's within the screen's room (fitMinimumToScreen), never
    // the content's alone: a window taller than the screen would hide its own foot.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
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
    const QRect device = scaleForDpi(QRect(origin, size), static_cast<int>(VelmoraGetDpiForMonitor(screen)));
    const qreal ratio = screen ? screen->devicePixelRatio() : 1.0;
    if (screen)
        setScreen(screen);
    setWindowTitle(title);
    // The window exists from here on, hidden, so the window system knows its frame when it places it.
    // Its native window carries the same name, for the application looking it up through Qt.
    create();
    if (QWindow* native = windowHandle()) {
        native->setObjectName(QString::fromLatin1(windowClassName));
        connect(native, &QWindow::screenChanged, this, &HostWindow::fitMinimumToScreen);
    }
    StartupTrace::watch(this);
    PaintTrace::watch();
    const QPoint at(qRound(device.x() / ratio), qRound(device.y() / ratio));
    QSize content(qRound(device.width() / ratio), qRound(device.height() / ratio));
    if (screen) {
        // Where no window manager constrains it, a window larger than the screen would open cut off:
        // the first size fits the screen's room (less its panels) from the origin on.
        const QRect room = screen->availableGeometry();
        content = content.boundedTo(
            QSize(room.right() + 1 - qMax(at.x(), room.left()), room.bottom() + 1 - qMax(at.y(), room.top())));
    }
    move(at);
    resize(content);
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

    const std::wstring assetFolder = m_project.assetFolder.toStdWString();
    const std::wstring icuDataPath = m_project.icuDataPath.toStdWString();
    const std::wstring applicationFilePath = m_project.applicationFilePath.toStdWString();
    std::vector<const char*> arguments;
    arguments.reserve(static_cast<size_t>(m_project.entrypointArguments.size()));
    for (const QByteArray& argument : std::as_const(m_project.entrypointArguments))
        arguments.push_back(argument.constData());
    const VelmoraEngineProject project{
        .assetFolder = assetFolder.c_str(),
        .icuDataPath = icuDataPath.c_str(),
        .applicationFilePath = applicationFilePath.c_str(),
        .entrypointName = m_project.entrypointName.constData(),
        .entrypointArgc = static_cast<int>(arguments.size()),
        .entrypointArgv = arguments.data(),
    };
    VelmoraEngineRef engine = VelmoraEngineCreate(&project);
    if (!engine)
        return false;
    m_viewController = VelmoraViewControllerCreate(client.width(), client.height(), engine);
    VelmoraEngineRef running = VelmoraViewControllerGetEngine(m_viewController);
    VelmoraViewRef view = VelmoraViewControllerGetView(m_viewController);
    if (!running || !view) {
        stopEngineView();
        return false;
    }

    registerNativePlugins(running);
    auto* content = static_cast<QWidget*>(VelmoraViewGetWindow(view));
    layout()->addWidget(content);
    content->setFocus();
    VelmoraEngineSetNextFrameCallback(running, &HostWindow::showOnFirstFrame, this);
    // A frame rendered from now on finds the callback in place.
    VelmoraViewControllerForceRedraw(m_viewController);
    return true;
}

void HostWindow::stopEngineView()
{
    // Cleared first: events sent while the engine goes down no longer reach it.
    if (VelmoraViewControllerRef controller = std::exchange(m_viewController, nullptr))
        VelmoraViewControllerDestroy(controller);
}

void HostWindow::showOnFirstFrame(void* self)
{
    static_cast<HostWindow*>(self)->showNormal();
    // Showing posts every widget a request to repaint later, and its layouts a request to settle.
    // Handled now, before the window system exposes the window, they join its first paint; left to
    // the event loop, some come after it and paint the window a second time right away.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
}

bool HostWindow::event(QEvent* event)
{
    if (m_viewController) {
        VelmoraMessageResult result = 0;
        if (VelmoraViewControllerHandleTopLevelMessage(m_viewController, this,
                                                       static_cast<VelmoraMessage>(event->type()), 0,
                                                       reinterpret_cast<VelmoraLParam>(event), &result))
            return true;
    }
    if (event->type() == QEvent::ApplicationFontChange && m_viewController)
        VelmoraEngineReloadSystemFonts(VelmoraViewControllerGetEngine(m_viewController));
    const bool handled = QWidget::event(event);
    // The layout has just settled the content's sizes, or settled them as the window was shown.
    if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show)
        fitMinimumToScreen();
    return handled;
}

QSize HostWindow::room() const
{
    const QScreen* shown = screen();
    if (!shown)
        return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    // The room the screen leaves (less its panels), less the frame the window system adds.
    const QSize frame = frameGeometry().size() - geometry().size();
    return (shown->availableGeometry().size() - frame).expandedTo(QSize(0, 0));
}

void HostWindow::fitMinimumToScreen()
{
    const QSize wanted = layout()->totalMinimumSize().boundedTo(room());
    if (wanted != minimumSize())
        setMinimumSize(wanted);
}

void HostWindow::closeEvent(QCloseEvent* event)
{
    event->accept();
    if (m_quitOnClose)
        QCoreApplication::quit();
}

} // namespace velmora
