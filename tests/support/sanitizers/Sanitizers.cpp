// What the address and leak checkers are told in every test program and in the test client; without them built in,
// these functions are never called.

/// The web engine frees some of its own objects by the size of a base without a virtual destructor, which the address
/// checker takes for a fault. In our code the compiler warns of a delete through a base without a virtual destructor.
///
/// The leak checker of our compiler misreads now and then the thread-local blocks of libraries opened at run time
/// and crashes while it checks at the end ("Tracer caught signal 11"). Unwatched, those blocks are looked through as
/// any other memory of the heap.
///
/// Callbacks and lambdas that keep a reference to a local after their function has returned are only caught when the
/// locals of returned functions stay poisoned, and statics that read other files' statics before those are made only
/// when the order of their making is watched.
extern "C" const char* __asan_default_options()
{
    return "new_delete_type_mismatch=0:intercept_tls_get_addr=0:detect_stack_use_after_return=1:"
           "check_initialization_order=1:strict_init_order=1";
}

/// What the leak checker leaves out: memory that Qt itself loses, whatever its caller does.
extern "C" const char* __lsan_default_suppressions()
{
    // A PDF that fails to load keeps the reader of its parts, also once it is closed or replaced.
    return "leak:QPdfDocumentPrivate::initiateAsyncLoadWithTotalSizeKnown\n"
           "leak:QPdfDocumentPrivate::tryLoadDocument\n"
           // The web engine is a browser of its own, which keeps much of what it allocates until the end, also in
           // the font lookups that it makes of fontconfig.
           "leak:libQt6WebEngineCore.so\n"
           "leak:libfontconfig.so\n"
           // Qt Multimedia keeps its one PulseAudio context for the life of the process.
           "leak:libpulse.so\n";
}
