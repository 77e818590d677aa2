# Qt's test module defines the test's own folders on every compile line; no test
# here looks files up through them, and without them a test compiles the same in
# every clone, so that the compiler cache serves them all.
function(keln_test_defines target)
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(${target} PRIVATE -UQT_TESTCASE_SOURCEDIR -UQT_TESTCASE_BUILDDIR)
  endif()
endfunction()

# add_keln_tests(<program> SOURCES <files...> LIBS <targets...>)
# One test program for the test classes of a folder: it is compiled, moc'ed and
# linked once, and every tst_*.cpp among its sources is a CTest entry of its own,
# named after the file and run in a process of its own, headless.
function(add_keln_tests program)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${program} ${T_SOURCES})
  target_link_libraries(${program} PRIVATE kelntest kelntestmain ${T_LIBS})
  # A library of windows registers its procedures as it loads: load it even when
  # the test names none of its symbols.
  if(NOT APPLE AND NOT WIN32)
    target_link_options(${program} PRIVATE "LINKER:--no-as-needed")
  endif()
  keln_test_defines(${program})
  # Test files each keep helpers of the same names in their own anonymous
  # namespaces: they are compiled one by one.
  set_target_properties(${program} PROPERTIES UNITY_BUILD OFF)
  add_dependencies(tests ${program})
  foreach(source IN LISTS T_SOURCES)
    get_filename_component(name ${source} NAME_WE)
    if(name MATCHES "^tst_")
      add_test(NAME ${name} COMMAND ${program} ${name})
      set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_LOGGING_RULES=qt.qpa.*=false"
        TIMEOUT 600)
    endif()
  endforeach()
endfunction()

# keln_test_shares(<program> <test> <count>)
# A test whose rows are many long walks runs as <count> CTest entries side by side,
# each walking its share (DALMORA_WALK_SHARE=k/count): <test> the first share,
# <test>_2 ... the others.
function(keln_test_shares program test count)
  set(environment "QT_QPA_PLATFORM=offscreen;QT_LOGGING_RULES=qt.qpa.*=false")
  set_tests_properties(${test} PROPERTIES ENVIRONMENT "${environment};DALMORA_WALK_SHARE=1/${count}")
  foreach(share RANGE 2 ${count})
    add_test(NAME ${test}_${share} COMMAND ${program} ${test})
    set_tests_properties(${test}_${share} PROPERTIES
      ENVIRONMENT "${environment};DALMORA_WALK_SHARE=${share}/${count}"
      TIMEOUT 600)
  endforeach()
endfunction()

# add_keln_test_worker(<name> SOURCES <files...> LIBS <targets...>)
# A small program that a test starts (and often kills) beside itself.
function(add_keln_test_worker name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS})
  # No worker declares a Qt object of its own.
  set_target_properties(${name} PROPERTIES AUTOMOC OFF UNITY_BUILD OFF)
  add_dependencies(tests ${name})
endfunction()

# keln_trace_writes(<program>)
# Links the watch of every file the test process writes (testsupport/write_opens.h)
# and the disks it simulates (testsupport/simulated_disks.h, disk_under_test.h) into
# a test program, and exports the C library's names it defines, so that every
# library of the process, loaded then or later, calls them.
function(keln_trace_writes program)
  target_link_libraries(${program} PRIVATE kelnwrites kelndisks)
  foreach(symbol open open64 openat openat64 creat creat64 fopen fopen64 freopen freopen64
                 rename renameat renameat2 link linkat symlink
                 stat stat64 lstat lstat64 fstat fstat64 fstatat fstatat64 statx access faccessat
                 unlink unlinkat rmdir mkdir mkdirat chmod utimensat opendir
                 truncate truncate64 ftruncate ftruncate64)
    target_link_options(${program} PRIVATE "LINKER:--export-dynamic-symbol=${symbol}")
  endforeach()
endfunction()
