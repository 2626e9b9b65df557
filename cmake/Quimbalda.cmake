# Shared build rules: one library per subsystem folder, warnings on, and one
# precompiled header for every library (another for every test program), so
# the headers of Qt are compiled twice per build instead of once per target.

set(QB_PCH_HEADERS
  <string> <string_view> <vector> <map> <memory> <optional> <functional> <algorithm>
  <QString> <QStringList> <QVariant> <QObject> <QWidget> <QDialog> <QDate> <QDateTime>)
set(QB_WARNINGS -Wall -Wextra -Wno-unused-parameter -Wno-maybe-uninitialized)

# A faster linker where Debian has one.
find_program(QB_MOLD mold)
find_program(QB_LLD ld.lld)
if(QB_MOLD)
  add_link_options(-fuse-ld=mold)
elseif(QB_LLD)
  add_link_options(-fuse-ld=lld)
endif()

# The targets whose precompiled header the others reuse. Every target that
# reuses one must compile with the same options, hence the shared warnings.
add_library(qb_pch STATIC ${PROJECT_SOURCE_DIR}/cmake/pch.cpp)
target_link_libraries(qb_pch PUBLIC Qt6::Widgets)
target_compile_options(qb_pch PRIVATE ${QB_WARNINGS})
target_precompile_headers(qb_pch PRIVATE ${QB_PCH_HEADERS})
set_target_properties(qb_pch PROPERTIES UNITY_BUILD OFF)

# qb_library(<name> SOURCES ... DEPS ...)
function(qb_library name)
  cmake_parse_arguments(QB "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${QB_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${QB_DEPS} Qt6::Widgets)
  target_compile_options(${name} PRIVATE ${QB_WARNINGS})
  target_precompile_headers(${name} REUSE_FROM qb_pch)
endfunction()

# qb_modulo(<target> <file name> <sources>...): the program as one shared
# module that the launcher loads, showing only its entry (quimbalda_correr).
function(qb_modulo target archivo)
  add_library(${target} MODULE ${ARGN})
  set_target_properties(${target} PROPERTIES PREFIX "" SUFFIX "" OUTPUT_NAME ${archivo})
  target_link_libraries(${target} PRIVATE qb_programa)
  target_link_options(${target} PRIVATE -Wl,--exclude-libs,ALL)
  target_compile_options(${target} PRIVATE ${QB_WARNINGS})
  target_precompile_headers(${target} REUSE_FROM qb_pch)
endfunction()

# qb_lanzador(<target> <module's file name>): the executable that loads it
# (Lanzador.cpp), without Qt.
function(qb_lanzador target archivo)
  add_executable(${target} ${PROJECT_SOURCE_DIR}/src/app/Lanzador.cpp)
  target_compile_definitions(${target} PRIVATE QB_MODULO="${archivo}")
  target_link_libraries(${target} PRIVATE qb_arranque ${CMAKE_DL_LIBS})
  target_compile_options(${target} PRIVATE ${QB_WARNINGS})
  set_target_properties(${target} PROPERTIES AUTOMOC OFF)
endfunction()

# Qt Test without the folder-dependent QT_TESTCASE_* definitions of its
# target (nothing here uses QFINDTESTDATA): with them every test folder would
# need a precompiled header, and a cache entry, of its own.
add_library(qb_qttest INTERFACE)
target_include_directories(qb_qttest INTERFACE $<TARGET_PROPERTY:Qt6::Test,INTERFACE_INCLUDE_DIRECTORIES>)
target_compile_definitions(qb_qttest INTERFACE QT_TESTLIB_LIB)
target_link_libraries(qb_qttest INTERFACE $<TARGET_LINKER_FILE:Qt6::Test> Qt6::Widgets)

# The test programs' precompiled header adds GoogleTest and the test support.
function(qb_pch_pruebas)
  if(TARGET qb_pch_pruebas)
    return()
  endif()
  add_library(qb_pch_pruebas STATIC ${PROJECT_SOURCE_DIR}/cmake/pch.cpp)
  target_link_libraries(qb_pch_pruebas PUBLIC Qt6::Widgets qb_qttest GTest::gtest)
  target_compile_options(qb_pch_pruebas PRIVATE ${QB_WARNINGS})
  target_precompile_headers(qb_pch_pruebas PRIVATE ${QB_PCH_HEADERS} <gtest/gtest.h>
    ${PROJECT_SOURCE_DIR}/tests/support/ImpresionQt.h)
  set_target_properties(qb_pch_pruebas PROPERTIES UNITY_BUILD OFF)
endfunction()

# qb_test(<name> SOURCES ... DEPS ... [ENVOLTORIO <script>]): one GoogleTest
# executable, run by ctest (through the script, when one is given, which runs
# the command it is handed). Tests that need the database get the throwaway
# cluster through the standard PG* variables that scripts/test exports.
function(qb_test name)
  cmake_parse_arguments(QB "" "ENVOLTORIO" "SOURCES;DEPS" ${ARGN})
  qb_pch_pruebas()
  add_executable(${name} ${QB_SOURCES})
  target_link_libraries(${name} PRIVATE ${QB_DEPS} qb_pruebas GTest::gtest qb_qttest)
  target_compile_options(${name} PRIVATE ${QB_WARNINGS})
  target_precompile_headers(${name} REUSE_FROM qb_pch_pruebas)
  add_test(NAME ${name} COMMAND ${QB_ENVOLTORIO} $<TARGET_FILE:${name}>)
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QB_RAIZ=${PROJECT_SOURCE_DIR}"
    TIMEOUT 900)
endfunction()

# QB_OMITIR leaves folders out; a folder another kept target links would
# only fail at the link, far from the cause. Said at configure instead,
# naming who links what.
function(qb_comprobar_omitidos)
  if(NOT QB_OMITIR)
    return()
  endif()
  set(pendientes ${PROJECT_SOURCE_DIR})
  set(faltas "")
  while(pendientes)
    list(POP_FRONT pendientes carpeta)
    get_property(subcarpetas DIRECTORY ${carpeta} PROPERTY SUBDIRECTORIES)
    list(APPEND pendientes ${subcarpetas})
    get_property(objetivos DIRECTORY ${carpeta} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(t ${objetivos})
      get_target_property(tipo ${t} TYPE)
      set(enlaces "")
      if(NOT tipo STREQUAL "INTERFACE_LIBRARY")
        get_target_property(enlaces ${t} LINK_LIBRARIES)
      endif()
      foreach(l ${enlaces})
        if(l MATCHES "^qb_[A-Za-z0-9_]+$" AND NOT TARGET ${l})
          file(RELATIVE_PATH donde ${PROJECT_SOURCE_DIR} ${carpeta})
          string(APPEND faltas "\n  ${t} (${donde}) enlaza ${l}")
        endif()
      endforeach()
    endforeach()
  endwhile()
  if(faltas)
    message(FATAL_ERROR "QB_OMITIR=\"${QB_OMITIR}\" deja fuera bibliotecas que otras carpetas enlazan:${faltas}\n"
                        "Deje fuera también esas carpetas, o quite la suya de QB_OMITIR (-DQB_OMITIR= lo vacía).")
  endif()
endfunction()
