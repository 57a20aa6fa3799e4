# Warnings are on for the project's own code only. FOLIO_WERROR (set by the
# project's scripts and CI) turns them into errors; a plain build, Release
# included, only reports them, because optimisers raise false positives (GCC 12's
# -Wrestrict inside std::string at -O3) that must not stop a user's build.
function(folio_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual)
  if(FOLIO_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# The plain core has no generated code, so it also keeps its conversions explicit.
function(folio_strict_warnings target)
  folio_warnings(${target})
  target_compile_options(${target} PRIVATE -Wconversion -Wsign-conversion -Wold-style-cast)
endfunction()
