#pragma once
// Programs that host the web engine (Chromium inside Qt WebEngine) include this
// header once, in the file that holds main(). In a build with AddressSanitizer it
// turns off one check for that program alone: Chromium frees some of its objects
// with a size other than the one they were allocated with (sized delete), which
// AddressSanitizer reports as a new-delete type mismatch inside the web engine's
// own library. Every other check stays on; options given in ASAN_OPTIONS still
// apply on top.

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
extern "C" const char* __asan_default_options() { return "new_delete_type_mismatch=0"; }
#endif
#endif
