#pragma once

#include <QString>
#include <QWidget>

class QMenu;
class QPushButton;
class QToolButton;

namespace velmora {

class LocaleController;
class TablesController;

// The page's toolbar: the section menu (only when the board lists sections), "Add table" (off
// while an action runs) and "Print all codes" (on as soon as the board holds a table, whatever the
// section; it prints the tables shown).
class TablesToolbar : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(TablesToolbar)

public:
    // `controller` and `locale` must outlive the toolbar.
    TablesToolbar(TablesController& controller, LocaleController& locale, QWidget* parent = nullptr);

    void rebuild();

signals:
    void addRequested();
    void printAllRequested();

private:
    void openSections();

    TablesController& m_controller;
    LocaleController& m_locale;
    QToolButton* m_sections{nullptr};
    QPushButton* m_add{nullptr};
    QPushButton* m_printAll{nullptr};
};

} // namespace velmora
