# lab_add_library(NAME SOURCES ... [DEPENDS ...] [PRIVATE_DEPENDS ...])
# One static library per source folder; headers are included by their path
# relative to src/.
function(lab_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS;PRIVATE_DEPENDS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS} PRIVATE ${ARG_PRIVATE_DEPENDS})
endfunction()

# lab_add_test(NAME [GUI] SOURCES ... [DEPENDS ...])
# A QtTest executable registered with CTest; every test runs on the offscreen
# platform with a fixed locale and time zone, and never sees the user's files.
function(lab_add_test name)
  cmake_parse_arguments(ARG "GUI" "" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test lab_testsupport ${ARG_DEPENDS})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;LANG=C.UTF-8;TZ=UTC"
    TIMEOUT 300)
endfunction()
