#include "velmora_foundation/core/restaurant/restaurant_selection.h"

#include "velmora_foundation/core/storage/preferences.h"

namespace velmora {

namespace {
const QString kSelectionKey = QString::fromLatin1(RestaurantSelection::preferenceKey);
}

QCoro::Task<std::unique_ptr<RestaurantSelection>> RestaurantSelection::open(Preferences& preferences)
{
    std::optional<QString> id = preferences.string(kSelectionKey);
    if (id && id->isEmpty())
        id.reset();
    co_return std::make_unique<RestaurantSelection>(preferences, std::move(id));
}

RestaurantSelection::RestaurantSelection(Preferences& preferences, std::optional<QString> id)
    : m_preferences(preferences), m_id(std::move(id))
{
}

void RestaurantSelection::select(const QString& id)
{
    if (m_id == id)
        return;
    m_id = id;
    Q_EMIT changed();
    // A failed store is not reported: the choice holds for this run, the next start takes the
    // previously stored one.
    m_preferences.setValue(kSelectionKey, id);
}

} // namespace velmora
