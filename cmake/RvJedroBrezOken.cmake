# Refuses a core source that includes a header of Qt Widgets or Qt Print Support.
#
# Run by the build before each core target compiles (cmake -P; RV_SOURCES names a file listing the
# target's sources, RV_HEADERS one listing those modules' header names, RV_STAMP the file written when
# every source passes). The cores' links are checked when the build is configured (rv_check_cores);
# this catches what the links cannot: a header that reaches a window class through the shared
# include folder of Qt.
cmake_policy(VERSION 3.21)
file(STRINGS "${RV_HEADERS}" zaprti)
file(STRINGS "${RV_SOURCES}" viri)
set(napake "")
foreach(vir IN LISTS viri)
  if(NOT EXISTS "${vir}")
    continue()
  endif()
  file(STRINGS "${vir}" vrstice REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(vrstica IN LISTS vrstice)
    if(NOT vrstica MATCHES "include[ \t]*[<\"]([^>\"]+)[>\"]")
      continue()
    endif()
    set(ime "${CMAKE_MATCH_1}")
    string(REGEX REPLACE "^(QtWidgets|QtPrintSupport)/" "" kratko "${ime}")
    if(ime MATCHES "^(QtWidgets|QtPrintSupport)(/|$)" OR kratko IN_LIST zaprti)
      string(APPEND napake "\n  ${vir}: #include <${ime}>")
    endif()
  endforeach()
endforeach()
if(napake)
  message(FATAL_ERROR "A core includes a header of Qt Widgets or Qt Print Support; "
                      "such code belongs on the window side:${napake}")
endif()
if(RV_STAMP)
  file(TOUCH "${RV_STAMP}")
endif()
