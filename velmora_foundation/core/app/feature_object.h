#pragma once

#include "velmora_foundation/core/app/object_set.h"

#include <QString>

#include <typeindex>

namespace velmora {

// One object a feature makes or reads, named by its type and the set that holds it: the run's
// services (the API objects and the periods a test gives) or the controllers of one restaurant.
// The entries declare them so that the shell can check its list before anything runs.
struct FeatureObject
{
    enum class Set { services, controllers };

    std::type_index type;
    Set set{Set::controllers};
    // Read only once every feature has started (by a page, a tab, a tile, a strip or a link used
    // later): its maker may come anywhere in the list. Otherwise read while the feature starts, so
    // a controller's maker must come before the reader. Of what the shell makes: made only after
    // the features started.
    bool late{false};
    // Made by the feature's begin, when the session is made: there for every feature's start,
    // wherever the maker is listed.
    bool atBegin{false};
    // Absent by design in some runs (the periods only a test gives): no maker needs to be listed.
    bool absentByDesign{false};

    FeatureObject afterStart() const
    {
        FeatureObject read = *this;
        read.late = true;
        return read;
    }
    FeatureObject madeAtBegin() const
    {
        FeatureObject made = *this;
        made.atBegin = true;
        return made;
    }
    FeatureObject optional() const
    {
        FeatureObject read = *this;
        read.absentByDesign = true;
        return read;
    }
};

// "velmora::KitchenApi" for the type of KitchenApi objects.
QString objectTypeName(std::type_index type);

// An object of the run's services.
template <class T> FeatureObject inServices()
{
    return FeatureObject{ObjectSet::typeOf<T>(), FeatureObject::Set::services};
}

// An object of one restaurant's controllers.
template <class T> FeatureObject inControllers()
{
    return FeatureObject{ObjectSet::typeOf<T>(), FeatureObject::Set::controllers};
}

} // namespace velmora
