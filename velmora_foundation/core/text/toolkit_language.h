#pragma once

#include <QObject>
#include <QPointer>

#include <memory>

class QTranslator;

namespace velmora {

class LocaleController;

// Makes Qt follow the interface language: the whole application is laid out right to left in
// Arabic, Qt's own texts (standard buttons, dialogs, pickers) are translated, and dates and numbers
// of Qt's controls use the language's conventions with Western digits. Applies the language at
// construction and again on every change; create it right after the LocaleController so that it
// runs before the screens rebuild. Installs its translator into the running QGuiApplication.
class ToolkitLanguage : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(ToolkitLanguage)

public:
    explicit ToolkitLanguage(LocaleController* locale, QObject* parent = nullptr);
    ~ToolkitLanguage() override;

private:
    void apply();

    QPointer<LocaleController> m_locale;
    std::unique_ptr<QTranslator> m_qtTranslator;
};

} // namespace velmora
