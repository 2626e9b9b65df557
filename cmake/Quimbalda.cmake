# Shared build rules: one library per subsystem folder, a common set of
# precompiled headers, warnings on.

set(QB_PCH_HEADERS
  <string> <string_view> <vector> <map> <memory> <optional> <functional> <algorithm>
  <QString> <QStringList> <QVariant> <QObject> <QWidget> <QDialog> <QDate> <QDateTime>)

# qb_library(<name> SOURCES ... DEPS ...)
function(qb_library name)
  cmake_parse_arguments(QB "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${QB_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${QB_DEPS} Qt6::Widgets)
  target_compile_options(${name} PRIVATE -Wall -Wextra -Wno-unused-parameter -Wno-maybe-uninitialized)
  target_precompile_headers(${name} PRIVATE ${QB_PCH_HEADERS})
endfunction()

# qb_test(<name> SOURCES ... DEPS ...): one GoogleTest executable, run by ctest.
# Tests that need the database get the throwaway cluster through the
# standard PG* variables that scripts/test exports.
function(qb_test name)
  cmake_parse_arguments(QB "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${QB_SOURCES})
  target_link_libraries(${name} PRIVATE ${QB_DEPS} qb_pruebas GTest::gtest Qt6::Test)
  target_compile_options(${name} PRIVATE -Wall -Wextra -Wno-unused-parameter -Wno-maybe-uninitialized)
  target_precompile_headers(${name} PRIVATE ${QB_PCH_HEADERS} <gtest/gtest.h>
    ${PROJECT_SOURCE_DIR}/tests/support/ImpresionQt.h)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QB_RAIZ=${PROJECT_SOURCE_DIR}"
    TIMEOUT 900)
endfunction()
