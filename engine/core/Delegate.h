#pragma once
#include <algorithm>
#include <any>
#include <atomic>
#include <cstdint>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <variant>
#include <vector>

namespace ink {

/// Readable name of a type for messages; give a type its own TypeName<T> when its typeid name is unreadable.
template <class T>
struct TypeName {
  static std::string get() { return typeid(T).name(); }
};
template <>
struct TypeName<int> {
  static std::string get() { return "int"; }
};
template <>
struct TypeName<float> {
  static std::string get() { return "float"; }
};
template <>
struct TypeName<double> {
  static std::string get() { return "double"; }
};
template <>
struct TypeName<bool> {
  static std::string get() { return "bool"; }
};
template <>
struct TypeName<std::string> {
  static std::string get() { return "string"; }
};

/// TypeName of T with const and reference spelled out ("const string&").
template <class T>
std::string typeNameOf() {
  // typeid drops cv and references, so spell them here to keep Delegate<int> and <const int&> apart.
  std::string name = std::is_const_v<std::remove_reference_t<T>> ? "const " : "";
  name += TypeName<std::remove_cvref_t<T>>::get();
  if constexpr (std::is_lvalue_reference_v<T>) {
    name += "&";
  } else if constexpr (std::is_rvalue_reference_v<T>) {
    name += "&&";
  }
  return name;
}

/// Comma-separated names of a type list ("int,string"); empty for no types.
template <class... Ts>
std::string typeNameList() {
  std::string names;
  ((names += names.empty() ? "" : ",", names += typeNameOf<Ts>()), ...);
  return names;
}

/// Multicast callback list: targets run in the order added, and an equal target removes one again.
template <class... Args>
class Delegate {
 public:
  using Function = std::function<void(Args...)>;

  /// One callable plus the identity that decides which entry `remove` takes out.
  class Target {
   public:
    /// Free or static function (implicit, so `d += &onEvent` works); equal for the same function.
    Target(void (*function)(Args...)) : kind_(Kind::Free), free_(function) {
      if (function != nullptr) call_ = function;
    }

    /// Member function on `object`; equal when both the object address and the member pointer match.
    template <class T, class Method>
      requires std::is_member_function_pointer_v<Method> && std::is_invocable_v<Method, T*, Args...>
    static Target bind(T* object, Method method) {
      Target target(Kind::Member);
      target.owner_ = object;
      target.member_ = method;
      target.sameMember_ = [](const std::any& a, const std::any& b) {
        const Method* lhs = std::any_cast<Method>(&a);
        const Method* rhs = std::any_cast<Method>(&b);
        return lhs != nullptr && rhs != nullptr && *lhs == *rhs;
      };
      if (object != nullptr && method != nullptr) {
        target.call_ = [object, method](Args... args) { std::invoke(method, object, std::forward<Args>(args)...); };
      }
      return target;
    }

    /// Callable known by owner and slot; without a function it still serves as a removal key.
    static Target keyed(const void* owner, int slot, Function function = {}) {
      return makeKeyed(owner, slot, std::move(function));
    }
    /// Callable known by owner and name; without a function it still serves as a removal key.
    static Target keyed(const void* owner, std::string key, Function function = {}) {
      return makeKeyed(owner, std::move(key), std::move(function));
    }

    /// Callable with no identity of its own: only copies of this very Target compare equal to it.
    static Target fn(Function function) {
      Target target(Kind::Anonymous);
      target.id_ = nextId();
      target.call_ = std::move(function);
      return target;
    }

    /// True when there is something to call; Delegate::add refuses targets without it.
    [[nodiscard]] bool hasFunction() const { return static_cast<bool>(call_); }

    /// Calls the target.
    void operator()(Args... args) const { call_(std::forward<Args>(args)...); }

    /// Identity comparison; the callable itself never takes part.
    friend bool operator==(const Target& a, const Target& b) {
      if (a.kind_ != b.kind_) return false;
      switch (a.kind_) {
        case Kind::Free: return a.free_ == b.free_;
        case Kind::Member: return a.owner_ == b.owner_ && a.sameMember_(a.member_, b.member_);
        case Kind::Keyed: return a.owner_ == b.owner_ && a.key_ == b.key_;
        case Kind::Anonymous: return a.id_ == b.id_;
      }
      return false;
    }

   private:
    enum class Kind { Free, Member, Keyed, Anonymous };

    explicit Target(Kind kind) : kind_(kind) {}

    static Target makeKeyed(const void* owner, std::variant<int, std::string> key, Function function) {
      Target target(Kind::Keyed);
      target.owner_ = owner;
      target.key_ = std::move(key);
      target.call_ = std::move(function);
      return target;
    }

    static std::uint64_t nextId() {
      static std::atomic<std::uint64_t> last{0};
      return ++last;
    }

    Kind kind_;
    Function call_;
    void (*free_)(Args...) = nullptr;
    const void* owner_ = nullptr;
    // Member pointers of different classes have different types, so each is compared by its own thunk.
    std::any member_;
    bool (*sameMember_)(const std::any&, const std::any&) = nullptr;
    std::variant<int, std::string> key_;
    std::uint64_t id_ = 0;
  };

  Delegate() = default;
  /// A delegate holding one target, so a single callback can be passed where a delegate is expected.
  Delegate(Target target) { add(std::move(target)); }  // NOLINT(google-explicit-constructor)

  /// Appends a target; throws std::invalid_argument when it has nothing to call.
  void add(Target target) {
    if (!target.hasFunction()) throw std::invalid_argument("Delegate::add: target has no function");
    targets_.push_back(std::move(target));
  }

  /// Takes out the last target equal to `target`; returns false and changes nothing when none is.
  bool remove(const Target& target) {
    const auto last = std::find(targets_.rbegin(), targets_.rend(), target);
    if (last == targets_.rend()) return false;
    targets_.erase(std::next(last).base());
    return true;
  }

  /// Same as add.
  Delegate& operator+=(Target target) {
    add(std::move(target));
    return *this;
  }

  /// Same as remove.
  Delegate& operator-=(const Target& target) {
    remove(target);
    return *this;
  }

  /// Runs a copy of the list, so targets may add, remove, or even destroy this delegate meanwhile.
  void invoke(Args... args) const {
    const std::vector<Target> snapshot = targets_;
    // Pass lvalues so no target can move an argument away from the targets after it.
    for (const Target& target : snapshot) target(args...);
  }

  /// Same as invoke.
  void operator()(Args... args) const { invoke(std::forward<Args>(args)...); }

  /// Number of targets, counting repeats.
  [[nodiscard]] std::size_t size() const { return targets_.size(); }
  /// True when no target is set.
  [[nodiscard]] bool empty() const { return targets_.empty(); }
  /// True when at least one target is set.
  explicit operator bool() const { return !targets_.empty(); }
  /// Drops every target.
  void clear() { targets_.clear(); }

  /// Equal when both hold equal targets in the same order.
  bool operator==(const Delegate&) const = default;

  /// Readable name such as "Delegate<>" or "Delegate<int,string>".
  static std::string typeName() { return "Delegate<" + typeNameList<Args...>() + ">"; }

 private:
  std::vector<Target> targets_;
};

}  // namespace ink
