#pragma once

#include <QWidget>

#include <memory>

namespace velmora {

class CustomerDisplayPage;
class DisplayChannel;
class LocaleController;
class Preferences;
class ToolkitLanguage;
class VmThemeContext;

// The root view of a start on the customer-display road: the language setting, the theme, and the
// customer display page over the program's display channel, waiting on its welcome. No session
// store, API client or controller of the counter is made.
class CustomerDisplayApp : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(CustomerDisplayApp)

public:
    explicit CustomerDisplayApp(std::unique_ptr<Preferences> preferences, QWidget* parent = nullptr);
    ~CustomerDisplayApp() override;

    CustomerDisplayPage& page() const { return *m_page; }

private:
    std::unique_ptr<Preferences> m_preferences;
    std::unique_ptr<LocaleController> m_locale;
    std::unique_ptr<ToolkitLanguage> m_toolkitLanguage;
    std::unique_ptr<VmThemeContext> m_theme;
    std::unique_ptr<DisplayChannel> m_channel;
    CustomerDisplayPage* m_page{nullptr};
};

} // namespace velmora
