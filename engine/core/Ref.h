#pragma once
#include <cassert>
#include <memory>

namespace ink {

/// Base of everything a checked handle can point at: the token dies with the thing.
class Lifetime {
 public:
  Lifetime() : token_(std::make_shared<char>(0)) {}
  Lifetime(const Lifetime&) = delete;
  Lifetime& operator=(const Lifetime&) = delete;
  virtual ~Lifetime() = default;

  [[nodiscard]] std::weak_ptr<char> lifeToken() const { return token_; }

 private:
  std::shared_ptr<char> token_;
};

/// A non-owning reference that knows when its target is gone.
/// Use it wherever the target may be destroyed meanwhile (tweens, contacts, delayed calls).
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* target) : ptr_(target) {  // NOLINT(google-explicit-constructor): handles read like pointers
    if (target) token_ = target->lifeToken();
  }

  [[nodiscard]] bool valid() const { return ptr_ != nullptr && !token_.expired(); }
  /// The target, or nullptr when it has been destroyed.
  [[nodiscard]] T* get() const { return valid() ? ptr_ : nullptr; }
  T* operator->() const {
    assert(valid() && "Ref: target was destroyed; check valid() first");
    return ptr_;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return valid(); }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  void reset() { ptr_ = nullptr; token_.reset(); }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<char> token_;
};

}  // namespace ink
