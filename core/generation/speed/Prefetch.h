#pragma once
// Asking for a cache line ahead of its use: the search and the workers read
// and write lines that other cores wrote last.

namespace vestrado {

// Asks for the cache line at p ahead of a read. (An instruction of its own
// on x86: the compiler drops its built-in prefetch behind a bounds test.)
inline void PrefetchLine(const void* p) {
#if defined(__x86_64__) || defined(__i386__)
  asm volatile("prefetcht0 %0" : : "m"(*static_cast<const char*>(p)));
#else
  __builtin_prefetch(p);
#endif
}

// Asks for the cache line at p ahead of a write, so that it comes owned
// rather than shared (a line another core read last).
inline void PrefetchLineForWrite(const void* p) {
#if defined(__x86_64__) || defined(__i386__)
  asm volatile("prefetchw %0" : : "m"(*static_cast<const char*>(p)));
#else
  __builtin_prefetch(p, 1);
#endif
}

}  // namespace vestrado
