#pragma once
#include <any>
#include <cstddef>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <utility>

#include "engine/core/Delegate.h"

namespace game {

/// Keys of the game-wide event bus.
enum class EventType : std::int32_t { DrawOver = 0 };

/// Name of an event key for messages ("DrawOver"); unknown values give their number.
std::string eventTypeName(EventType key);

/// Listener with no arguments.
using CallBack = ink::Delegate<>;
/// Listener with one argument.
template <class T>
using CallBack1 = ink::Delegate<T>;
/// Listener with two arguments.
template <class T, class X>
using CallBack2 = ink::Delegate<T, X>;
/// Listener with three arguments.
template <class T, class X, class Y>
using CallBack3 = ink::Delegate<T, X, Y>;

/// Name of a listener kind for messages: "CallBack", "CallBack<int>", "CallBack<int,string>", ...
template <class... Args>
std::string callBackTypeName() {
  if constexpr (sizeof...(Args) == 0) {
    return "CallBack";
  } else {
    return "CallBack<" + ink::typeNameList<Args...>() + ">";
  }
}

/// Misuse of the event bus: mixing listener kinds on one key, or removing what is not there.
class EventCenterError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Process-wide event bus: each key holds listeners of one kind, run synchronously on Broadcast.
class EventCenter {
 public:
  EventCenter() = delete;

  /// Appends a listener; throws EventCenterError when the key holds listeners of another kind.
  static void AddListener(EventType key, CallBack::Target callBack);
  /// One-argument form of AddListener.
  template <class T>
  static void AddListener(EventType key, typename CallBack1<T>::Target callBack) {
    add<T>(key, std::move(callBack));
  }
  /// Two-argument form of AddListener.
  template <class T, class X>
  static void AddListener(EventType key, typename CallBack2<T, X>::Target callBack) {
    add<T, X>(key, std::move(callBack));
  }
  /// Three-argument form of AddListener.
  template <class T, class X, class Y>
  static void AddListener(EventType key, typename CallBack3<T, X, Y>::Target callBack) {
    add<T, X, Y>(key, std::move(callBack));
  }

  /// Removes the last equal listener (none equal: no change) and drops the key once it is empty.
  static void RemoveListener(EventType key, const CallBack::Target& callBack);
  /// One-argument form of RemoveListener.
  template <class T>
  static void RemoveListener(EventType key, const typename CallBack1<T>::Target& callBack) {
    remove<T>(key, callBack);
  }
  /// Two-argument form of RemoveListener.
  template <class T, class X>
  static void RemoveListener(EventType key, const typename CallBack2<T, X>::Target& callBack) {
    remove<T, X>(key, callBack);
  }
  /// Three-argument form of RemoveListener.
  template <class T, class X, class Y>
  static void RemoveListener(EventType key, const typename CallBack3<T, X, Y>::Target& callBack) {
    remove<T, X, Y>(key, callBack);
  }

  /// Runs the key's listeners in the order added; no listeners: nothing happens.
  static void Broadcast(EventType key);
  /// One-argument form of Broadcast.
  template <class T>
  static void Broadcast(EventType key, T arg) {
    broadcast<T>(key, std::forward<T>(arg));
  }
  /// Two-argument form of Broadcast.
  template <class T, class X>
  static void Broadcast(EventType key, T arg1, X arg2) {
    broadcast<T, X>(key, std::forward<T>(arg1), std::forward<X>(arg2));
  }
  /// Three-argument form of Broadcast.
  template <class T, class X, class Y>
  static void Broadcast(EventType key, T arg1, X arg2, Y arg3) {
    broadcast<T, X, Y>(key, std::forward<T>(arg1), std::forward<X>(arg2), std::forward<Y>(arg3));
  }

  /// For tests only: empties the table so each case starts clean; the game never calls it.
  static void resetForTests();
  /// True while the key has at least one listener.
  static bool hasKey(EventType key);
  /// Number of listeners on the key, counting repeats.
  static std::size_t listenerCount(EventType key);

 private:
  /// A listener kind: its delegate type, and the name used in messages.
  struct ListenerKind {
    std::type_index type;
    std::string name;
  };

  /// One key's listeners, type-erased so keys of different kinds share the table.
  struct Entry {
    std::any callBacks;
    std::string typeName;
    std::size_t (*countOf)(const std::any&) = nullptr;

    [[nodiscard]] bool empty() const { return !callBacks.has_value() || countOf(callBacks) == 0; }
  };

  template <class... Args>
  static ListenerKind kindOf() {
    return {typeid(ink::Delegate<Args...>), callBackTypeName<Args...>()};
  }

  template <class... Args>
  static std::size_t countOf(const std::any& callBacks) {
    return std::any_cast<const ink::Delegate<Args...>&>(callBacks).size();
  }

  template <class... Args>
  static void add(EventType key, typename ink::Delegate<Args...>::Target callBack) {
    using Callbacks = ink::Delegate<Args...>;
    const bool existed = m_EventTable.contains(key);
    try {
      ListenerKind kind = kindOf<Args...>();
      OnListenerAdding(key, kind);
      Entry& entry = m_EventTable.at(key);
      Callbacks next = entry.empty() ? Callbacks{} : std::any_cast<const Callbacks&>(entry.callBacks);
      next += std::move(callBack);
      // Build the whole entry first so a throw above leaves the stored one untouched.
      entry = Entry{std::move(next), std::move(kind.name), &countOf<Args...>};
    } catch (...) {
      // The add check may have created an empty entry; a failed add must not leave it behind.
      if (!existed) m_EventTable.erase(key);
      throw;
    }
  }

  template <class... Args>
  static void remove(EventType key, const typename ink::Delegate<Args...>::Target& callBack) {
    OnListenerRemoving(key, kindOf<Args...>());
    std::any_cast<ink::Delegate<Args...>&>(m_EventTable.at(key).callBacks).remove(callBack);
    OnListenerRemoved(key);
  }

  template <class... Args>
  static void broadcast(EventType key, Args... args) {
    const std::any* callBacks = findForBroadcast(key, typeid(ink::Delegate<Args...>));
    if (callBacks == nullptr) return;
    // invoke runs a copy, so listeners may add or remove (even drop this key) while it runs.
    std::any_cast<const ink::Delegate<Args...>&>(*callBacks).invoke(std::forward<Args>(args)...);
  }

  /// Add check: creates an empty entry if needed; throws when a non-empty entry holds another kind.
  static void OnListenerAdding(EventType key, const ListenerKind& kind);
  /// Remove check: throws unless the key holds listeners of this kind.
  static void OnListenerRemoving(EventType key, const ListenerKind& kind);
  /// Drops the key once its last listener is gone.
  static void OnListenerRemoved(EventType key);
  /// Broadcast check: the key's listeners, nullptr when the key is absent; throws on an empty or other kind.
  static const std::any* findForBroadcast(EventType key, std::type_index kind);

  static std::map<EventType, Entry> m_EventTable;
};

}  // namespace game
