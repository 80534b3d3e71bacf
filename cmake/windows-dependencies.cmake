# What the Windows build takes from the Debian machine that builds it: header-only Boost and
# Firebird's headers (each through a folder that holds only it, so the cross compiler sees no
# other host header), GoogleTest built from its source, the mingw runtime linked statically.
set(host_headers ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${host_headers})
file(CREATE_LINK /usr/include/boost ${host_headers}/boost SYMBOLIC)
add_library(Boost::boost INTERFACE IMPORTED)
target_include_directories(Boost::boost SYSTEM INTERFACE ${host_headers})

# fbclient.dll is loaded when first needed (store/client_library_windows.cpp): the
# program starts and says what is missing when the referee's machine has no client library.
file(MAKE_DIRECTORY ${host_headers}/firebird-only)
foreach(header firebird ibase.h iberror.h)
  file(CREATE_LINK /usr/include/${header} ${host_headers}/firebird-only/${header} SYMBOLIC)
endforeach()
add_library(firebird_client INTERFACE)
target_include_directories(firebird_client SYSTEM INTERFACE ${host_headers}/firebird-only)

set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
# It names its targets GTest::gtest and GTest::gtest_main itself.

# Without Qt the mingw runtime is linked in, so the tests need no DLL under Wine. Qt's DLLs need
# the runtime's DLLs (libstdc++, libgcc_s, libwinpthread) anyway: with Qt the programs use those
# too, so one runtime serves the whole process.
if(ZESTAWAK_WITHOUT_QT)
  add_link_options(-static)
endif()
# Unicode Windows API, and nothing of windows.h that clashes with std::min/std::max.
add_compile_definitions(UNICODE _UNICODE NOMINMAX WIN32_LEAN_AND_MEAN)
# Tests are listed when ctest runs, under Wine, with the test preset's WINEPREFIX.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)

# Tests and helpers run under Wine in a prefix of this build's own, made while building (a first
# start of Wine takes seconds, longer than test discovery may).
set(wine_prefix ${CMAKE_BINARY_DIR}/wine)
set(wine_environment WINEPREFIX=${wine_prefix})
if(NOT ZESTAWAK_WITHOUT_QT)
  # Programs run from the build tree find Qt's DLLs and plug-ins, and the runtime's, where
  # they were built.
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++-6.dll
                  OUTPUT_VARIABLE runtime_dll OUTPUT_STRIP_TRAILING_WHITESPACE)
  get_filename_component(runtime_folder ${runtime_dll} DIRECTORY)
  list(APPEND wine_environment
       ZESTAWAK_WINE_DLL_PATHS=${ZESTAWAK_WINDOWS_QT}/bin:${runtime_folder}:/usr/x86_64-w64-mingw32/lib
       QT_PLUGIN_PATH=Z:${ZESTAWAK_WINDOWS_QT}/plugins)
endif()
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_COMMAND} -E env ${wine_environment}
    ${PROJECT_SOURCE_DIR}/scripts/wine-run.sh)
add_custom_command(OUTPUT ${wine_prefix}/system.reg
  COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} --prepare
  COMMENT "Making the Wine prefix of this build")
add_custom_target(wine_prefix ALL DEPENDS ${wine_prefix}/system.reg)
