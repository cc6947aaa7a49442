# lab_add_library(NAME SOURCES ... [DEPENDS ...] [PRIVATE_DEPENDS ...])
# One static library per source folder; headers are included by their path
# relative to src/. src/ itself is on no include path: each library publishes
# an include root of its own in the build folder, <build>/roots/<NAME>,
# holding only a link to its folder (roots/lab_db/platform/db -> src/platform/db).
# A file thus finds the headers of its own library and of what that library
# links, and an include of any other library fails to compile.
function(lab_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS;PRIVATE_DEPENDS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  if(folder MATCHES "^\\.\\.")
    message(FATAL_ERROR "${name}: a library's folder lies under src/")
  endif()
  set(root ${PROJECT_BINARY_DIR}/roots/${name})
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)
  target_include_directories(${name} PUBLIC ${root})
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS} PRIVATE ${ARG_PRIVATE_DEPENDS})
  _lab_unity(${name})
endfunction()

# Compiles the target's sources in batches of LAB_UNITY_BATCH (0: all in one).
# A source that must stand alone (one that includes a system header defining
# macros such as X11's) sets SKIP_UNITY_BUILD_INCLUSION. lab_finish_targets()
# writes the batches once every source is known.
function(_lab_unity target)
  set(batch ${LAB_UNITY_BATCH})
  if(ARGC GREATER 1)
    set(batch ${ARGV1})
  endif()
  if(NOT batch EQUAL 1)
    set_target_properties(${target} PROPERTIES LAB_UNITY_BATCH ${batch})
  endif()
endfunction()

# Writes the unity files of a target: each includes its sources by a path
# relative to itself, so the file reads the same in every clone and ccache
# finds a fresh clone's objects by their contents alone (CMake's own unity
# files name the sources by absolute path). The sources stay in the target as
# headers: moc still scans them and the compiler's depfile tracks them.
function(_lab_unity_write target)
  get_target_property(batch ${target} LAB_UNITY_BATCH)
  get_target_property(sources ${target} SOURCES)
  get_target_property(folder ${target} SOURCE_DIR)
  get_target_property(binary ${target} BINARY_DIR)
  set(dir ${binary}/${target}_unity)
  set(batched "")
  foreach(source IN LISTS sources)
    if(NOT source MATCHES "\\.(cpp|cxx|cc)$" OR source MATCHES "\\$<")
      continue()
    endif()
    get_filename_component(path ${source} ABSOLUTE BASE_DIR ${folder})
    get_source_file_property(skip ${path} TARGET_DIRECTORY ${target} SKIP_UNITY_BUILD_INCLUSION)
    get_source_file_property(generated ${path} TARGET_DIRECTORY ${target} GENERATED)
    if(NOT skip AND NOT generated)
      list(APPEND batched ${path})
    endif()
  endforeach()
  list(LENGTH batched count)
  if(count LESS 2)
    return()
  endif()
  if(batch EQUAL 0)
    set(batch ${count})
  endif()
  set(index 0)
  set(content "")
  set(in_batch 0)
  foreach(path IN LISTS batched)
    file(RELATIVE_PATH relative ${dir} ${path})
    string(APPEND content "#include \"${relative}\"\n")
    math(EXPR in_batch "${in_batch} + 1")
    if(in_batch EQUAL batch)
      _lab_unity_file(${target} ${dir} ${index} "${content}")
      math(EXPR index "${index} + 1")
      set(content "")
      set(in_batch 0)
    endif()
  endforeach()
  if(in_batch GREATER 0)
    _lab_unity_file(${target} ${dir} ${index} "${content}")
  endif()
  set_source_files_properties(${batched} TARGET_DIRECTORY ${target} PROPERTIES HEADER_FILE_ONLY ON)
endfunction()

function(_lab_unity_file target dir index content)
  set(file ${dir}/unity_${index}.cpp)
  file(CONFIGURE OUTPUT ${file} CONTENT "// Generated: compiles these sources as one.\n${content}")
  target_sources(${target} PRIVATE ${file})
endfunction()

