# Cross builds: the shipped program (ZV_PRODUCT), or its in-process tests,
# the helper programs and the benchmarks.
enable_language(RC)
set(WIN_SOURCES
    src/platform/state.cpp
    src/platform/services.cpp
    src/platform/display.cpp
    src/settings/iniproc.cpp
    src/screens/grid.cpp
    src/screens/switch.cpp
    src/screens/moves.cpp
    src/screens/uncover.cpp
    src/screens/restore.cpp
    src/screens/displaymode.cpp
    src/screens/filter_win.cpp
    src/screens/record_win.cpp
    src/screens/keys_win.cpp
    src/screens/tips_win.cpp
    src/screens/screenmenu_win.cpp
    src/screens/dropsend_win.cpp
    src/launcher/assoc.cpp
    src/launcher/shell.cpp
    src/launcher/shortcut.cpp
    src/launcher/launch.cpp
    src/launcher/iconbtn.cpp
    src/launcher/later.cpp
    src/launcher/panel.cpp
    src/launcher/btndlg.cpp
    src/app/startup.cpp
    src/app/mainwnd.cpp
    src/app/aboutdlg.cpp
    src/app/remote.cpp
)
# Only the system's own DLLs: the C and C++ run-times are linked in.
set(ZV_LINK -static -static-libgcc -static-libstdc++)
set(ZV_SYSLIBS user32 gdi32 shell32 ole32 uuid advapi32 kernel32 comctl32)

add_library(zvwin STATIC ${WIN_SOURCES})
target_link_libraries(zvwin PUBLIC zvpure ${ZV_SYSLIBS})
target_compile_definitions(zvwin PUBLIC WINVER=0x0501 _WIN32_WINNT=0x0501)
target_include_directories(zvwin PUBLIC src res)

# The program's version, from ZV_VERSION (CMakeLists.txt): the About text and
# the version resource (version.h) and the manifest's assembly version take
# it from the two files made here. Windows shows a version as four numbers
# (2.01 is 2.1.0.0); the copyright line is the one of LICENSE.
if(NOT ZV_VERSION MATCHES "^([0-9]+)\\.([0-9][0-9])$")
    message(FATAL_ERROR "ZV_VERSION ${ZV_VERSION}: major.minor with two digits expected")
endif()
set(ZV_VERSION_MAJOR ${CMAKE_MATCH_1})
math(EXPR ZV_VERSION_MINOR "${CMAKE_MATCH_2}")
set(ZV_VERSION_DOTTED ${ZV_VERSION_MAJOR}.${ZV_VERSION_MINOR}.0.0)
file(STRINGS ${CMAKE_SOURCE_DIR}/LICENSE ZV_COPYRIGHT REGEX "^Copyright " LIMIT_COUNT 1)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/LICENSE)
if(NOT ZV_COPYRIGHT)
    message(FATAL_ERROR "LICENSE: no copyright line")
endif()
configure_file(res/version.h.in ${CMAKE_BINARY_DIR}/version.h @ONLY)
configure_file(res/zelvanta.manifest.in ${CMAKE_BINARY_DIR}/zelvanta.manifest @ONLY)

add_library(zvres OBJECT res/zelvanta.rc)
target_include_directories(zvres PRIVATE res ${CMAKE_BINARY_DIR})
# The resource compiler reads both made files: a new version builds it again.
set_source_files_properties(res/zelvanta.rc PROPERTIES OBJECT_DEPENDS
    "${CMAKE_BINARY_DIR}/version.h;${CMAKE_BINARY_DIR}/zelvanta.manifest")

# The product build makes the shipped program and nothing else; the test
# build below tests that program (dist/zelvanta.exe) from outside.
set(ZV_DIST_DIR ${CMAKE_SOURCE_DIR}/dist CACHE PATH "Folder of the shipped program")
if(ZV_PRODUCT)
    add_executable(zelvanta WIN32 src/app/winmain.cpp $<TARGET_OBJECTS:zvres>)
    target_link_libraries(zelvanta PRIVATE zvwin)
    # The four procedures are exported under their plain names. The header
    # names Windows Vista as the oldest system, the one the manifest and the
    # import table are made for: older loaders refuse to start the program.
    target_link_options(zelvanta PRIVATE ${ZV_LINK} -Wl,--kill-at
        -Wl,--major-subsystem-version,6 -Wl,--minor-subsystem-version,0
        -Wl,--major-os-version,6 -Wl,--minor-os-version,0)
    set_target_properties(zelvanta PROPERTIES
        RUNTIME_OUTPUT_DIRECTORY ${ZV_DIST_DIR})
    return()
