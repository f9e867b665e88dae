#pragma once

/// @file
/// KAVELO_API: what the shared library exports. Everything else in it is hidden.

#if defined(_WIN32)
#if defined(KAVELO_BUILDING_LIBRARY)
#define KAVELO_API __declspec(dllexport)
#else
#define KAVELO_API __declspec(dllimport)
#endif
#else
#define KAVELO_API __attribute__((visibility("default")))
#endif
