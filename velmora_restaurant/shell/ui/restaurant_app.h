#pragma once

#include <QWidget>

#include <memory>

class QStackedLayout;

class QTemporaryDir;

namespace velmora {

class AppRuntime;
class ToolkitLanguage;
class VmThemeContext;

// The root of the user interface: applies the language (and its direction) and the light or dark
// theme to the whole application, and shows the first screen. It owns the run's objects, so they
// live exactly as long as the interface that uses them.
class RestaurantApp : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(RestaurantApp)

public:
    RestaurantApp(std::unique_ptr<AppRuntime> runtime, QWidget* parent = nullptr);
    ~RestaurantApp() override;

    AppRuntime& runtime() const { return *m_runtime; }
    // "VELMORA Restaurant" in French and English, "VELMORA للمطاعم" in Arabic.
    QString title() const;
    // The folder of the program's own files (the counter's waiting operations among them).
    static QString dataFolder();

protected:
    bool event(QEvent* event) override;

private:
    void rebuild();

    // A test run's own folder for the counter's operations, removed with the run.
    std::unique_ptr<QTemporaryDir> m_runFolder;
    std::unique_ptr<AppRuntime> m_runtime;
    std::unique_ptr<ToolkitLanguage> m_toolkitLanguage;
    std::unique_ptr<VmThemeContext> m_theme;
    QWidget* m_home{nullptr};
    bool m_toldSessionNotKept{false};
};

} // namespace velmora