endif()

# GoogleTest from the sources Debian's googletest package installs.
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
target_compile_options(gtest PRIVATE -w)
target_compile_options(gtest_main PRIVATE -w)

set(WINE_RUN ${CMAKE_SOURCE_DIR}/tests/rig/winerun.sh)

foreach(src ${WIN32_TESTS})
    get_filename_component(name ${src} NAME_WE)
    add_executable(${name} ${src} $<TARGET_OBJECTS:zvres>)
    target_link_libraries(${name} PRIVATE zvwin gtest gtest_main)
    target_include_directories(${name} PRIVATE ${CMAKE_BINARY_DIR})  # version.h
    target_link_options(${name} PRIVATE ${ZV_LINK})
    add_test(NAME win32.${name} COMMAND ${WINE_RUN} $<TARGET_FILE:${name}>)
    set_tests_properties(win32.${name} PROPERTIES TIMEOUT 300 LABELS win32)
endforeach()
# The scaled display's test runs at 144 DPI.
if(TARGET test_dpi)
    set_tests_properties(win32.test_dpi PROPERTIES ENVIRONMENT "ZV_LOGPIXELS=144")
endif()
# The dialogs' texts are measured again in the fonts of a Western system.
if(TARGET test_dialog_texts)
    add_test(NAME win32.test_dialog_texts_western COMMAND ${WINE_RUN} $<TARGET_FILE:test_dialog_texts>)
    set_tests_properties(win32.test_dialog_texts_western PROPERTIES TIMEOUT 300 LABELS win32
        ENVIRONMENT "ZV_LOCALE=C.UTF-8")
endif()

foreach(src ${HELPERS})
    get_filename_component(name ${src} NAME_WE)
    add_executable(${name} ${src})
    target_link_options(${name} PRIVATE ${ZV_LINK})
    target_link_libraries(${name} PRIVATE ${ZV_SYSLIBS})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/helpers)
    # Started by the program under test: a console program would bring up a
    # console window of its own.
    if(name MATCHES "^(placer|recorder)$")
        set_target_properties(${name} PROPERTIES WIN32_EXECUTABLE ON)
    endif()
endforeach()

foreach(src ${E2E_TESTS})
    get_filename_component(name ${src} NAME_WE)
    add_test(NAME e2e.${name} COMMAND python3 ${src})
    set_tests_properties(e2e.${name} PROPERTIES TIMEOUT 600 LABELS e2e
        ENVIRONMENT "ZV_EXE=${CMAKE_SOURCE_DIR}/dist/zelvanta.exe;ZV_HELPERS=${CMAKE_BINARY_DIR}/helpers;ZV_NATIVE=${CMAKE_SOURCE_DIR}/build/native;ZV_BUILD=${CMAKE_BINARY_DIR}")
endforeach()

# The import table names only system DLLs.
add_test(NAME imports COMMAND ${CMAKE_SOURCE_DIR}/tests/check_imports.sh ${CMAKE_SOURCE_DIR}/dist/zelvanta.exe)
# Two clean release builds give the same zip, which holds what a user needs.
add_test(NAME release COMMAND python3 ${CMAKE_SOURCE_DIR}/tests/check_release.py)
set_tests_properties(release PROPERTIES TIMEOUT 300)
# The shipped program stays within its size budget.
add_test(NAME size COMMAND ${CMAKE_SOURCE_DIR}/tests/check_size.sh ${CMAKE_SOURCE_DIR}/dist/zelvanta.exe)

# Benchmarks (make bench), never part of the tests.
file(GLOB BENCHES CONFIGURE_DEPENDS tests/bench/bench_*.cpp)
foreach(src ${BENCHES})
    get_filename_component(name ${src} NAME_WE)
    add_executable(${name} ${src} $<TARGET_OBJECTS:zvres>)
    target_link_libraries(${name} PRIVATE zvwin)
    target_link_options(${name} PRIVATE ${ZV_LINK})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endforeach()

# The start-up benchmark's baseline: a bare program with one window.
add_executable(bare_window WIN32 tests/bench/bare_window.cpp)
target_link_options(bare_window PRIVATE ${ZV_LINK})
set_target_properties(bare_window PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
# The switch benchmark's other program, which owns the windows it moves.
add_executable(window_owner WIN32 tests/bench/window_owner.cpp)
target_link_options(window_owner PRIVATE ${ZV_LINK})
target_link_libraries(window_owner PRIVATE gdi32)
set_target_properties(window_owner PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