# lab_add_test(NAME [GUI] [SLOW] [ALONE] SOURCES ... [DEPENDS ...] [INCLUDES ...] [PROGRAMS ...])
# A QtTest class registered with CTest under NAME. The tests of one folder are
# built into one program, lab_tests_<folder> (tests/sheets/chemistry makes
# lab_tests_sheets_chemistry), which runs the class its first argument names:
# `lab_tests_reception tst_counter -functions`. Each test's source registers
# its class with LAB_TEST_MAIN (or LAB_TEST_GUILESS_MAIN, LAB_TEST_APPLESS_MAIN)
# from testmain.h, under the name of its file. DEPENDS, INCLUDES (folders of
# headers) and PROGRAMS (helper programs the test starts, found through
# lab::test::program()) join the folder's program. Every test runs on the
# offscreen platform with a fixed locale and time zone, and never sees the
# user's files. SLOW labels it "slow", left out of the sanitizer pass
# (ctest -LE slow). ALONE runs it with no other test beside it: a load test
# whose many processes must not wait on other tests for their lock waits.
function(lab_add_test name)
  cmake_parse_arguments(ARG "GUI;SLOW;ALONE" "" "SOURCES;DEPENDS;INCLUDES;PROGRAMS" ${ARGN})
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE "/" "_" program "lab_tests_${folder}")
  if(NOT TARGET ${program})
    add_executable(${program})
    target_link_libraries(${program} PRIVATE Qt6::Test lab_testsupport lab_testmain)
    # One file for the whole program: two tests' classes or helpers of the
    # same name are then a compile error, never one silently taking the
    # other's place at link time.
    _lab_unity(${program} 0)
  endif()
  # The sanitizer pass builds only the programs it runs.
  if(NOT (LAB_SANITIZE AND ARG_SLOW))
    set_property(GLOBAL APPEND PROPERTY LAB_TEST_TARGETS ${program})
  endif()
  target_sources(${program} PRIVATE ${ARG_SOURCES})
  target_link_libraries(${program} PRIVATE ${ARG_DEPENDS})
  target_include_directories(${program} PRIVATE ${ARG_INCLUDES})
  add_test(NAME ${name} COMMAND ${program} ${name})
  set(environment QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 LANG=C.UTF-8 TZ=UTC)
  foreach(helper IN LISTS ARG_PROGRAMS)
    add_dependencies(${program} ${helper})
    string(MAKE_C_IDENTIFIER "${helper}" variable)
    string(TOUPPER "${variable}" variable)
    list(APPEND environment "LAB_PROGRAM_${variable}=$<TARGET_FILE:${helper}>")
  endforeach()
  set(timeout 300)
  if(LAB_SANITIZE)
    # The sanitizers make a program two to three times slower.
    list(APPEND environment ${LAB_SANITIZER_ENVIRONMENT})
    set(timeout 900)
  endif()
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}" TIMEOUT ${timeout})
  if(ARG_SLOW)
    set_tests_properties(${name} PROPERTIES LABELS slow)
  endif()
  if(ARG_ALONE)
    set_tests_properties(${name} PROPERTIES RUN_SERIAL TRUE)
  endif()
endfunction()

# Precompiled Qt headers. Two providers build them once per build folder, one
# for targets without a GUI and one for widget targets; every library,
# test and program reuses the provider that matches what it links, so no
# target compiles the Qt headers itself. lab_finish_targets(), called once
# after every folder was added, writes the unity files and gives each target
# its precompiled header.
set(LAB_PCH_CORE
  <QByteArray> <QDate> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QList>
  <QMap> <QObject> <QPointer> <QString> <QStringList> <QTemporaryDir> <QTime>
  <QTimer> <QVariant> <QVector>
  <algorithm> <functional> <memory> <optional> <vector>)
set(LAB_PCH_WIDGETS
  ${LAB_PCH_CORE}
  <QApplication> <QCheckBox> <QComboBox> <QFont> <QFontMetricsF> <QGridLayout>
  <QGroupBox> <QHBoxLayout> <QImage> <QKeyEvent> <QLabel> <QLineEdit>
  <QMdiArea> <QMdiSubWindow> <QPainter> <QPushButton> <QStyle> <QTableWidget>
  <QToolButton> <QTreeWidget> <QVBoxLayout> <QWidget>)

# True in `out` when `target` links Qt's GUI modules, directly or through
# the libraries it links.
function(_lab_links_gui target out)
  set(pending ${target})
  set(seen "")
  while(pending)
    list(POP_FRONT pending current)
    if(current IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${current})
    if(current MATCHES "^Qt6::(Gui|Widgets|PrintSupport)$")
      set(${out} TRUE PARENT_SCOPE)
      return()
    endif()
    if(NOT TARGET ${current} OR current MATCHES "^Qt6::")
      continue()
    endif()
    get_target_property(type ${current} TYPE)
    set(links "")
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(direct ${current} LINK_LIBRARIES)
      if(direct)
        list(APPEND links ${direct})
      endif()
    endif()
    get_target_property(interface ${current} INTERFACE_LINK_LIBRARIES)
    if(interface)
      list(APPEND links ${interface})
    endif()
    foreach(link IN LISTS links)
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
      list(APPEND pending ${link})
    endforeach()
  endwhile()
  set(${out} FALSE PARENT_SCOPE)
