// Which vector instructions the scanning kernels may use, decided once for
// all of them. QUELVAR_PORTABLE_SCAN turns every one off, so that an x86
// build runs the word-at-a-time code that other processors run.
#ifndef QUELVAR_COMPARE_SCAN_FEATURES_H
#define QUELVAR_COMPARE_SCAN_FEATURES_H

#if !defined(QUELVAR_PORTABLE_SCAN) && (defined(__x86_64__) || defined(_M_X64))
// Every x86-64 processor has SSE2.
#define QUELVAR_HAVE_SSE2 1
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// Built with __attribute__((target)) and chosen at run time with
// __builtin_cpu_supports (scan_dispatch.cpp), which only GCC and clang offer.
#define QUELVAR_HAVE_AVX2 1
#define QUELVAR_HAVE_SSSE3 1
#endif
#endif

#endif
