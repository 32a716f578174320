#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace velmora {

class AppL10n;
class Preferences;

// The interface language the user chose: "ar" (the default, right to left), "fr" or "en". Lives for
// the whole run; everything that shows text rebuilds on changed().
class LocaleController : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(LocaleController)

public:
    // Called with the new code after every change of language; open() stores the code with it.
    using ChangeHandler = std::function<void(const QString& code)>;

    // The preference that keeps the chosen language: the text "ar", "fr" or "en".
    static constexpr const char* preferenceKey = "velmora.locale";

    // `initial` when it is "ar", "fr" or "en", else Arabic.
    explicit LocaleController(const QString& initial = QStringLiteral("ar"), ChangeHandler onChanged = {},
                              QObject* parent = nullptr);

    // The language stored in `preferences`, which later changes are written back to; `preferences`
    // must outlive the controller. Never fails: without usable preferences (none, or a store that
    // could not be opened) the interface starts in Arabic and later choices hold for this run only.
    // A stored value that is not a supported language code also starts in Arabic; the next choice
    // replaces it.
    static std::unique_ptr<LocaleController> open(Preferences* preferences, QObject* parent = nullptr);

    // "ar", "fr" or "en".
    const QString& locale() const { return m_locale; }
    // The localization of the language in force.
    const AppL10n& l10n() const;

    // Switches to `code`. An unsupported code or the language already in force is ignored (no
    // changed()); otherwise the change handler runs, then changed() is emitted. A failed write of
    // the preference is not reported: the language still changes for this run.
    void set(const QString& code);

signals:
    void changed();

private:
    QString m_locale;
    ChangeHandler m_onChanged;
};

} // namespace velmora
