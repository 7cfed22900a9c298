# An optimised build of the core and qlr, as a packager's Release build makes
# it, with warnings as errors: the optimiser's own warnings (and code that
# only compiles without optimisation) surface here rather than in a package.
#   cmake -DSOURCE_DIR=... -DBINARY_DIR=... -DGENERATOR=... -DCXX=... -DCC=...
#         [-DLAUNCHER=ccache] -P release_build.cmake
set(launcher)
if(LAUNCHER)
  set(launcher -DCMAKE_CXX_COMPILER_LAUNCHER=${LAUNCHER} -DCMAKE_C_COMPILER_LAUNCHER=${LAUNCHER})
endif()
execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${BINARY_DIR} -G ${GENERATOR}
          -DCMAKE_BUILD_TYPE=Release -DQLR_WERROR=ON -DQLR_SANITIZE=OFF -DQLR_TESTS=OFF
          -DQLR_BENCH=OFF -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_C_COMPILER=${CC} ${launcher}
  RESULT_VARIABLE result)
if(result)
  message(FATAL_ERROR "configuring the Release tree failed")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BINARY_DIR} --target qlr
                RESULT_VARIABLE result)
if(result)
  message(FATAL_ERROR "the Release build of the core and qlr failed")
endif()
