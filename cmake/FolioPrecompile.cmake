# Precompiled headers for the targets with many sources that all parse the same
# large headers: the widget layers (Qt Widgets) and the test programs (GoogleTest
# and GoogleMock, plus Qt Widgets for the widget tests). Parsing those headers is
# about half of each such file's compile time. FOLIO_PCH=OFF builds without them,
# which also shows a source that forgot an include the precompiled header hid.
option(FOLIO_PCH "Precompile the headers the widget layers and the tests share" ON)

set(FOLIO_PCH_STANDARD <algorithm> <functional> <map> <memory> <string> <string_view> <vector>)
set(FOLIO_PCH_WIDGETS <QApplication> <QEvent> <QMouseEvent> <QKeyEvent> <QPainter> <QPointer>
  <QString> <QTimer> <QWidget>)
set(FOLIO_PCH_TESTS <gtest/gtest.h> <gmock/gmock.h>)

# usage: folio_precompile(target [WIDGETS] [TESTS])
function(folio_precompile target)
  if(NOT FOLIO_PCH)
    return()
  endif()
  cmake_parse_arguments(ARG "WIDGETS;TESTS" "" "" ${ARGN})
  set(headers ${FOLIO_PCH_STANDARD})
  if(ARG_WIDGETS)
    list(APPEND headers ${FOLIO_PCH_WIDGETS})
  endif()
  if(ARG_TESTS)
    list(APPEND headers ${FOLIO_PCH_TESTS})
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()
