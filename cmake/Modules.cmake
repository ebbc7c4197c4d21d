# One folder, one library. Sources are picked up from the folder itself
# (RECURSE for the big application folders) so adding a class needs no
# CMake edit; dependencies between folders are declared where the
# library is made.
#
#   qrx_library(NAME DIR [RECURSE] DEPS a b ... [PRIVATE_DEPS ...])
function(qrx_library name dir)
  cmake_parse_arguments(Q "RECURSE" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  if(Q_RECURSE)
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${dir}/*.cpp")
  else()
    file(GLOB srcs CONFIGURE_DEPENDS "${dir}/*.cpp")
  endif()
  if(srcs)
    add_library(${name} ${QRX_LIB_KIND} ${srcs})
    target_link_libraries(${name} PUBLIC ${Q_DEPS} PRIVATE ${Q_PRIVATE_DEPS})
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${Q_DEPS})
    target_include_directories(${name} INTERFACE "${PROJECT_SOURCE_DIR}/src")
  endif()
endfunction()

# Test code itself runs little: optimised lightly it compiles in two thirds
# of the time, while the game's libraries it tests keep their -O2.
function(qrx_test_optimisation target)
  target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo,Release,MinSizeRel>:-O1>)
endfunction()

# One test binary per test folder; each gtest case becomes a ctest entry.
#   qrx_test(NAME DIR [RECURSE] DEPS ...)
function(qrx_test name dir)
  cmake_parse_arguments(Q "RECURSE;WINDOW" "" "DEPS" ${ARGN})
  if(Q_RECURSE)
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${dir}/*.cpp")
  else()
    file(GLOB srcs CONFIGURE_DEPENDS "${dir}/*.cpp")
  endif()
  if(NOT srcs)
    return()
  endif()
  # Sanitizer defaults compiled into the binary itself (ctest's environment
  # lists cannot carry several variables through test discovery).
  set(san "${PROJECT_SOURCE_DIR}/tests/support/sanitizers")
  list(APPEND srcs "${san}/LeakSuppressions.cpp" "${PROJECT_SOURCE_DIR}/tests/support/StrictServices.cpp"
                   "${PROJECT_SOURCE_DIR}/tests/support/OwnDataFolder.cpp")
  if(Q_WINDOW)
    list(APPEND srcs "${san}/WindowTestOptions.cpp")
  endif()
  add_executable(${name} ${srcs})
  qrx_test_optimisation(${name})
  target_link_libraries(${name} PRIVATE ${Q_DEPS} qrx_test_support GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    QRX_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    QRX_ASSETS_DIR="${PROJECT_SOURCE_DIR}/assets")
  # The child side of a crash test is started by its parent with its own
  # filter; it is not a test of its own.
  gtest_discover_tests(${name}
    TEST_FILTER "-*KillChild.*"
    WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}"
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QRX_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()
