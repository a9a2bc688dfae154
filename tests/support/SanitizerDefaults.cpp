// Sanitizer defaults every test program starts with. GCC 12's leak checker misreads the dynamic
// TLS blocks of modules opened at run time (the back end) and crashes its tracer at exit; with
// __tls_get_addr not intercepted it scans the static TLS only. Freed memory is kept rather than
// handed back to the system every few seconds: a play frees and makes frame-sized pictures all
// along, and each one handed back was faulted in again (a few percent of a play's time in the
// kernel); nothing the sanitizers check changes.
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0:allocator_release_to_os_interval_ms=-1";
}
