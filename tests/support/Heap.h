// How much the test's process holds on the heap, under the plain allocator and under the address sanitizer.
#pragma once

#include <QtGlobal>

#if defined(__SANITIZE_ADDRESS__)
#define MIRVALA_ALLOCATOR_STATISTICS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MIRVALA_ALLOCATOR_STATISTICS 1
#endif
#endif
#ifdef MIRVALA_ALLOCATOR_STATISTICS
#if __has_include(<sanitizer/allocator_interface.h>)
#include <sanitizer/allocator_interface.h>
#else
// GCC's address sanitizer has the statistics in its runtime but installs no header for them.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif
#else
#include <malloc.h>
#endif

namespace mirvala::test {

/// The bytes that the program holds on the heap now.
inline qint64 heapInUse()
{
#ifdef MIRVALA_ALLOCATOR_STATISTICS
    return qint64(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 info = mallinfo2();
    return qint64(info.uordblks + info.hblkhd);
#endif
}

} // namespace mirvala::test
