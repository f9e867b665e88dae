#pragma once

// The loops over pixels are bound by arithmetic, not by memory: on x86-64 they
// are compiled for AVX2 as well as for the baseline, and the loader picks the
// one the processor can run.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define KAVELO_PIXEL_LOOP __attribute__((target_clones("avx2", "default")))
#else
#define KAVELO_PIXEL_LOOP
#endif

// The same for a loop that is a template, which only GCC compiles twice; clang,
// which builds the fuzz targets, takes the baseline alone.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define KAVELO_PIXEL_LOOP_TEMPLATE KAVELO_PIXEL_LOOP
#else
#define KAVELO_PIXEL_LOOP_TEMPLATE
#endif
