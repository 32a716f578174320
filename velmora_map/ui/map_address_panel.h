#pragma once

#include "velmora_map/domain/map_picker_colors.h"
#include "velmora_map/l10n/map_picker_strings.h"

#include <QFrame>

class QLabel;
class QLineEdit;
class QStackedWidget;
class QToolButton;

namespace velmora {

class MapClampedLabel;

// The address panel under the map: the address read from the pin with its edit button, or, once
// the user chose to edit it, a text field for the address customers and drivers will see.
class MapAddressPanel : public QFrame
{
    Q_OBJECT
    Q_DISABLE_COPY(MapAddressPanel)

public:
    MapAddressPanel(const MapPickerColors& colors, const MapPickerStrings& strings, QWidget* parent = nullptr);

    // The address line (not editing): `line` in bold when placed and not resolving; the edit button
    // only then.
    void showAddress(const QString& line, bool placed, bool resolving);
    // Switches to the text field for good, filled with `text` and focused.
    void startEditing(const QString& text);
    bool editing() const;
    QString typedText() const;

Q_SIGNALS:
    void editRequested();

private:
    MapPickerColors m_colors;
    QStackedWidget* m_stack{nullptr};
    QLabel* m_icon{nullptr};
    MapClampedLabel* m_street{nullptr};
    QToolButton* m_edit{nullptr};
    QLineEdit* m_field{nullptr};
    bool m_placed{false};
};

} // namespace velmora
