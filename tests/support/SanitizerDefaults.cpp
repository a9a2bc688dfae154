// Sanitizer defaults every test program starts with. GCC 12's leak checker misreads the dynamic
// TLS blocks of modules opened at run time (the back end) and crashes its tracer at exit; with
// __tls_get_addr not intercepted it scans the static TLS only.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
