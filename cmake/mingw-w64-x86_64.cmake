# Cross-builds rimovar for 64-bit Windows with Debian's MinGW-w64 and a Qt built for it (see
# scripts/windows.sh, which passes RIMOVAR_QT_WINDOWS and RIMOVAR_GTEST_WINDOWS).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)
# The POSIX-threads flavour: the C++ runtime's std::thread and std::mutex need it, as Qt does.
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

# The prefixes of Qt and GoogleTest for Windows, as cache entries so that try_compile's inner
# projects, which read this file again, see them too. The environment's (windows.sh sets it in
# its root) wins, so that a folder follows a Qt built anew under another key.
set(RIMOVAR_QT_WINDOWS "$ENV{RIMOVAR_QT_WINDOWS}" CACHE PATH "Qt for Windows (its install prefix)")
set(RIMOVAR_GTEST_WINDOWS "$ENV{RIMOVAR_GTEST_WINDOWS}" CACHE PATH "GoogleTest for Windows")
foreach(prefix RIMOVAR_QT_WINDOWS RIMOVAR_GTEST_WINDOWS)
  if(NOT "$ENV{${prefix}}" STREQUAL "")
    set(${prefix} "$ENV{${prefix}}" CACHE PATH "A prefix for Windows" FORCE)
  endif()
endforeach()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES RIMOVAR_QT_WINDOWS RIMOVAR_GTEST_WINDOWS)

# Libraries, headers and CMake packages only from the Windows side; programs only from the host.
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${RIMOVAR_QT_WINDOWS} ${RIMOVAR_GTEST_WINDOWS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Qt's tools (moc, uic, rcc) come from the host's Qt of the very same version.
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)

# Test programs and anything else run at build or test time go through Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine_run.sh)
# GoogleTest's cases are listed when CTest runs, not after each link, so that a build needs no
# Wine prefix or display.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
