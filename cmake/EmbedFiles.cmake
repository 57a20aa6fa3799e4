# Writes a C++ source that holds every file of a folder as bytes, for a program
# that must carry data of its own (folio-import's interface template).
# usage: cmake -DDIR=folder -DOUT=file.cpp -DHEADER=include/path.h -DFUNCTION=name -P EmbedFiles.cmake
file(GLOB files RELATIVE "${DIR}" "${DIR}/*")
list(SORT files)
set(body "")
foreach(name ${files})
  if(IS_DIRECTORY "${DIR}/${name}")
    continue()
  endif()
  file(READ "${DIR}/${name}" hex HEX)
  string(LENGTH "${hex}" digits)
  math(EXPR size "${digits} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\\\x\\1" escaped "${hex}")
  string(APPEND body "      {\"${name}\", std::string_view(\"${escaped}\", ${size})},\n")
endforeach()
file(WRITE "${OUT}.tmp"
"// Generated from ${DIR} by cmake/EmbedFiles.cmake; do not edit.
#include \"${HEADER}\"

namespace folio {

const std::vector<EmbeddedFile>& ${FUNCTION}() {
  static const std::vector<EmbeddedFile> files = {
${body}  };
  return files;
}

}  // namespace folio
")
file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.tmp")
