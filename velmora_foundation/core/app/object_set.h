#pragma once

#include <QtGlobal>

#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

namespace velmora {

// Told the type of every object looked for in any set (a debug run checks it against what the
// feature running now declares; see FeatureReading).
void noteLookup(std::type_index type);

// Objects found by their type: the API objects of a run, or the controllers of one restaurant.
// A feature adds what it makes and finds what the features before it made, without either
// naming the other's members. One object per type. Owned objects are disposed of (those that
// have dispose()) and destroyed in the reverse order of their adding.
class ObjectSet
{
    Q_DISABLE_COPY_MOVE(ObjectSet)

public:
    ObjectSet() = default;
    ~ObjectSet() { clear(); }

    template <class T> T* find() const
    {
        noteLookup(typeOf<T>());
        for (const Slot& slot : m_slots) {
            if (slot.type == typeOf<T>())
                return static_cast<T*>(slot.object);
        }
        return nullptr;
    }

    // An object that lives elsewhere and outlives the set; it replaces one of the same type.
    template <class T> T& add(T& object)
    {
        put(typeOf<T>(), &object, nullptr, nullptr);
        return object;
    }

    // An object the set keeps until clear() or its own end.
    template <class T> T& own(std::unique_ptr<T> object)
    {
        T* raw = object.get();
        std::function<void()> dispose;
        if constexpr (requires(T & t) { t.dispose(); })
            dispose = [raw] { raw->dispose(); };
        std::shared_ptr<void> keep(object.release(), [](void* p) { delete static_cast<T*>(p); });
        put(typeOf<T>(), raw, std::move(keep), std::move(dispose));
        return *raw;
    }

    // An object the set keeps until it is disposed of: disposeAll() destroys it, or hands it to
    // `handOver` when one is given, and find() no longer finds it. For what must not outlive the
    // session's end as it was, like the printing that would otherwise still print.
    template <class T>
    T& ownUntilDispose(std::unique_ptr<T> object,
                       std::type_identity_t<std::function<void(std::unique_ptr<T>)>> handOver = {})
    {
        T* raw = object.get();
        auto held = std::make_shared<std::unique_ptr<T>>(std::move(object));
        const std::type_index type = typeOf<T>();
        auto dispose = [this, type, held, handOver = std::move(handOver)] {
            for (Slot& slot : m_slots) {
                if (slot.type == type && slot.keep == held) {
                    slot.object = nullptr;
                    slot.keep.reset();
                    break;
                }
            }
            std::unique_ptr<T> taken = std::move(*held);
            if (handOver && taken)
                handOver(std::move(taken));
        };
        put(type, raw, held, std::move(dispose));
        return *raw;
    }

    // Forgets the object of type T; an owned one is destroyed.
    template <class T> void remove()
    {
        for (auto it = m_slots.begin(); it != m_slots.end(); ++it) {
            if (it->type == typeOf<T>()) {
                Slot gone = std::move(*it);
                m_slots.erase(it);
                return;
            }
        }
    }

    // Calls dispose() on every owned object that has one, the last added first; each once.
    void disposeAll()
    {
        for (auto slot = m_slots.rbegin(); slot != m_slots.rend(); ++slot) {
            if (slot->dispose)
                std::exchange(slot->dispose, nullptr)();
        }
    }

    // Destroys the owned objects, the last added first, and forgets every object.
    void clear()
    {
        while (!m_slots.empty()) {
            Slot last = std::move(m_slots.back());
            m_slots.pop_back();
            last.keep.reset();
        }
    }

    bool empty() const { return m_slots.empty(); }

    // The key the set finds objects of type T by. The pointer's type names the object's: it needs no
    // complete type, so finding an object needs only its class's declaration.
    template <class T> static std::type_index typeOf() { return std::type_index(typeid(T*)); }

private:
    struct Slot
    {
        std::type_index type;
        void* object;
        std::shared_ptr<void> keep;
        std::function<void()> dispose;
    };

    void put(std::type_index type, void* object, std::shared_ptr<void> keep, std::function<void()> dispose)
    {
        for (auto it = m_slots.begin(); it != m_slots.end(); ++it) {
            if (it->type == type) {
                m_slots.erase(it);
                break;
            }
        }
        m_slots.push_back(Slot{type, object, std::move(keep), std::move(dispose)});
    }

    std::vector<Slot> m_slots;
};

} // namespace velmora
