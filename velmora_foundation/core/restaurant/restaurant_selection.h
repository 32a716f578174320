#pragma once

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace velmora {

class Preferences;

// Which of the user's restaurants is being worked on. None means the user's first active
// restaurant. The choice is kept in the preferences under "selected_restaurant_id"; it is not
// cleared at sign-out.
class RestaurantSelection final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(RestaurantSelection)

public:
    static constexpr const char* preferenceKey = "selected_restaurant_id";

    // Reads the stored choice. Never fails: unreadable preferences give no selection.
    // `preferences` must outlive the selection.
    static QCoro::Task<std::unique_ptr<RestaurantSelection>> open(Preferences& preferences);

    RestaurantSelection(Preferences& preferences, std::optional<QString> id);

    std::optional<QString> id() const { return m_id; }

    // Chooses another restaurant: listeners hear of it at once, then the choice is stored. A
    // choice that cannot be stored still holds until the program ends.
    void select(const QString& id);

Q_SIGNALS:
    void changed();

private:
    Preferences& m_preferences;
    std::optional<QString> m_id;
};

} // namespace velmora
