#pragma once
// Whether the build runs under AddressSanitizer, which reserves far more
// address space than any limit on it allows: tests that set one skip there.

namespace amortix::testkit {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kAddressSanitizer = true;
#else
inline constexpr bool kAddressSanitizer = false;
#endif
#else
inline constexpr bool kAddressSanitizer = false;
#endif

}  // namespace amortix::testkit
