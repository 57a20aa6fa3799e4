# Links with LLVM's lld when the compiler can use it: the test, tool, benchmark
# and fuzz programs each carry the Qt layers with their debug information, and
# lld links them several times faster than the GNU linker, which is most of
# the test command's time on a two-core machine. FOLIO_LINKER names another
# linker for -fuse-ld (bfd, gold, mold), or "default" for the compiler's own.
include(CheckLinkerFlag)

set(FOLIO_LINKER "lld" CACHE STRING "Linker passed to -fuse-ld (lld, bfd, gold, mold) or 'default'")
if(NOT FOLIO_LINKER STREQUAL "default")
  check_linker_flag(CXX "-fuse-ld=${FOLIO_LINKER}" FOLIO_HAVE_LINKER_${FOLIO_LINKER})
  if(FOLIO_HAVE_LINKER_${FOLIO_LINKER})
    add_link_options("-fuse-ld=${FOLIO_LINKER}")
  else()
    message(STATUS "Folio: -fuse-ld=${FOLIO_LINKER} does not work here; linking with the compiler's default linker")
  endif()
endif()
