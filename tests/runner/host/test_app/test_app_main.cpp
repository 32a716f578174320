// A stand-in application file for the host program's tests and start-up benchmark. It reports what
// it sees, one event per line on standard output, and then closes the host window:
//   args N / arg I HEX          the arguments it received (UTF-8, hex encoded)
//   plugins A,B,...             the registered plug-ins, in registration order
//   cloud-active 0|1
//   entry window-visible 0|1    whether the host window was already visible when the entry ran
//   window-title TEXT
//   root-view-set visible 0|1   right after handing the root view (from a timer, or at once)
//   root-painted WxH            the root view's first paint, with its size
//   panel-laid-out 0|1          whether the root view's layout had placed its child at its first paint
//   window-shown                the host window became visible (the benchmark's marker)
//   window-geometry X Y W H DW DH  frame position and content size (device-independent), content
//                               size in device pixels
//   set-font / fonts-reloaded   the application font changed / the engine reported it
//   root-destroyed              the engine released the root view
//   multimedia-loaded 0|1       whether Qt Multimedia is in the process when the entry runs
//   sound multimedia-loaded 0|1 the same after a sound was asked for (VELMORA_TEST_PLAY_SOUND set)
//   sound-outcome failed|other  what became of that sound at once
#include "engine/app_host.h"
#include "engine/plugin_registry.h"
#include "plugins/audio_playback_service.h"
#include "plugins/cloud_core_service.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <dlfcn.h>

#include <cstdio>

namespace {

void say(const QByteArray& line)
{
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

QByteArray multimediaLoaded()
{
    void* handle = dlopen("libQt6Multimedia.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (handle)
        dlclose(handle);
    return handle ? "1" : "0";
}

QWidget* findHostWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String("HOST_RUNNER_WIN32_WINDOW"))
            return widget;
    }
    return nullptr;
}

// A child inside the root view's layout: its first paint tells whether the layout had placed it.
class Panel : public QWidget
{
protected:
    void paintEvent(QPaintEvent*) override
    {
        if (m_painted)
            return;
        m_painted = true;
        const bool placed = !size().isEmpty() && geometry() == parentWidget()->layout()->contentsRect();
        say(QByteArray("panel-laid-out ") + (placed ? "1" : "0"));
    }

private:
    bool m_painted{false};
};

class RootView : public QWidget
{
public:
    RootView()
    {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(new Panel);
    }
    ~RootView() override { say("root-destroyed"); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0xFD, 0xC2, 0x18));
        if (!m_painted) {
            m_painted = true;
            say("root-painted " + QByteArray::number(width()) + "x" + QByteArray::number(height()));
        }
    }

private:
    bool m_painted{false};
};

// Follows the host window: reports its first showing and then drives the rest of the script.
class Script : public QObject
{
public:
    explicit Script(QWidget* window) : QObject(window), m_window{window} { window->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window && event->type() == QEvent::Show && !m_shown) {
            m_shown = true;
            say("window-shown");
            const QRect frame = m_window->frameGeometry();
            const QSize device = m_window->size() * m_window->devicePixelRatioF();
            say("window-geometry " + QByteArray::number(frame.x()) + " " + QByteArray::number(frame.y()) + " " +
                QByteArray::number(m_window->width()) + " " + QByteArray::number(m_window->height()) + " " +
                QByteArray::number(device.width()) + " " + QByteArray::number(device.height()));
            QTimer::singleShot(0, this, &Script::changeFont);
        }
        return false;
    }

    void changeFont()
    {
        say("set-font");
        QFont font = QApplication::font();
        font.setPointSize(font.pointSize() + 3);
        QApplication::setFont(font);
    }

    void fontsReloaded()
    {
        say("fonts-reloaded");
        if (!m_closing) {
            m_closing = true;
            QTimer::singleShot(0, m_window, &QWidget::close);
        }
    }

private:
    QPointer<QWidget> m_window;
    bool m_shown{false};
    bool m_closing{false};
};

} // namespace

extern "C" __attribute__((visibility("default"))) void velmora_app_main(velmora::AppHost* host)
{
    const QByteArrayList arguments = host->arguments();
    say("args " + QByteArray::number(arguments.size()));
    for (qsizetype i = 0; i < arguments.size(); ++i)
        say("arg " + QByteArray::number(i) + " " + arguments.at(i).toHex());
    say("plugins " + host->plugins().pluginNames().join(QLatin1Char(',')).toUtf8());
    auto* cloud = host->plugins().get<velmora::CloudCoreService>();
    say(QByteArray("cloud-active ") + (cloud && cloud->isActive() ? "1" : "0"));
    say("multimedia-loaded " + multimediaLoaded());
    if (qEnvironmentVariableIsSet("VELMORA_TEST_PLAY_SOUND")) {
        auto* audio = host->plugins().get<velmora::AudioPlaybackService>();
        audio->play(QStringLiteral("data/sounds/none.wav"), 0.5);
        say("sound multimedia-loaded " + multimediaLoaded());
        say(QByteArray("sound-outcome ") +
            (audio->outcome() == velmora::AudioPlaybackService::Outcome::failed ? "failed" : "other"));
    }

    QWidget* window = findHostWindow();
    if (!window) {
        say("entry no-window");
        return;
    }
    say(QByteArray("entry window-visible ") + (window->isVisible() ? "1" : "0"));
    say("window-title " + window->windowTitle().toUtf8());
    auto* script = new Script(window);
    host->setFontsReloadedHandler([script] { script->fontsReloaded(); });

    // Handed later, as an application that loads something first would; or at once inside the entry
    // when VELMORA_TEST_ROOT_AT_ONCE is set, so the first frame can follow right away.
    const auto handRootView = [host, window] {
        host->setRootView(new RootView);
        say(QByteArray("root-view-set visible ") + (window->isVisible() ? "1" : "0"));
    };
    if (qEnvironmentVariableIsSet("VELMORA_TEST_ROOT_AT_ONCE"))
        handRootView();
    else
        QTimer::singleShot(20, window, handRootView);
}
