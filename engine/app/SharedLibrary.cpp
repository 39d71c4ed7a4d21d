/*
 * Opens a library with dlopen and looks up its functions, logging failures instead of throwing;
 * after a failed open each lookup yields null.
 */
#include "engine/app/SharedLibrary.h"

#include <dlfcn.h>

#include "engine/app/Log.h"

namespace ink {

SharedLibrary::SharedLibrary(const char* soname, const char* purpose) : soname_(soname), purpose_(purpose) {
  // RTLD_NOW resolves undefined functions here, so a broken library fails at load, not mid-call.
  handle_ = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (!handle_) {
    const char* why = dlerror();
    Log::error("LIB", soname_ + " cannot be loaded (" + (why ? why : "unknown error") + "); " + purpose_);
  }
}

void* SharedLibrary::lookup(const char* name) {
  if (!handle_) return nullptr;
  dlerror();
  void* symbol = dlsym(handle_, name);
  if (!symbol) Log::error("LIB", soname_ + " has no " + name + "; " + purpose_);
  return symbol;
}

}  // namespace ink
