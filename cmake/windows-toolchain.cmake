# Cross-building for 64-bit Windows with Debian's mingw-w64 (posix threads, for std::thread).
# Tests and helper programs run through Wine. Pass -DZESTAWAK_WINDOWS_QT=<prefix> to find a Qt
# built for Windows (scripts/build-qt-windows.sh); without it, $ZESTAWAK_WINDOWS_QT, else the
# cache folder that script builds into, when it holds a Qt.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(mingw_triplet x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${mingw_triplet}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw_triplet}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw_triplet}-windres)

if(NOT ZESTAWAK_WINDOWS_QT)
  if(DEFINED ENV{ZESTAWAK_WINDOWS_QT})
    set(ZESTAWAK_WINDOWS_QT $ENV{ZESTAWAK_WINDOWS_QT})
  elseif(DEFINED ENV{ZESTAWAK_CACHE} AND EXISTS $ENV{ZESTAWAK_CACHE}/qt6-mingw/.zestawak-complete)
    set(ZESTAWAK_WINDOWS_QT $ENV{ZESTAWAK_CACHE}/qt6-mingw)
  elseif(EXISTS $ENV{HOME}/.cache/zestawak/qt6-mingw/.zestawak-complete)
    set(ZESTAWAK_WINDOWS_QT $ENV{HOME}/.cache/zestawak/qt6-mingw)
  endif()
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ZESTAWAK_WINDOWS_QT)
set(CMAKE_FIND_ROOT_PATH /usr/${mingw_triplet})
if(ZESTAWAK_WINDOWS_QT)
  list(APPEND CMAKE_FIND_ROOT_PATH ${ZESTAWAK_WINDOWS_QT})
  list(APPEND CMAKE_PREFIX_PATH ${ZESTAWAK_WINDOWS_QT})
endif()
# Qt's tools (moc and the like) are the build machine's own, of the same version.
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The wrapper keeps each build in its own Wine prefix when the test preset gives one.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run.sh)
