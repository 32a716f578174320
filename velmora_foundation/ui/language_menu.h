#pragma once

#include <QPointer>
#include <QToolButton>

class QMenu;

namespace velmora {

class LocaleController;

// The language control: an icon button (test key "language-menu") whose menu offers
// "العربية", "Français" and "English" in that order, each written in its own language (test keys
// "language-ar", "language-fr", "language-en"). Choosing one switches the interface language.
class LanguageMenu : public QToolButton
{
    Q_OBJECT
    Q_DISABLE_COPY(LanguageMenu)

public:
    explicit LanguageMenu(LocaleController* locale, QWidget* parent = nullptr);

    QMenu* languages() const { return m_menu; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void choose(const QString& code);
    void rebuild();
    void updateIcon();

    QPointer<LocaleController> m_locale;
    QMenu* m_menu{nullptr};
};

} // namespace velmora
