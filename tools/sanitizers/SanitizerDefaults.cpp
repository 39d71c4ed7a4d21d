// Linked into every program of a sanitizer or fuzz build, so the game, the tools, the tests and the
// processes they start all run with the same checks, however they are started.

extern "C" {

// Stops at the first finding; a report that scrolls past in a passing run helps nobody.
const char* __asan_default_options() { return "detect_stack_use_after_return=1:strict_init_order=1:abort_on_error=0"; }

const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }

// The leaks of system libraries that are tolerated, each with its reason, live in lsan.supp.
const char* __lsan_default_options() { return "suppressions=" INKWALL_LSAN_SUPPRESSIONS ":print_suppressions=0"; }

}
