#pragma once

#include <QHash>
#include <QString>
#include <QWidget>

class QComboBox;
class QLabel;
class QVBoxLayout;

namespace velmora {

class KitchenController;
class KitchenSettingsController;
class LocaleController;

// The settings page's station setup: each menu item with the kitchen station that prepares it, in
// a drop-down that owners and managers change. It shows the kitchen display's list as it is: a
// refused change falls back to the station the list holds.
class KitchenSettingsStations : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(KitchenSettingsStations)

public:
    static constexpr const char* itemKeyPrefix = "station-item-";
    static constexpr const char* pickKeyPrefix = "station-pick-";

    // The controllers and `locale` must outlive the section.
    KitchenSettingsStations(KitchenController& kitchen, KitchenSettingsController& settings, LocaleController& locale,
                            QWidget* parent = nullptr);

    void rebuild();

private:
    struct Row
    {
        QWidget* row{nullptr};
        QLabel* name{nullptr};
        QLabel* category{nullptr};
        QComboBox* pick{nullptr};
    };

    Row makeRow(const QString& itemId);

    KitchenController& m_kitchen;
    KitchenSettingsController& m_settings;
    LocaleController& m_locale;
    QLabel* m_title{nullptr};
    QLabel* m_hint{nullptr};
    QVBoxLayout* m_rows{nullptr};
    QHash<QString, Row> m_rowOf;
};

} // namespace velmora
