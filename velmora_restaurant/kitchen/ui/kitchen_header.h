#pragma once

#include <QList>
#include <QWidget>

class QLabel;
class QPushButton;
class QToolButton;

namespace velmora {

class KitchenController;
class PosPrintPrefs;
class KitchenStrings;

// The top of the kitchen display: its title with the kitchen's load and the settings gear, the
// station chips, the online-only, grouping and automatic printing chips, and the suggested
// preparation time.
class KitchenHeader : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(KitchenHeader)

public:
    // The stations that get a chip, in their order.
    static const QStringList& stations();

    // `controller` and `prefs` must outlive the header. Without `withSettings` there is no gear.
    KitchenHeader(KitchenController& controller, PosPrintPrefs& prefs, bool withSettings, QWidget* parent = nullptr);

    // Follows the controller, the switches and the language; `grouped` is the page's switch.
    void rebuild(const KitchenStrings& strings, bool grouped);

Q_SIGNALS:
    void settingsRequested();
    void groupToggled();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPushButton* chip(const QString& key);

    KitchenController& m_controller;
    PosPrintPrefs& m_prefs;
    QLabel* m_title{nullptr};
    QLabel* m_load{nullptr};
    QToolButton* m_gear{nullptr};
    QWidget* m_chips{nullptr};
    QPushButton* m_all{nullptr};
    QList<QPushButton*> m_stationChips;
    QPushButton* m_onlineOnly{nullptr};
    QPushButton* m_group{nullptr};
    QPushButton* m_autoPrint{nullptr};
    QLabel* m_suggested{nullptr};
};

} // namespace velmora
