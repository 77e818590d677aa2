# Qt's test module defines the test's own folders on every compile line; no test
# here looks files up through them, and dropping them lets all tests share one
# precompiled header.
function(keln_test_defines target)
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(${target} PRIVATE -UQT_TESTCASE_SOURCEDIR -UQT_TESTCASE_BUILDDIR)
  endif()
endfunction()

# add_keln_test(<name> SOURCES <files...> LIBS <targets...>)
# One QtTest executable, registered with CTest and run headless.
function(add_keln_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE kelntest ${T_LIBS})
  # A library of windows registers its procedures as it loads: load it even when
  # the test names none of its symbols.
  if(NOT APPLE AND NOT WIN32)
    target_link_options(${name} PRIVATE "LINKER:--no-as-needed")
  endif()
  target_precompile_headers(${name} REUSE_FROM kelntest)
  keln_test_defines(${name})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_LOGGING_RULES=qt.qpa.*=false"
    TIMEOUT 600)
endfunction()