endfunction()

function(_lab_targets_under dir out)
  get_directory_property(targets DIRECTORY ${dir} BUILDSYSTEM_TARGETS)
  get_directory_property(subdirs DIRECTORY ${dir} SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    _lab_targets_under(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Runs moc only for a target whose sources (or the headers of their names)
# declare a Q_OBJECT, Q_GADGET or Q_NAMESPACE: for the others it would scan,
# generate and compile an empty file at every build.
function(_lab_moc_where_needed target)
  get_target_property(sources ${target} SOURCES)
  get_target_property(folder ${target} SOURCE_DIR)
  foreach(source IN LISTS sources)
    if(source MATCHES "\\$<")
      continue()
    endif()
    get_filename_component(path ${source} ABSOLUTE BASE_DIR ${folder})
    get_filename_component(header_dir ${path} DIRECTORY)
    get_filename_component(stem ${path} NAME_WE)
    foreach(file IN ITEMS ${path} ${header_dir}/${stem}.h)
      if(EXISTS ${file} AND NOT IS_DIRECTORY ${file})
        file(STRINGS ${file} found REGEX "Q_(OBJECT|GADGET|NAMESPACE)" LIMIT_COUNT 1)
        if(found)
          return()
        endif()
      endif()
    endforeach()
  endforeach()
  set_target_properties(${target} PROPERTIES AUTOMOC OFF)
endfunction()

function(lab_finish_targets)
  # Every target that compiles something.
  _lab_targets_under(${PROJECT_SOURCE_DIR} all)
  set(targets "")
  foreach(target IN LISTS all)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY)$")
      list(APPEND targets ${target})
    endif()
  endforeach()

  foreach(target IN LISTS targets)
    get_target_property(batch ${target} LAB_UNITY_BATCH)
    if(batch OR batch STREQUAL "0")
      _lab_unity_write(${target})
    endif()
  endforeach()
  if(LAB_CCACHE)
    get_target_property(LAB_MOC_REAL Qt6::moc IMPORTED_LOCATION)
    file(SHA256 ${LAB_MOC_REAL} LAB_MOC_IDENTITY)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/moc-cache.in ${PROJECT_BINARY_DIR}/moc-cache @ONLY
      FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    set_target_properties(${targets} PROPERTIES AUTOMOC_EXECUTABLE ${PROJECT_BINARY_DIR}/moc-cache)
  endif()
  if(CMAKE_DISABLE_PRECOMPILE_HEADERS)
    return()
  endif()
  set(stub ${PROJECT_BINARY_DIR}/lab_pch_stub.cpp)
  file(CONFIGURE OUTPUT ${stub} CONTENT "// Only the precompiled headers are built here.\n")
  add_library(lab_pch_core OBJECT ${stub})
  target_link_libraries(lab_pch_core PRIVATE Qt6::Core)
  target_precompile_headers(lab_pch_core PRIVATE ${LAB_PCH_CORE})
  add_library(lab_pch_widgets OBJECT ${stub})
  target_link_libraries(lab_pch_widgets PRIVATE Qt6::Widgets)
  target_precompile_headers(lab_pch_widgets PRIVATE ${LAB_PCH_WIDGETS})
  set_target_properties(lab_pch_core lab_pch_widgets PROPERTIES AUTOMOC OFF)
  if(CMAKE_CXX_COMPILER_LAUNCHER)
    set_target_properties(lab_pch_core lab_pch_widgets PROPERTIES CXX_COMPILER_LAUNCHER
      "${PROJECT_SOURCE_DIR}/cmake/ccache-pch;${CMAKE_CXX_COMPILER_LAUNCHER}")
  endif()

  foreach(target IN LISTS targets)
    _lab_moc_where_needed(${target})
    _lab_links_gui(${target} gui)
    if(gui)
      target_precompile_headers(${target} REUSE_FROM lab_pch_widgets)
    else()
      target_precompile_headers(${target} REUSE_FROM lab_pch_core)
    endif()
  endforeach()
endfunction()
