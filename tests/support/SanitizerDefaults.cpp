// The sanitizer settings of every test executable, so that ctest alone, or a test binary run by
// hand, behaves as scripts/test does. GTK, GLib and PortMidi keep allocations until exit, which
// the suppressions file names. Settings in the environment still take precedence.

extern "C" {

const char* __asan_default_options() {
    return "detect_leaks=1:abort_on_error=0:strict_string_checks=1";
}

const char* __lsan_default_options() {
    return "suppressions=" HARMAK_LSAN_SUPPRESSIONS ":print_suppressions=0";
}

const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }
}
