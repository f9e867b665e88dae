#pragma once

// Whether this build runs under AddressSanitizer, which keeps freed memory in
// quarantine and reserves terabytes of address space: resident memory and
// address-space limits tell nothing there.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool addressSanitizer = true;
#elif defined(__has_feature)
inline constexpr bool addressSanitizer = __has_feature(address_sanitizer);
#else
inline constexpr bool addressSanitizer = false;
#endif
