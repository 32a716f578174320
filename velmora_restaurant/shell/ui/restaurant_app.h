#pragma once

#include "velmora_restaurant/shell/state/home_services.h"

#include <QWidget>

#include <memory>

class QStackedLayout;

class QTemporaryDir;

namespace velmora {

class AppRuntime;

// The root of the user interface: applies the language (and its direction) and the light or dark
// theme to the whole application, and shows the first screen. It owns the run's objects, so they
// live exactly as long as the interface that uses them.
class RestaurantApp : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(RestaurantApp)

public:
    // `later`: the screens are made by buildScreens(), once the application is in its window.
    enum class Screens { now, later };

    explicit RestaurantApp(std::unique_ptr<AppRuntime> runtime, Screens screens = Screens::now,
                           QWidget* parent = nullptr);
    ~RestaurantApp() override;

    AppRuntime& runtime() const { return *m_runtime; }
    // "VELMORA Restaurant" in French and English, "VELMORA للمطاعم" in Arabic.
    QString title() const;
    // The folder of the program's own files (the counter's waiting operations among them).
    static QString dataFolder();

    // Makes the screens as children of this widget where it stands, shown at once when it is: a
    // screen moved into another parent afterwards is polished by the style again. Once only.
    void buildScreens();

protected:
    bool event(QEvent* event) override;

private:
    void rebuild();

    // A test run's own folder for the counter's operations, removed with the run.
    std::unique_ptr<QTemporaryDir> m_runFolder;
    std::unique_ptr<AppRuntime> m_runtime;
    HomeServices m_homeServices;
    QWidget* m_home{nullptr};
    bool m_toldSessionNotKept{false};
};

} // namespace velmora
