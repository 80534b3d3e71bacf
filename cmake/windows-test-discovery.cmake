# Under Wine a test program's first start, which lists its tests when ctest runs, can take longer
# than GoogleTest's 5 s on a busy machine: the Windows build allows a minute.
function(gtest_discover_tests)
  _gtest_discover_tests(${ARGV} DISCOVERY_TIMEOUT 60)
endfunction()
