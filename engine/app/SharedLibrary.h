#pragma once
#include <string>

namespace ink {

/// A shared library opened when first needed, so a program that never draws text, pictures from SVG or
/// plays sound does not load those libraries (and theirs) at start. It stays loaded for the process.
class SharedLibrary {
 public:
  /// Opens `soname`; a missing library is logged as an error naming `purpose`.
  SharedLibrary(const char* soname, const char* purpose);
  [[nodiscard]] bool loaded() const { return handle_ != nullptr; }
  /// Points `out` at the library's function `name`; false (logged) when it is missing.
  template <typename F>
  bool bind(F*& out, const char* name) {
    out = reinterpret_cast<F*>(lookup(name));
    return out != nullptr;
  }

 private:
  void* lookup(const char* name);
  void* handle_ = nullptr;
  std::string soname_;
  std::string purpose_;
};

}  // namespace ink
